/*
 * Draws a stylised acoustic guitar and its silhouette in one fixed coordinate space, using shared
 * path helpers so that outline and painting match. Both guitarOutline and drawGuitar use bodyPath
 * and headstockPath. The three pegs per side, at y 12, 23 and 34, are written out in each of them
 * and must be kept in step. drawGuitar paints back to front: pegs, body, sound hole, bridge, neck
 * with frets, headstock, nut, then strings. It restores the painter's state afterwards.
 */
#include "tools/resgen/guitar_art.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace strunova::pictures::kit {

namespace {

// The guitar stands upright with its headstock top at y = 0 and the centre
// line at x = 0; it is 300 units tall.
constexpr qreal NeckTop = 44;     // where the headstock ends
constexpr qreal NeckBottom = 150; // where the neck meets the body
constexpr qreal NeckHalf = 11;
constexpr qreal BridgeY = 250;
constexpr qreal HoleY = 178;

QPainterPath bodyPath()
{
    QPainterPath lower;
    // The lower bout reaches y 300 and x ±86, which gives the 300-unit height and 172-unit width.
    // simplified merges the overlapping shapes, so a stroke draws only the outer edge.
    lower.addEllipse(QPointF(0, 238), 86, 62);
    QPainterPath upper;
    upper.addEllipse(QPointF(0, 170), 66, 46);
    QPainterPath waist;
    waist.addRoundedRect(QRectF(-58, 170, 116, 70), 30, 30);
    return lower.united(upper).united(waist).simplified();
}

QPainterPath headstockPath()
{
    QPainterPath head;
    head.moveTo(-NeckHalf, NeckTop + 2);
    head.lineTo(-17, 8);
    head.quadTo(-18, 0, -10, 1);
    head.quadTo(0, 5, 10, 1);
    head.quadTo(18, 0, 17, 8);
    head.lineTo(NeckHalf, NeckTop + 2);
    head.closeSubpath();
    return head;
}

} // namespace

QPainterPath guitarOutline()
{
    QPainterPath outline = bodyPath();
    QPainterPath neck;
    // The neck runs 10 units past NeckBottom so that it overlaps the upper bout and the union
    // leaves no gap.
    neck.addRect(QRectF(-NeckHalf, NeckTop, 2 * NeckHalf, NeckBottom - NeckTop + 10));
    outline = outline.united(neck).united(headstockPath());
    // The tuning pegs stick out of the headstock.
    for (int peg = 0; peg < 3; ++peg) {
        const qreal y = 12 + peg * 11;
        QPainterPath pegs;
        pegs.addRoundedRect(QRectF(-25, y - 3, 8, 6), 2, 2);
        pegs.addRoundedRect(QRectF(17, y - 3, 8, 6), 2, 2);
        outline = outline.united(pegs);
    }
    return outline.simplified();
}

void drawGuitar(QPainter &painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);

    // Tuning pegs behind the headstock.
    painter.setPen(QPen(QColor(70, 76, 86), 1.0));
    painter.setBrush(QColor(214, 220, 228));
    for (int peg = 0; peg < 3; ++peg) {
        const qreal y = 12 + peg * 11;
        painter.drawRoundedRect(QRectF(-25, y - 3, 8, 6), 2, 2);
        painter.drawRoundedRect(QRectF(17, y - 3, 8, 6), 2, 2);
    }

    // Body: a honey spruce top with a dark binding.
    const QPainterPath body = bodyPath();
    QRadialGradient spruce(QPointF(-20, 200), 130);
    spruce.setColorAt(0.0, QColor(250, 222, 160));
    spruce.setColorAt(0.6, QColor(226, 170, 92));
    spruce.setColorAt(1.0, QColor(150, 88, 36));
    painter.setPen(QPen(QColor(58, 30, 14), 3.0));
    painter.setBrush(spruce);
    painter.drawPath(body);
    painter.setPen(QPen(QColor(255, 244, 220, 150), 1.0));
    painter.setBrush(Qt::NoBrush);
    // The transform shifts by -200, scales, and shifts back, so the body shrinks by 5% about (0,
    // 200). For example, (0, 300) maps to (0, 295), which puts this light line just inside the
    // dark binding.
    painter.drawPath(QTransform().translate(0, 200).scale(0.95, 0.95).translate(0, -200).map(body));

    // Sound hole and rosette.
    painter.setPen(QPen(QColor(96, 56, 24), 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(0, HoleY), 27, 27);
    painter.setPen(QPen(QColor(40, 90, 140), 2.0));
    painter.drawEllipse(QPointF(0, HoleY), 23.5, 23.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(34, 20, 10));
    painter.drawEllipse(QPointF(0, HoleY), 20, 20);

    // Bridge and saddle.
    painter.setBrush(QColor(46, 26, 14));
    painter.drawRoundedRect(QRectF(-30, BridgeY - 7, 60, 14), 5, 5);
    painter.setBrush(QColor(240, 234, 216));
    painter.drawRect(QRectF(-18, BridgeY - 4, 36, 2.5));

    // Neck with a rosewood fretboard and frets.
    QLinearGradient rosewood(-NeckHalf, 0, NeckHalf, 0);
    rosewood.setColorAt(0.0, QColor(52, 30, 18));
    rosewood.setColorAt(0.5, QColor(92, 56, 32));
    rosewood.setColorAt(1.0, QColor(52, 30, 18));
    painter.setBrush(rosewood);
    painter.setPen(QPen(QColor(30, 16, 8), 1.5));
    // The fretboard is drawn over the body and reaches 18 units past NeckBottom, covering the
    // body's edge where the neck joins it.
    painter.drawRect(QRectF(-NeckHalf, NeckTop, 2 * NeckHalf, NeckBottom - NeckTop + 18));
    painter.setPen(QPen(QColor(214, 220, 228), 1.4));
    qreal fretY = NeckTop + 2;
    qreal space = 15;
    // Frets start at y 46 with a 15-unit gap that shrinks by 6% each time (15, 14.1, 13.25, ...).
    // They continue until y reaches 164.
    while (fretY < NeckBottom + 14) {
        painter.drawLine(QPointF(-NeckHalf + 1, fretY), QPointF(NeckHalf - 1, fretY));
        fretY += space;
        space *= 0.94;
    }

    // Headstock with its maker's inlay.
    QLinearGradient head(-17, 0, 17, 0);
    head.setColorAt(0.0, QColor(40, 22, 12));
    head.setColorAt(0.5, QColor(86, 50, 28));
    head.setColorAt(1.0, QColor(40, 22, 12));
    painter.setPen(QPen(QColor(24, 12, 6), 1.5));
    painter.setBrush(head);
    // Drawn after the neck, so the headstock covers the neck's top two units. The nut is drawn
    // after it and covers the seam.
    painter.drawPath(headstockPath());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 244, 250));
    for (int peg = 0; peg < 3; ++peg) {
        painter.drawEllipse(QPointF(-10, 12 + peg * 11), 2.2, 2.2);
        painter.drawEllipse(QPointF(10, 12 + peg * 11), 2.2, 2.2);
    }
    painter.setBrush(QColor(248, 244, 232));
    painter.drawRect(QRectF(-NeckHalf, NeckTop, 2 * NeckHalf, 3)); // the nut

    // Six strings from the pegs over the nut to the bridge.
    for (int string = 0; string < 6; ++string) {
        // Strings fan out from 3.4 units apart at the nut to 6 units apart at the bridge. Strings
        // 0 to 2 go to the left pegs and 3 to 5 to the right ones; for example, string 0 reaches
        // the lowest left peg at y 34 and string 3 the top right peg at y 12. The left three are
        // drawn thicker.
        const qreal atNut = -8.5 + string * 3.4;
        const qreal atBridge = -15 + string * 6;
        const qreal peg = string < 3 ? -10 : 10;
        const qreal pegY = 12 + (string < 3 ? 2 - string : string - 3) * 11;
        painter.setPen(QPen(QColor(236, 238, 242, 235), string < 3 ? 1.2 : 0.8));
        painter.drawLine(QPointF(peg, pegY), QPointF(atNut, NeckTop + 1));
        painter.drawLine(QPointF(atNut, NeckTop + 1), QPointF(atBridge, BridgeY - 3));
    }
    painter.restore();
}

} // namespace strunova::pictures::kit
