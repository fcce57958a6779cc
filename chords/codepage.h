#pragma once

#include <QByteArray>
#include <QString>

namespace strunova {

// Windows-1251, the chord base's code page, through the C library's iconv.
QString decodeWindows1251(const QByteArray &bytes);
// Throws Error when the text holds a character the code page lacks.
QByteArray encodeWindows1251(const QString &text);

} // namespace strunova
