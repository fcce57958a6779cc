/*
 * Draws two shared decorations. The snowflake repeats one twigged arm six times, rotating the
 * painter between arms. The text is drawn twice so its shadow lies underneath it. Only the
 * snowflake saves and restores the painter's state.
 */
#include "tools/resgen/paint_kit.h"

#include <QtMath>

namespace strunova::pictures::kit {

void drawSnowflake(QPainter &painter, QPointF centre, qreal radius, const QColor &colour, qreal width)
{
    painter.save();
    painter.translate(centre);
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    // Each pass rotates 60° more, so six arms close the circle. The twigs branch at 58% of the
    // radius and are 0.32 × radius long. The restore call undoes the translation and the
    // rotations.
    for (int arm = 0; arm < 6; ++arm) {
        painter.drawLine(QPointF(0, 0), QPointF(0, -radius));
        const qreal twig = radius * 0.32;
        const QPointF base(0, -radius * 0.58);
        painter.drawLine(base, base + QPointF(twig * 0.8, -twig));
        painter.drawLine(base, base + QPointF(-twig * 0.8, -twig));
        painter.rotate(60);
    }
    painter.restore();
}

void drawShadowedText(QPainter &painter, const QRectF &box, int flags, const QString &text,
                      const QColor &colour, const QColor &shadow, QPointF offset)
{
    // The shadow goes first so the text covers it, and the pen is left set to the text colour.
    painter.setPen(shadow);
    painter.drawText(box.translated(offset), flags, text);
    painter.setPen(colour);
    painter.drawText(box, flags, text);
}

} // namespace strunova::pictures::kit
