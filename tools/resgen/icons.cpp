// The 16 x 16 menu pictures and the application icon.
#include "tools/resgen/pictures.h"
#include "tools/resgen/paint_kit.h"

#include <QLinearGradient>
#include <QtMath>

namespace strunova::pictures {

namespace {

// Line is the outline colour of every icon drawn with outline(), and also the solid ink of the tab
// blocks and the song's note head.
const QColor Line = kit::Navy;
const QColor Fill(214, 232, 250);

// With a 1.0 pen, coordinates ending in .5 put the stroke on the centre of a pixel, so the
// antialiased edges of these 16 x 16 icons stay sharp; the round caps and joins soften stroke
// ends.
QPen outline(qreal width = 1.0)
{
    return QPen(Line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void iconPrint(QPainter &p)
{
    p.setPen(outline());
    p.setBrush(Qt::white);
    // The order of the three shapes matters: the body (y 5.5 to 11.5) covers the lower edge of the
    // incoming sheet, and the outgoing sheet (y 9.5 to 14.5) is drawn over the body.
    p.drawRect(QRectF(4.5, 1.5, 7, 5));                       // paper in
    p.setBrush(QColor(120, 168, 218));
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1.5, 1.5);     // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 9.5, 7, 5));                       // paper out
    p.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 200, 120));
    p.drawEllipse(QPointF(12.5, 7.8), 0.9, 0.9);
}

void iconExit(QPainter &p)
{
    p.setPen(outline());
    p.setBrush(Fill);
    p.drawRect(QRectF(2.5, 1.5, 7, 13));                      // door frame
    p.setBrush(QColor(120, 168, 218));
    // The panel shares the frame's left edge, but its right edge runs from y 3.0 to 15.5, past the
    // frame's bottom at 14.5, so the door looks swung open.
    QPainterPath door;
    door.moveTo(2.5, 1.5);
    door.lineTo(7.5, 3.0);
    door.lineTo(7.5, 15.5);
    door.lineTo(2.5, 14.5);
    door.closeSubpath();
    p.drawPath(door);
    // The arrow's shaft and both head strokes meet at about x 14.7, y 8.
    p.setPen(QPen(QColor(200, 40, 40), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(9.5, 8), QPointF(14.5, 8));
    p.drawLine(QPointF(12.3, 5.6), QPointF(14.7, 8));
    p.drawLine(QPointF(12.3, 10.4), QPointF(14.7, 8));
}

void iconRuler(QPainter &p)
{
    // A strip of neck with note letters: the note ruler.
    p.setPen(outline());
    p.setBrush(QColor(234, 216, 180));
    p.drawRect(QRectF(0.5, 3.5, 15, 9));
    p.setPen(QPen(QColor(150, 154, 162), 1.0));
    // The two wires at x 5.5 and 10.5 split the 15-wide strip into three cells of 5.
    for (const qreal x : {5.5, 10.5})
        p.drawLine(QPointF(x, 4), QPointF(x, 12));
    p.setPen(Qt::NoPen);
    const QColor dots[3] = {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 128, 0)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(dots[i]);
        // Dot i sits at (3 + 5i, 6 + 2i): (3, 6), (8, 8) and (13, 10), so there is one per cell
        // and each is lower than the last.
        p.drawEllipse(QPointF(3 + i * 5, 6 + i * 2), 1.7, 1.7);
    }
}

void iconHints(QPainter &p)
{
    // A light bulb.
    QRadialGradient glass(QPointF(7, 5), 6);
    glass.setColorAt(0.0, QColor(255, 252, 220));
    glass.setColorAt(1.0, QColor(250, 206, 70));
    p.setPen(outline());
    p.setBrush(glass);
    QPainterPath bulb;
    // The outline starts at the neck's left (5.5, 11), swells out to x 2.5 and 13.5 and returns to
    // 10.5, so the closing edge at y 11 meets the base drawn at y 11.5.
    bulb.moveTo(5.5, 11.0);
    bulb.cubicTo(5.5, 9.0, 2.5, 8.0, 2.5, 5.8);
    bulb.cubicTo(2.5, 3.0, 5.0, 1.0, 8.0, 1.0);
    bulb.cubicTo(11.0, 1.0, 13.5, 3.0, 13.5, 5.8);
    bulb.cubicTo(13.5, 8.0, 10.5, 9.0, 10.5, 11.0);
    bulb.closeSubpath();
    p.drawPath(bulb);
    p.setBrush(QColor(170, 180, 194));
    p.drawRoundedRect(QRectF(5.5, 11.5, 5, 3), 1, 1);
    // This line still uses the outline pen set above; the brush has no effect on it.
    p.drawLine(QPointF(6.5, 15.2), QPointF(9.5, 15.2));
}

void iconTab(QPainter &p)
{
    // Six tablature lines with fret numbers on them.
    p.setPen(outline());
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.5, 1.5, 15, 13));
    p.setPen(QPen(QColor(140, 160, 186), 0.8));
    // The six lines fall at y 3.5, 5.5 … 13.5, all inside the frame's 1.5 to 14.5.
    for (int line = 0; line < 6; ++line)
        p.drawLine(QPointF(1.5, 3.5 + line * 2), QPointF(14.5, 3.5 + line * 2));
    p.setPen(Qt::NoPen);
    p.setBrush(Line);
    p.drawRect(QRectF(4, 4.5, 2, 3));
    p.drawRect(QRectF(8, 8.5, 2, 3));
    p.drawRect(QRectF(11, 6.5, 2, 3));
}

void iconSettings(QPainter &p)
{
    // A gear: eight teeth round a hub.
    QPainterPath gear;
    const QPointF c(8, 8);
    // Each tooth adds the two tip corners at radius 7.3, ±9° around tooth × 45°, then the two gap
    // corners at radius 5.2 around tooth × 45° + 22.5°, then the next tip corner. For example,
    // tooth 1 gives tips at 36° and 54° and a gap at 58.5° and 76.5°. After tooth 7, that last
    // point lands on 351°, which is the start point at −9°.
    for (int tooth = 0; tooth < 8; ++tooth) {
        const qreal a = qDegreesToRadians(tooth * 45.0);
        const qreal b = qDegreesToRadians(tooth * 45.0 + 22.5);
        auto at = [&](qreal angle, qreal r) { return c + QPointF(qCos(angle) * r, qSin(angle) * r); };
        const qreal half = qDegreesToRadians(9.0);
        if (tooth == 0)
            gear.moveTo(at(a - half, 7.3));
        else
            gear.lineTo(at(a - half, 7.3));
        gear.lineTo(at(a + half, 7.3));
        gear.lineTo(at(b - half, 5.2));
        gear.lineTo(at(b + half, 5.2));
        gear.lineTo(at(a + qDegreesToRadians(45.0) - half, 7.3));
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 2.2, 2.2);
    p.setPen(outline());
    p.setBrush(QColor(120, 168, 218));
    // Subtracting the hub leaves a real hole that shows the transparent canvas, and the hole gets
    // its own outline.
    p.drawPath(gear.subtracted(hole));
}

void iconAbout(QPainter &p)
{
    QLinearGradient disc(0, 0, 0, 16);
    disc.setColorAt(0.0, QColor(96, 156, 220));
    disc.setColorAt(1.0, kit::Navy);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 4.6), 1.3, 1.3);
    p.drawRoundedRect(QRectF(6.9, 6.8, 2.2, 6.4), 0.6, 0.6);
}

// A song sheet: a page of lyric lines with a note on it.
void iconSong(QPainter &p)
{
    p.setPen(outline());
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 0.5, 10, 15));
    p.setPen(QPen(QColor(150, 170, 200), 1.0));
    for (qreal y : {3.5, 6.5, 9.5, 12.5})
        p.drawLine(QPointF(4.5, y), QPointF(7.5, y));
    p.setPen(outline(1.2));
    p.drawLine(QPointF(12, 3), QPointF(12, 11.5)); // stem
    p.drawLine(QPointF(12, 3), QPointF(14.5, 5));  // flag
    p.setPen(Qt::NoPen);
    p.setBrush(Line);
    p.drawEllipse(QPointF(10.3, 12), 2.1, 1.6);
}

} // namespace

QImage drawMenuIcon(MenuIcon icon)
{
    QImage image = kit::transparentCanvas(16, 16);
    QPainter painter(&image);
    kit::smooth(painter);
    // The switch has a case for all eight enumerators; any other value leaves the canvas blank and
    // transparent.
    switch (icon) {
    case MenuIcon::Print: iconPrint(painter); break;
    case MenuIcon::Exit: iconExit(painter); break;
    case MenuIcon::Ruler: iconRuler(painter); break;
    case MenuIcon::Hints: iconHints(painter); break;
    case MenuIcon::Tab: iconTab(painter); break;
    case MenuIcon::Settings: iconSettings(painter); break;
    case MenuIcon::About: iconAbout(painter); break;
    case MenuIcon::Song: iconSong(painter); break;
    }
    return image;
}

QImage drawAppIcon(int size)
{
    QImage image = kit::transparentCanvas(size, size);
    QPainter painter(&image);
    kit::smooth(painter);
    // Everything below is drawn in a 256-unit space. At size 16 the factor is 0.0625, so the
    // 240-unit tile becomes 15 pixels and the 6-unit string pen becomes 0.375.
    painter.scale(size / 256.0, size / 256.0);

    // A rounded tile in winter blues.
    const QRectF tile(8, 8, 240, 240);
    QLinearGradient night(0, 8, 0, 248);
    night.setColorAt(0.0, QColor(70, 130, 196));
    night.setColorAt(1.0, kit::DeepNavy);
    painter.setPen(Qt::NoPen);
    painter.setBrush(night);
    painter.drawRoundedRect(tile, 52, 52);
    painter.setBrush(QColor(255, 255, 255, 26));
    painter.drawEllipse(QPointF(128, -10), 170, 120);

    // A chord box in white with three fingers lit.
    const qreal left = 58, right = 198, top = 64, bottom = 214;
    // dx = 140 / 5 = 28 separates the six strings; dy = 150 / 4 = 37.5 separates the four fret
    // rows.
    const qreal dx = (right - left) / 5, dy = (bottom - top) / 4;
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRoundedRect(QRectF(left - 6, top - 16, right - left + 12, 14), 4, 4); // the nut
    painter.setPen(QPen(QColor(255, 255, 255, 235), 6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 6; ++i)
        painter.drawLine(QPointF(left + i * dx, top - 4), QPointF(left + i * dx, bottom));
    for (int i = 1; i <= 4; ++i)
        painter.drawLine(QPointF(left, top + i * dy), QPointF(right, top + i * dy));
    painter.setPen(QPen(Qt::white, 4));
    // String numbers count from the right. For {2, 1, 1}, x = 58 + 4 × 28 = 170 and y = 64 + 0.5 ×
    // 37.5 = 82.75, the middle of the first row. The 4-wide white pen rings each dot.
    const struct { int string; int row; int finger; } dots[] = {{2, 1, 1}, {4, 2, 2}, {3, 2, 3}};
    for (const auto &dot : dots) {
        painter.setBrush(fingerColour(dot.finger));
        painter.drawEllipse(QPointF(left + (6 - dot.string) * dx, top + (dot.row - 0.5) * dy), 13, 13);
    }
    return image;
}

} // namespace strunova::pictures
