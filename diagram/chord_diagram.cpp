// The sheet preview shrinks the picture to 54 x 54 without smoothing (one
// source pixel in about 2.5 survives), so every line is at least 3 pixels
// thick and lies on whole pixels. A printer gets the same drawing scaled.
#include "diagram/chord_diagram.h"
#include "diagram/picture_fonts.h"

#include "chords/chord_record.h"
#include "chords/fingering.h"
#include "chords/instrument.h"

#include <QPainter>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <vector>

namespace strunova::pictures {

namespace {

constexpr int StringSpacing = 18;
constexpr int String6X = 34;      // leftmost string of the six-string box
// Seven strings at the guitar's spacing would push the outer dots past the
// picture's edge; at 16 pixels the dots of neighbouring strings just touch
// and the box keeps room for a two-digit start fret on its left.
constexpr int SevenStringSpacing = 16;
constexpr int SevenStringLeftX = 29;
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

// What a diagram is drawn from, whether a base line or a fingering on an
// instrument: which frets of each string sound and the finger on each string.
struct Grip {
    int strings = StringCount;
    int frets = FretCount; // frets 0 .. frets - 1 are looked at
    std::function<bool(int, int)> sounds; // (string, fret)
    std::function<int(int)> finger;       // string -> 0..4
};

Grip gripOf(const TChordRecord &record)
{
    Grip grip;
    grip.sounds = [&record](int string, int fret) { return record.sounds(string, fret); };
    grip.finger = [&record](int string) {
        const QChar digit = string - 1 < record.fingers.size() ? record.fingers.at(string - 1) : QChar(u'0');
        return digit >= u'0' && digit <= u'4' ? digit.unicode() - u'0' : 0;
    };
    return grip;
}

Grip gripOf(const Instrument &instrument, const Fingering &fingering)
{
    Grip grip;
    grip.strings = std::clamp(instrument.stringCount(), MinStrings, MaxStrings);
    grip.frets = instrument.highestFret + 1;
    grip.sounds = [&fingering](int string, int fret) { return fingering.fret(string) == fret; };
    grip.finger = [&fingering](int string) {
        const int finger = fingering.finger(string);
        return finger >= 1 && finger <= 4 ? finger : 0;
    };
    return grip;
}

// One sounding fretted cell.
struct Dot {
    int string = 0;
    int fret = 0;
    int finger = 0;
};

std::vector<Dot> frettedDots(const Grip &grip)
{
    std::vector<Dot> dots;
    for (int string = 1; string <= grip.strings; ++string) {
        const int finger = grip.finger(string);
        for (int fret = 1; fret < grip.frets; ++fret) {
            if (grip.sounds(string, fret))
                dots.push_back({string, fret, finger});
        }
    }
    return dots;
}

DiagramLayout layoutDots(const std::vector<Dot> &dots)
{
    int lowest = std::numeric_limits<int>::max();
    int highest = 0;
    for (const Dot &dot : dots) {
        lowest = std::min(lowest, dot.fret);
        highest = std::max(highest, dot.fret);
    }
    // Shapes that fit the first five frets are drawn from the nut; higher
    // shapes start at their lowest fretted fret, which is then numbered.
    if (highest <= DiagramRows)
        return {1, true};
    return {lowest, false};
}

void drawBox(QPainter &painter, const DiagramGeometry &g, const DiagramLayout &layout)
{
    const int left = g.stringX(g.strings) - 1;
    const int right = g.stringX(1) + 2; // exclusive
    const int top = g.fretLineY(0) - 1;
    const int bottom = g.fretLineY(DiagramRows) + 2;
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int line = 0; line <= DiagramRows; ++line)
        painter.fillRect(left, g.fretLineY(line) - 1, right - left, LineWidth, BoxInk);
    for (int string = 1; string <= g.strings; ++string)
        painter.fillRect(g.stringX(string) - 1, top, LineWidth, bottom - top, BoxInk);
    if (layout.nut)
        painter.fillRect(left, g.fretLineY(0) + 1 - NutHeight, right - left, NutHeight, NutInk);
}

void drawStartFret(QPainter &painter, const DiagramGeometry &g, int startFret)
{
    painter.setFont(kit::font(kit::Condensed, 17, QFont::Bold));
    painter.setPen(NutInk);
    const QRect box(0, g.rowCentreY(1) - 11, g.fretNumberRight(), 22);
    painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, QString::number(startFret));
}

void drawMarkers(QPainter &painter, const DiagramGeometry &g, const Grip &grip)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int string = 1; string <= grip.strings; ++string) {
        bool sounds = false;
        for (int fret = 0; fret < grip.frets; ++fret)
            sounds = sounds || grip.sounds(string, fret);
        const QPointF centre(g.stringX(string) + 0.5, g.markerY() + 0.5);
        if (!sounds) {
            painter.setPen(QPen(NutInk, 3.0, Qt::SolidLine, Qt::SquareCap));
            const qreal h = MarkerHalf - 0.5;
            painter.drawLine(centre + QPointF(-h, -h), centre + QPointF(h, h));
            painter.drawLine(centre + QPointF(-h, h), centre + QPointF(h, -h));
        } else if (grip.sounds(string, 0)) {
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

void drawDots(QPainter &painter, const DiagramGeometry &g, const std::vector<Dot> &dots, const DiagramLayout &layout)
{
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

void paintGrip(QPainter &painter, const Grip &grip)
{
    painter.save();
    painter.fillRect(QRect(0, 0, DiagramWidth, DiagramHeight), Qt::white);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const DiagramGeometry g = diagramGeometry(grip.strings);
    const std::vector<Dot> dots = frettedDots(grip);
    const DiagramLayout layout = layoutDots(dots);
    drawBox(painter, g, layout);
    if (!layout.nut)
        drawStartFret(painter, g, layout.startFret);
    drawMarkers(painter, g, grip);
    drawDots(painter, g, dots, layout);
    painter.restore();
}

} // namespace

int DiagramGeometry::stringX(int string) const { return leftX + (strings - string) * spacing; }
int DiagramGeometry::fretLineY(int line) const { return BoxTop + line * RowHeight; }
int DiagramGeometry::rowCentreY(int row) const { return BoxTop + (row - 1) * RowHeight + RowHeight / 2; }
int DiagramGeometry::markerY() const { return MarkerCentreY; }
int DiagramGeometry::fretNumberRight() const { return leftX - DotRadius - 3; }
int DiagramGeometry::nutHeight() const { return NutHeight; }

const DiagramGeometry &diagramGeometry()
{
    static const DiagramGeometry geometry;
    return geometry;
}

DiagramGeometry diagramGeometry(int stringCount)
{
    DiagramGeometry geometry;
    geometry.strings = std::clamp(stringCount, MinStrings, MaxStrings);
    if (geometry.strings == MaxStrings) {
        geometry.spacing = SevenStringSpacing;
        geometry.leftX = SevenStringLeftX;
    } else {
        // Four and five strings keep the guitar's spacing, the box centred
        // where the guitar's is.
        geometry.leftX = String6X + (StringCount - geometry.strings) * StringSpacing / 2;
    }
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
    return layoutDots(frettedDots(gripOf(record)));
}

DiagramLayout layoutDiagram(const Instrument &instrument, const Fingering &fingering)
{
    return layoutDots(frettedDots(gripOf(instrument, fingering)));
}

void paintChordDiagram(QPainter &painter, const TChordRecord &record)
{
    paintGrip(painter, gripOf(record));
}

void paintChordDiagram(QPainter &painter, const Instrument &instrument, const Fingering &fingering)
{
    paintGrip(painter, gripOf(instrument, fingering));
}

namespace {

QImage whiteDiagram()
{
    QImage image(DiagramWidth, DiagramHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

QImage drawChordDiagram(const TChordRecord &record)
{
    QImage image = whiteDiagram();
    QPainter painter(&image);
    paintChordDiagram(painter, record);
    return image;
}

QImage drawChordDiagram(const Instrument &instrument, const Fingering &fingering)
{
    QImage image = whiteDiagram();
    QPainter painter(&image);
    paintChordDiagram(painter, instrument, fingering);
    return image;
}

} // namespace strunova::pictures
