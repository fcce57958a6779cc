// The sheet preview shrinks the picture to 54 x 54 without smoothing (one
// source pixel in about 2.5 survives), so every line is at least 3 pixels
// thick and lies on whole pixels. A printer gets the same drawing scaled.
#include "diagram/chord_diagram.h"
#include "diagram/picture_fonts.h"

#include "chords/chord_record.h"

#include <QPainter>

#include <algorithm>
#include <map>
#include <vector>

namespace strunova::pictures {

namespace {

constexpr int StringSpacing = 18;
constexpr int String6X = 34;      // leftmost string
constexpr int BoxTop = 27;        // top fret line (or the nut's lower edge)
constexpr int RowHeight = 20;
constexpr int LineWidth = 3;      // strings and fret lines
constexpr int NutHeight = 7;
constexpr int DotRadius = 8;
constexpr int MarkerCentreY = 12;
constexpr int MarkerHalf = 5;

const QColor BoxInk(38, 48, 66);
const QColor NutInk(14, 20, 32);
const QColor UnfingeredDot(70, 80, 96); // a sounding fret with no finger given

// One sounding fretted cell.
struct Dot {
    int string = 0;
    int fret = 0;
    int finger = 0;
};

std::vector<Dot> frettedDots(const TChordRecord &record)
{
    std::vector<Dot> dots;
    for (int string = 1; string <= StringCount; ++string) {
        const QChar digit = string - 1 < record.fingers.size() ? record.fingers.at(string - 1) : QChar(u'0');
        const int finger = digit >= u'0' && digit <= u'4' ? digit.unicode() - u'0' : 0;
        for (int fret = 1; fret < FretCount; ++fret) {
            if (record.sounds(string, fret))
                dots.push_back({string, fret, finger});
        }
    }
    return dots;
}

void drawBox(QPainter &painter, const DiagramLayout &layout)
{
    const DiagramGeometry &g = diagramGeometry();
    const int left = g.stringX(6) - 1;
    const int right = g.stringX(1) + 2; // exclusive
    const int top = g.fretLineY(0) - 1;
    const int bottom = g.fretLineY(DiagramRows) + 2;
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int line = 0; line <= DiagramRows; ++line)
        painter.fillRect(left, g.fretLineY(line) - 1, right - left, LineWidth, BoxInk);
    for (int string = 1; string <= StringCount; ++string)
        painter.fillRect(g.stringX(string) - 1, top, LineWidth, bottom - top, BoxInk);
    if (layout.nut)
        painter.fillRect(left, g.fretLineY(0) + 1 - NutHeight, right - left, NutHeight, NutInk);
}

void drawStartFret(QPainter &painter, int startFret)
{
    const DiagramGeometry &g = diagramGeometry();
    painter.setFont(kit::font(kit::Condensed, 17, QFont::Bold));
    painter.setPen(NutInk);
    const QRect box(0, g.rowCentreY(1) - 11, g.fretNumberRight(), 22);
    painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, QString::number(startFret));
}

void drawMarkers(QPainter &painter, const TChordRecord &record)
{
    const DiagramGeometry &g = diagramGeometry();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int string = 1; string <= StringCount; ++string) {
        bool sounds = false;
        for (int fret = 0; fret < FretCount; ++fret)
            sounds = sounds || record.sounds(string, fret);
        const QPointF centre(g.stringX(string) + 0.5, g.markerY() + 0.5);
        if (!sounds) {
            painter.setPen(QPen(NutInk, 3.0, Qt::SolidLine, Qt::SquareCap));
            const qreal h = MarkerHalf - 0.5;
            painter.drawLine(centre + QPointF(-h, -h), centre + QPointF(h, h));
            painter.drawLine(centre + QPointF(-h, h), centre + QPointF(h, -h));
        } else if (record.sounds(string, 0)) {
            painter.setPen(QPen(NutInk, 2.6));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre, MarkerHalf, MarkerHalf);
        }
    }
}

void drawDigit(QPainter &painter, QPointF centre, int finger)
{
    if (finger == 0)
        return;
    painter.setPen(Qt::white);
    painter.drawText(QRectF(centre.x() - 8, centre.y() - 8, 16, 16), Qt::AlignCenter, QString::number(finger));
}

void drawDots(QPainter &painter, const std::vector<Dot> &dots, const DiagramLayout &layout)
{
    const DiagramGeometry &g = diagramGeometry();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(kit::font(kit::SansBold, 12, QFont::Bold));

    // Fingers that hold several strings at one fret make a barre.
    std::map<std::pair<int, int>, std::vector<int>> strings; // (finger, fret) -> strings
    for (const Dot &dot : dots) {
        if (dot.finger != 0)
            strings[{dot.finger, dot.fret}].push_back(dot.string);
    }
    auto inBox = [&](int fret) { return fret >= layout.startFret && fret < layout.startFret + DiagramRows; };
    auto rowY = [&](int fret) { return g.rowCentreY(fret - layout.startFret + 1) + 0.5; };

    for (const auto &[key, held] : strings) {
        const auto [finger, fret] = key;
        if (held.size() < 2 || !inBox(fret))
            continue;
        const auto [low, high] = std::minmax_element(held.begin(), held.end());
        const qreal left = g.stringX(*high) + 0.5 - DotRadius;
        const qreal right = g.stringX(*low) + 0.5 + DotRadius;
        const QRectF bar(left, rowY(fret) - DotRadius, right - left, 2 * DotRadius);
        painter.setPen(QPen(fingerColour(finger).darker(135), 1.0));
        painter.setBrush(fingerColour(finger));
        painter.drawRoundedRect(bar, DotRadius, DotRadius);
        drawDigit(painter, bar.center(), finger);
    }
    for (const Dot &dot : dots) {
        if (!inBox(dot.fret))
            continue;
        const auto found = strings.find({dot.finger, dot.fret});
        if (found != strings.end() && found->second.size() > 1)
            continue; // drawn as part of its barre
        const QColor fill = dot.finger == 0 ? UnfingeredDot : fingerColour(dot.finger);
        const QPointF centre(g.stringX(dot.string) + 0.5, rowY(dot.fret));
        painter.setPen(QPen(fill.darker(135), 1.0));
        painter.setBrush(fill);
        painter.drawEllipse(centre, DotRadius, DotRadius);
        drawDigit(painter, centre, dot.finger);
    }
}

} // namespace

int DiagramGeometry::stringX(int string) const { return String6X + (StringCount - string) * StringSpacing; }
int DiagramGeometry::fretLineY(int line) const { return BoxTop + line * RowHeight; }
int DiagramGeometry::rowCentreY(int row) const { return BoxTop + (row - 1) * RowHeight + RowHeight / 2; }
int DiagramGeometry::markerY() const { return MarkerCentreY; }
int DiagramGeometry::fretNumberRight() const { return String6X - DotRadius - 3; }
int DiagramGeometry::nutHeight() const { return NutHeight; }

const DiagramGeometry &diagramGeometry()
{
    static const DiagramGeometry geometry;
    return geometry;
}

QColor fingerColour(int finger)
{
    switch (finger) {
    case 1: return QColor(255, 0, 0);
    case 2: return QColor(0, 0, 255);
    case 3: return QColor(0, 128, 0);
    case 4: return QColor(255, 128, 0);
    default: return QColor(0, 0, 0);
    }
}

QColor diagramBoxInk() { return BoxInk; }
QColor diagramNutInk() { return NutInk; }

DiagramLayout layoutDiagram(const TChordRecord &record)
{
    int lowest = FretCount;
    int highest = 0;
    for (const Dot &dot : frettedDots(record)) {
        lowest = std::min(lowest, dot.fret);
        highest = std::max(highest, dot.fret);
    }
    // Shapes that fit the first five frets are drawn from the nut; higher
    // shapes start at their lowest fretted fret, which is then numbered.
    if (highest <= DiagramRows)
        return {1, true};
    return {lowest, false};
}

void paintChordDiagram(QPainter &painter, const TChordRecord &record)
{
    painter.save();
    painter.fillRect(QRect(0, 0, DiagramWidth, DiagramHeight), Qt::white);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const DiagramLayout layout = layoutDiagram(record);
    drawBox(painter, layout);
    if (!layout.nut)
        drawStartFret(painter, layout.startFret);
    drawMarkers(painter, record);
    drawDots(painter, frettedDots(record), layout);
    painter.restore();
}

QImage drawChordDiagram(const TChordRecord &record)
{
    QImage image(DiagramWidth, DiagramHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintChordDiagram(painter, record);
    return image;
}

} // namespace strunova::pictures
