#include "chords/codepage.h"

#include "chords/error.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace strunova {
namespace {

struct IconvCloser {
    void operator()(void *handle) const { iconv_close(static_cast<iconv_t>(handle)); }
};

QByteArray convert(const char *to, const char *from, const QByteArray &input)
{
    std::unique_ptr<void, IconvCloser> handle(iconv_open(to, from));
    if (handle.get() == reinterpret_cast<void *>(-1)) {
        handle.release();
        throw Error(QStringLiteral("Кодировка %1 недоступна").arg(QLatin1String(to)));
    }
    // Windows-1251 to UTF-8 at most triples the size; the other way shrinks it.
    QByteArray output(input.size() * 3 + 4, Qt::Uninitialized);
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char *out = output.data();
    size_t outLeft = static_cast<size_t>(output.size());
    if (iconv(static_cast<iconv_t>(handle.get()), &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
        const qsizetype offset = input.size() - static_cast<qsizetype>(inLeft);
        throw Error(QStringLiteral("Символ в позиции %1 нельзя записать в кодировке %2")
                        .arg(offset).arg(QLatin1String(to)));
    }
    output.truncate(output.size() - static_cast<qsizetype>(outLeft));
    return output;
}

} // namespace

QString decodeWindows1251(const QByteArray &bytes)
{
    // Every byte of Windows-1251 but 0x98 has a character; that one byte
    // becomes U+FFFD instead of failing the whole file.
    QByteArray cleaned = bytes;
    cleaned.replace('\x98', '?');
    return QString::fromUtf8(convert("UTF-8", "WINDOWS-1251", cleaned));
}

QByteArray encodeWindows1251(const QString &text)
{
    return convert("WINDOWS-1251", "UTF-8", text.toUtf8());
}

} // namespace strunova
