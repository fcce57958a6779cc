#pragma once

#include "chords/chord_record.h"
#include "chords/instrument.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

class QFontMetrics;
class QPainter;

namespace strunova {

// How a sheet's chord diagrams reach a device.
enum class DiagramArt {
    // The built pictures shrunk by plain pixel picking: the 800 x 1120 page
    // the preview shows and PNG output keeps.
    Pictures,
    // Drawn afresh by the diagram drawing at the device's own resolution, as
    // lines, shapes and text: printers and PDF.
    Drawings,
};

// One thing on the sheet, placed in sheet pixels.
struct SheetMark {
    enum class Kind { Text, Diagram, Blank };
    Kind kind = Kind::Text;
    // A text's opaque white box (as wide as the text, as high as its font),
    // a diagram's square, or a square left white.
    QRect box;
    QString text;
    QFont font;
    int baseline = 0;
    // A text that reads upwards, turned a quarter to the left: its box is as
    // wide as the font is high, and the baseline is the box's left edge plus
    // the font's ascent.
    bool upright = false;
    // A diagram: the picture the page shows, and the base line it draws, or
    // the fingering on another instrument.
    QImage picture;
    TChordRecord record;
    std::optional<Fingering> fingering;
    Instrument instrument = standardGuitar();
};

// Text with the top-left corner of its character cell at topLeft, measured
// with metrics of font at the sheet's resolution.
SheetMark sheetText(const QPoint &topLeft, const QString &text, const QFont &font, const QFontMetrics &metrics);
// Text reading upwards with the bottom-left corner of its turned character
// cell at bottomLeft.
SheetMark sheetUprightText(const QPoint &bottomLeft, const QString &text, const QFont &font,
                           const QFontMetrics &metrics);
// A chord diagram in box: picture for the page, record for printers.
SheetMark sheetDiagram(const QRect &box, const QImage &picture, const TChordRecord &record);
// The same for a fingering on any instrument.
SheetMark sheetDiagram(const QRect &box, const QImage &picture, const Instrument &instrument,
                       const Fingering &fingering);
// A square painted white.
SheetMark sheetBlank(const QRect &box);

// Paints one mark with painter, whose coordinates are sheet pixels: the
// painter may be scaled to any device resolution.
void paintSheetMark(QPainter &painter, const SheetMark &mark, DiagramArt art);

// A composed sheet as the marks it is painted from, in painting order: later
// marks cover earlier ones, as on the page. The preview's page and a
// printer's page are both painted from it.
class SheetDrawing {
public:
    void clear() { m_marks.clear(); }
    void append(SheetMark mark) { m_marks.push_back(std::move(mark)); }
    const std::vector<SheetMark> &marks() const { return m_marks; }

    void paint(QPainter &painter, DiagramArt art) const;

private:
    std::vector<SheetMark> m_marks;
};

} // namespace strunova
