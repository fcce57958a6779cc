// Any bytes as a chord base or a typed tablature: loading reports bad lines
// instead of failing, every accepted line parses into a fingering, and a
// typed tablature that reads as a fingering is shown as it was typed and
// reads back the same in the base's order.
#include "chords/chord_base.h"
#include "chords/chord_record.h"
#include "chords/error.h"

#include <cstdint>
#include <cstdlib>

using namespace strunova;

namespace {

void checkTabKey(const QString &typed)
{
    const Instrument &guitar = standardGuitar();
    const std::optional<Fingering> shape = Fingering::fromTablature(typed, guitar);
    if (!shape)
        return;
    if (shape->stringCount() != guitar.stringCount())
        std::abort();
    // Shown, it is what was typed up to the last string's token.
    const QString shown = shape->tablature();
    if (!typed.startsWith(shown) || (typed.size() > shown.size() && typed.at(shown.size()) != u' '))
        std::abort();
    if (Fingering::fromTablature(shown, guitar) != shape)
        std::abort();
    if (Fingering::fromBaseFields(shape->baseTab(), shape->fingerDigits(), guitar) != shape)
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
        // and parses without an error into a fingering of the guitar
        if (ParseChordLine(line).fingering.stringCount() != standardGuitar().stringCount())
            std::abort();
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
