// The fretboard under the note grid: a pale maple neck with nickel fret
// wires, a bone nut, pearl inlays and the strings (the wound ones thicker).
// The string lines lie under the hover strips of the main window and the
// fret spaces hold the note labels, whose places are fixed there.
#include "fretboard/board_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <algorithm>
#include <array>

namespace strunova {

namespace {

constexpr int TextWidth = 28;  // widest note name
constexpr int NutWidth = 8;
constexpr int LastFret = 16;    // the neck goes on to the picture's right edge

// Gauge of each string, string 1..7, in pixels.
constexpr std::array<qreal, MaxStrings> StringGauge{1.6, 2.0, 2.4, 3.0, 3.6, 4.2, 4.8};

const QColor Maple(234, 216, 180);
const QColor MapleDark(206, 180, 136);
const QColor Headstock(214, 192, 150);

// Where the note name of a fret starts and ends, in picture coordinates.
int textLeft(int fret) { return FretColumnLeft[static_cast<std::size_t>(fret)] - BoardLeft + BoardLabelTextInset; }
int textRight(int fret) { return textLeft(fret) + TextWidth; }

// The nut and the wires sit between the note names of neighbouring frets,
// nearer the middle of the gap where the names leave room.
std::array<int, LastFret + 1> fretWires()
{
    std::array<int, LastFret + 1> wires{};
    for (int fret = 0; fret < FretCount - 1; ++fret) {
        const int middle = (textLeft(fret) + textLeft(fret + 1)) / 2 + TextWidth / 2;
        const int margin = fret == 0 ? NutWidth / 2 + 1 : 3;
        wires[fret] = std::clamp(middle, textRight(fret) + margin, textLeft(fret + 1) - margin);
    }
    wires[FretCount - 1] = textRight(FretCount - 1) + 3;
    // Beyond the grid the spaces keep shrinking by the twelfth root of two.
    for (int fret = FretCount; fret <= LastFret; ++fret) {
        const int previous = wires[fret - 1] - wires[fret - 2];
        wires[fret] = wires[fret - 1] + qRound(previous * 0.9439);
    }
    return wires;
}

void drawWood(QPainter &painter, int nutX, int height)
{
    painter.fillRect(0, 0, BoardWidth, height, Maple);
    // Broad bands of slightly different tone, as in a quarter-sawn board.
    QLinearGradient bands(0, 0, 0, height);
    const QColor bandTones[] = {QColor(226, 204, 162), QColor(238, 222, 188), QColor(230, 210, 170),
                                QColor(240, 224, 192), QColor(228, 206, 166), QColor(236, 218, 182)};
    for (int band = 0; band < 6; ++band)
        bands.setColorAt(band / 5.0, bandTones[band]);
    painter.fillRect(0, 0, BoardWidth, height, bands);
    // Long grain streaks running along the neck; the seed keeps every build identical.
    QRandomGenerator random(20260512);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int streak = 0; streak < 150; ++streak) {
        const qreal y = random.bounded(height * 100) / 100.0;
        const qreal x = random.bounded(BoardWidth);
        const qreal length = 120 + random.bounded(500);
        QColor tone = MapleDark;
        tone.setAlpha(30 + random.bounded(60));
        painter.setPen(QPen(tone, 0.6 + random.bounded(10) / 10.0));
        QPainterPath grain(QPointF(x, y));
        const qreal bend = (random.bounded(100) - 50) / 25.0;
        grain.cubicTo(QPointF(x + length / 3, y + bend), QPointF(x + 2 * length / 3, y - bend),
                      QPointF(x + length, y + bend / 2));
        painter.drawPath(grain);
    }
    // The round of the neck: darker towards both edges.
    QLinearGradient round(0, 0, 0, height);
    round.setColorAt(0.0, QColor(90, 60, 20, 70));
    round.setColorAt(0.12, QColor(90, 60, 20, 0));
    round.setColorAt(0.88, QColor(90, 60, 20, 0));
    round.setColorAt(1.0, QColor(90, 60, 20, 80));
    painter.fillRect(0, 0, BoardWidth, height, round);
    // The open-string column lies on the head, a shade darker than the board.
    QLinearGradient head(0, 0, nutX, 0);
    head.setColorAt(0.0, QColor(Headstock.red(), Headstock.green(), Headstock.blue(), 200));
    head.setColorAt(1.0, QColor(Headstock.red(), Headstock.green(), Headstock.blue(), 120));
    painter.fillRect(0, 0, nutX, height, head);
    // Ivory binding along both edges.
    painter.fillRect(0, 0, BoardWidth, 2, QColor(246, 240, 222));
    painter.fillRect(0, height - 2, BoardWidth, 2, QColor(246, 240, 222));
    painter.fillRect(0, 2, BoardWidth, 1, QColor(120, 90, 50, 90));
    painter.fillRect(0, height - 3, BoardWidth, 1, QColor(120, 90, 50, 90));
}

void drawInlay(QPainter &painter, QPointF centre)
{
    QRadialGradient pearl(centre + QPointF(-1.5, -1.5), 7);
    pearl.setColorAt(0.0, QColor(255, 255, 255));
    pearl.setColorAt(0.5, QColor(226, 236, 246));
    pearl.setColorAt(1.0, QColor(168, 190, 214));
    painter.setPen(QPen(QColor(120, 100, 70, 140), 1.0));
    painter.setBrush(pearl);
    painter.drawEllipse(centre, 5.5, 5.5);
}

void drawInlays(QPainter &painter, const std::array<int, LastFret + 1> &wires, int strings, int height)
{
    const qreal middle = height / 2.0;
    auto spaceCentre = [&](int fret) { return (wires[fret - 1] + wires[fret]) / 2.0; };
    for (int fret : {3, 5, 7, 9, 15})
        drawInlay(painter, {spaceCentre(fret), middle});
    // The twelfth fret's pair lies between strings: with an odd count the
    // middle is a string, so the pair stands half a row further out.
    const qreal pairOffset = strings % 2 == 0 ? 21 : 31;
    drawInlay(painter, {spaceCentre(12), middle - pairOffset});
    drawInlay(painter, {spaceCentre(12), middle + pairOffset});
}

void drawFretWire(QPainter &painter, int x, int height)
{
    painter.fillRect(QRectF(x + 1.5, 3, 2.5, height - 6), QColor(70, 50, 20, 70)); // shadow
    QLinearGradient nickel(x - 2, 0, x + 2, 0);
    nickel.setColorAt(0.0, QColor(128, 134, 142));
    nickel.setColorAt(0.45, QColor(244, 246, 250));
    nickel.setColorAt(1.0, QColor(118, 124, 134));
    painter.fillRect(QRectF(x - 2, 2, 4, height - 4), nickel);
}

void drawNut(QPainter &painter, int centreX, int height)
{
    const qreal left = centreX - NutWidth / 2.0;
    painter.fillRect(QRectF(left + NutWidth, 0, 3, height), QColor(60, 40, 10, 80));
    QLinearGradient bone(left, 0, left + NutWidth, 0);
    bone.setColorAt(0.0, QColor(216, 208, 188));
    bone.setColorAt(0.4, QColor(252, 250, 242));
    bone.setColorAt(1.0, QColor(200, 192, 172));
    painter.fillRect(QRectF(left, 0, NutWidth, height), bone);
}

void drawString(QPainter &painter, int string, qreal centreY)
{
    const qreal gauge = StringGauge[static_cast<std::size_t>(string - 1)];
    const bool wound = string >= 4;
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Soft shadow on the board below the string.
    painter.fillRect(QRectF(0, centreY + gauge / 2, BoardWidth, 1.5), QColor(50, 30, 5, 110));
    painter.fillRect(QRectF(0, centreY + gauge / 2 + 1.5, BoardWidth, 2.0), QColor(50, 30, 5, 40));
    const QRectF body(0, centreY - gauge / 2, BoardWidth, gauge);
    QLinearGradient metal(0, body.top(), 0, body.bottom());
    if (wound) {
        metal.setColorAt(0.0, QColor(150, 146, 138));
        metal.setColorAt(0.35, QColor(236, 234, 226));
        metal.setColorAt(1.0, QColor(70, 66, 60));
    } else {
        metal.setColorAt(0.0, QColor(150, 158, 170));
        metal.setColorAt(0.4, QColor(252, 253, 255));
        metal.setColorAt(1.0, QColor(80, 88, 100));
    }
    painter.fillRect(body, metal);
    if (wound) {
        // The winding: fine slanted turns along the string.
        painter.setPen(QPen(QColor(60, 54, 44, 120), 0.7));
        for (qreal x = 0; x < BoardWidth; x += 1.6)
            painter.drawLine(QPointF(x, body.top()), QPointF(x + gauge * 0.5, body.bottom()));
    }
}

} // namespace

int boardPictureLabelLeft(int fret)
{
    return FretColumnLeft[static_cast<std::size_t>(fret)] - BoardLeft;
}

int boardPictureFretWireX(int fret)
{
    return fretWires()[static_cast<std::size_t>(fret)];
}

QImage drawBoardPicture(int strings, BoardOrientation orientation)
{
    const int height = boardHeight(strings);
    QImage image(BoardWidth, height, QImage::Format_RGB32);
    image.fill(Maple);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const auto wires = fretWires();
    drawWood(painter, wires[0] - NutWidth / 2, height);
    drawInlays(painter, wires, strings, height);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (std::size_t fret = 1; fret <= LastFret; ++fret) {
        if (wires[fret] < BoardWidth - 2)
            drawFretWire(painter, wires[fret], height);
    }
    drawNut(painter, wires[0], height);
    for (int string = 1; string <= strings; ++string)
        drawString(painter, string, boardStringLine(strings, orientation, string));
    return image;
}

} // namespace strunova
