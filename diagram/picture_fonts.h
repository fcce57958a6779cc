#pragma once

// The typefaces the program's pictures are drawn in, installed with the
// build's font packages, and the one way a picture asks for them.

#include <QFont>
#include <QString>

namespace strunova::pictures::kit {

inline const QString Sans = QStringLiteral("Carlito");
inline const QString SansBold = QStringLiteral("DejaVu Sans");
inline const QString Condensed = QStringLiteral("DejaVu Sans Condensed");
inline const QString Script = QStringLiteral("Z003");
inline const QString Serif = QStringLiteral("P052");

inline QFont font(const QString &family, int pixelSize, int weight = QFont::Normal, bool italic = false)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

} // namespace strunova::pictures::kit
