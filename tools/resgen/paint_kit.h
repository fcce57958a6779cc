#pragma once

// Shared palette and small drawing helpers of the picture generator. The
// palette is the cool "Winter" look of the default skin: navy ink, steel and
// sky blues, ice and snow whites.

#include "diagram/picture_fonts.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace strunova::pictures::kit {

inline const QColor Navy(22, 44, 78);
inline const QColor DeepNavy(12, 26, 50);
inline const QColor Steel(52, 98, 150);
inline const QColor Sky(120, 172, 222);
inline const QColor Frost(178, 212, 240);
inline const QColor Ice(222, 236, 248);
inline const QColor Snow(246, 250, 254);
inline const QColor Ink(28, 40, 58);
inline const QColor MutedInk(96, 112, 132);

// A transparent canvas for glyphs and icons.
inline QImage transparentCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

inline QImage opaqueCanvas(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

inline void smooth(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// A six-pointed snowflake of three crossed strokes with small side twigs.
void drawSnowflake(QPainter &painter, QPointF centre, qreal radius, const QColor &colour, qreal width);

// Text with a soft drop shadow underneath it.
void drawShadowedText(QPainter &painter, const QRectF &box, int flags, const QString &text,
                      const QColor &colour, const QColor &shadow, QPointF offset = {1.0, 1.5});

} // namespace strunova::pictures::kit
