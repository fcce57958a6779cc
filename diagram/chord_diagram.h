#pragma once

// Chord diagrams: a chord-book box with string 6 on the left, five fret rows,
// finger dots in the finger colours, barres, and X / O above the strings.
// The same drawing makes the 135 x 130 pictures of res.rcc and the diagrams
// of a printed chord sheet.

#include <QColor>
#include <QImage>

class QPainter;

namespace strunova {

struct TChordRecord;

namespace pictures {

inline constexpr int DiagramWidth = 135;
inline constexpr int DiagramHeight = 130;
inline constexpr int DiagramRows = 5; // fret rows in the chord box

// Where the parts of a chord box lie, so tests can find them.
struct DiagramGeometry {
    int stringX(int string) const;       // string 1..6; string 6 is the leftmost
    int fretLineY(int line) const;       // line 0 (nut or top line) .. DiagramRows
    int rowCentreY(int row) const;       // row 1..DiagramRows, centre of the fret space
    int markerY() const;                 // centre of the X / O markers above the box
    int fretNumberRight() const;         // right edge of the start-fret number
    int nutHeight() const;               // the nut's thickness, up from the top line's lower edge
};
const DiagramGeometry &diagramGeometry();

// What the box shows for one record: the fret of its top row (1 with the nut),
// and which rows and strings carry dots.
struct DiagramLayout {
    int startFret = 1;
    bool nut = true;
};
DiagramLayout layoutDiagram(const TChordRecord &record);

// The finger colours: 0 (open string) black, 1 red, 2 blue, 3 green, 4 orange.
QColor fingerColour(int finger);

// The ink of the box lines and of the nut, the X / O markers and the start fret.
QColor diagramBoxInk();
QColor diagramNutInk();

// Paints the diagram of a well-formed record on a white 135 x 130 box at the
// painter's origin, in the painter's coordinates: a scaled painter draws it
// at any size, as lines, shapes and text. The painter's state is kept.
void paintChordDiagram(QPainter &painter, const TChordRecord &record);

// The 135 x 130 picture of a well-formed record.
QImage drawChordDiagram(const TChordRecord &record);

} // namespace pictures
} // namespace strunova
