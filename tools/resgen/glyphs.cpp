// Button glyphs: sharp and flat for the spelling buttons (the active one
// highlighted), the speaker of the sound button, and the speed and flip
// buttons of the settings group.
#include "tools/resgen/pictures.h"
#include "tools/resgen/paint_kit.h"

#include <QLinearGradient>

namespace strunova::pictures {

namespace {

void drawSharp(QPainter &painter, const QColor &ink)
{
    // Two upright stems and two thick bars rising to the right, as engraved.
    painter.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::FlatCap));
    // The coordinates fit the 22 by 20 canvas of drawAccidental, and the right stem sits one unit
    // higher than the left.
    painter.drawLine(QPointF(9.0, 3.5), QPointF(9.0, 17.5));
    painter.drawLine(QPointF(13.0, 2.5), QPointF(13.0, 16.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // Each bar is a filled parallelogram from x 6 to 16 that rises 2.6 units over its length and
    // is 2.4 units thick.
    for (const qreal y : {8.2, 13.2}) {
        QPainterPath bar;
        bar.moveTo(6.0, y + 0.8);
        bar.lineTo(16.0, y - 1.8);
        bar.lineTo(16.0, y + 0.6);
        bar.lineTo(6.0, y + 3.2);
        bar.closeSubpath();
        painter.drawPath(bar);
    }
}

void drawFlat(QPainter &painter, const QColor &ink)
{
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(8.5, 2.0), QPointF(8.5, 17.5));
    // The bowl: thick on the right, closing to a point at the stem's foot.
    QPainterPath bowl;
    // The outline runs along the outer curve down to the stem's foot, back up the stem by 2.2
    // units, then along the inner curve. Filling it therefore leaves a hollow crescent.
    bowl.moveTo(8.5, 11.0);
    bowl.cubicTo(10.5, 8.6, 15.5, 8.4, 15.2, 11.2);
    bowl.cubicTo(15.0, 13.6, 11.5, 16.0, 8.5, 17.6);
    bowl.lineTo(8.5, 15.4);
    bowl.cubicTo(10.8, 14.0, 13.0, 12.6, 13.0, 11.4);
    bowl.cubicTo(13.0, 10.0, 10.6, 10.4, 8.5, 12.6);
    bowl.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPath(bowl);
}

QPainterPath speakerPath()
{
    QPainterPath speaker;
    // A small rectangle joined to a cone that widens to the right, closed so that it can be filled
    // and outlined.
    speaker.moveTo(3.5, 9.0);
    speaker.lineTo(7.5, 9.0);
    speaker.lineTo(12.5, 4.5);
    speaker.lineTo(12.5, 19.5);
    speaker.lineTo(7.5, 15.0);
    speaker.lineTo(3.5, 15.0);
    speaker.closeSubpath();
    return speaker;
}

void drawDoubleChevron(QPainter &painter, bool up, const QColor &ink)
{
    painter.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    for (const qreal offset : {0.0, 7.0}) {
        // Two chevrons sit 7 units apart. Pointing up, they are at y 10 and 17 with tips 5.5
        // above; pointing down, they are at y 14 and 7 with tips 5.5 below. Both directions
        // therefore cover the same band.
        const qreal y = up ? 10.0 + offset : 14.0 - offset;
        const qreal tip = up ? y - 5.5 : y + 5.5;
        QPainterPath chevron;
        chevron.moveTo(6.0, y);
        chevron.lineTo(12.0, tip);
        chevron.lineTo(18.0, y);
        painter.drawPath(chevron);
    }
}

void drawFlipArrows(QPainter &painter, const QColor &ink)
{
    // An arrow up on the left, an arrow down on the right: top and bottom trade places.
    painter.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // The shafts stop short of the arrowheads' tips, so the filled heads drawn next cover their
    // ends.
    painter.drawLine(QPointF(8, 20), QPointF(8, 5));
    painter.drawLine(QPointF(16, 4), QPointF(16, 19));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    QPainterPath up;
    up.moveTo(8, 2);
    up.lineTo(12.5, 8);
    up.lineTo(3.5, 8);
    up.closeSubpath();
    painter.drawPath(up);
    QPainterPath down;
    down.moveTo(16, 22);
    down.lineTo(20.5, 16);
    down.lineTo(11.5, 16);
    down.closeSubpath();
    painter.drawPath(down);
}

} // namespace

QImage drawAccidental(Accidental accidental, bool active)
{
    QImage image = kit::transparentCanvas(22, 20);
    QPainter painter(&image);
    kit::smooth(painter);
    // The inactive glyph uses muted, partly transparent ink on a transparent background. The
    // active one switches to white ink over the blue tile.
    QColor ink = kit::MutedInk;
    ink.setAlpha(150);
    if (active) {
        // A lit blue tile marks the spelling in use.
        QLinearGradient tile(0, 0, 0, 20);
        tile.setColorAt(0.0, QColor(96, 156, 220));
        tile.setColorAt(1.0, kit::Steel);
        painter.setPen(QPen(kit::Navy, 1.0));
        painter.setBrush(tile);
        painter.drawRoundedRect(QRectF(0.5, 0.5, 21, 19), 4, 4);
        ink = Qt::white;
    }
    if (accidental == Accidental::Sharp)
        drawSharp(painter, ink);
    else
        drawFlat(painter, ink);
    return image;
}

QImage drawSpeaker(bool on)
{
    QImage image = kit::transparentCanvas(24, 24);
    QPainter painter(&image);
    kit::smooth(painter);
    QLinearGradient body(0, 4, 0, 20);
    body.setColorAt(0.0, on ? kit::Steel : kit::MutedInk);
    body.setColorAt(1.0, on ? kit::Navy : QColor(70, 80, 96));
    painter.setPen(QPen(on ? kit::DeepNavy : QColor(60, 66, 78), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(body);
    painter.drawPath(speakerPath());
    if (on) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(kit::Steel, 1.8, Qt::SolidLine, Qt::RoundCap));
        // Arc angles are in sixteenths of a degree. Starting at -50 degrees with a span of 100,
        // the two sound waves open to the right of the cone.
        painter.drawArc(QRectF(9.5, 8.0, 8, 8), -50 * 16, 100 * 16);
        painter.drawArc(QRectF(7.0, 4.5, 15, 15), -50 * 16, 100 * 16);
    } else {
        // When the sound is off, a red cross takes the place of the waves.
        painter.setPen(QPen(QColor(210, 40, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(15.5, 9.0), QPointF(21.0, 15.0));
        painter.drawLine(QPointF(21.0, 9.0), QPointF(15.5, 15.0));
    }
    return image;
}

QImage drawButtonGlyph(ButtonGlyph glyph)
{
    QImage image = kit::transparentCanvas(24, 24);
    QPainter painter(&image);
    kit::smooth(painter);
    switch (glyph) {
    case ButtonGlyph::SpeedUp:
        drawDoubleChevron(painter, true, kit::Steel);
        break;
    case ButtonGlyph::SpeedDown:
        drawDoubleChevron(painter, false, kit::Steel);
        break;
    case ButtonGlyph::Flip:
        drawFlipArrows(painter, kit::Steel);
        break;
    }
    return image;
}

} // namespace strunova::pictures
