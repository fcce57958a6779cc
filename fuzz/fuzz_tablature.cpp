// Any bytes as a chord base or a typed tablature: loading reports bad lines
// instead of failing, every accepted line parses, and the tablature key is
// always six tokens that reverse back.
#include "chords/chord_base.h"
#include "chords/chord_record.h"
#include "chords/error.h"

#include <cstdint>
#include <cstdlib>

using namespace strunova;

namespace {

void checkTabKey(const QString &typed)
{
    const QString key = reverseTab(typed);
    if (key.count(u' ') != 5)
        std::abort();
    if (reverseTab(reverseTab(key)) != key)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TChordBase base;
    base.setBytes(bytes);
    if (base.entries().size() + base.problems().size() > static_cast<size_t>(base.lineCount()))
        std::abort();
    for (const TChordBase::Entry &entry : base.entries()) {
        const QString &line = base.line(entry.lineIndex);
        if (TChordBase::checkLine(line))
            std::abort(); // an accepted line is well formed
        ParseChordLine(line); // and parses without an error
    }
    for (const QString &line : base.lines()) {
        try {
            ParseChordLine(line);
        } catch (const Error &) {
            // A malformed line is reported, never a crash.
        }
        TChordBase::checkLine(line);
        checkTabKey(line.left(64));
    }
    checkTabKey(QString::fromLatin1(bytes.left(64)));
    return 0;
}
