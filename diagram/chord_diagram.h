#pragma once

// Chord diagrams: a chord-book box with the first string a tablature writes
// on the left (the guitar's sixth), five fret rows, finger dots in the finger
// colours, barres, and X / O above the strings. The same drawing makes the
// 135 x 130 pictures of res.rcc and the diagrams of a printed chord sheet.
// Four to seven strings fit the same picture: the box is as wide as its
// strings and sits where the guitar's does.

#include <QColor>
#include <QImage>

class QPainter;

namespace strunova {

struct Instrument;
class Fingering;
struct TChordRecord;

namespace pictures {

inline constexpr int DiagramWidth = 135;
inline constexpr int DiagramHeight = 130;
inline constexpr int DiagramRows = 5; // fret rows in the chord box

// Where the parts of a chord box lie, so tests can find them.
struct DiagramGeometry {
    int strings = 6;    // strings in the box
    int spacing = 18;   // pixels from string to string
    int leftX = 34;     // the leftmost string's line

    int stringX(int string) const;       // string 1..strings; the highest number is the leftmost
    int fretLineY(int line) const;       // line 0 (nut or top line) .. DiagramRows
    int rowCentreY(int row) const;       // row 1..DiagramRows, centre of the fret space
    int markerY() const;                 // centre of the X / O markers above the box
    int fretNumberRight() const;         // right edge of the start-fret number
    int nutHeight() const;               // the nut's thickness, up from the top line's lower edge
};
// The six-string box.
const DiagramGeometry &diagramGeometry();
// The box of an instrument of stringCount strings (4 to 7): the guitar's
// spacing centred where the guitar's box is; seven strings a little closer,
// so their outer dots stay inside the picture.
DiagramGeometry diagramGeometry(int stringCount);

// What the box shows for one record: the fret of its top row (1 with the nut),
// and which rows and strings carry dots.
struct DiagramLayout {
    int startFret = 1;
    bool nut = true;
};
DiagramLayout layoutDiagram(const TChordRecord &record);
DiagramLayout layoutDiagram(const Instrument &instrument, const Fingering &fingering);

// The finger colours: 0 (open string) black, 1 red, 2 blue, 3 green, 4 orange.
QColor fingerColour(int finger);

// The ink of the box lines and of the nut, the X / O markers and the start fret.
QColor diagramBoxInk();
QColor diagramNutInk();

// Paints the diagram of a well-formed record on a white 135 x 130 box at the
// painter's origin, in the painter's coordinates: a scaled painter draws it
// at any size, as lines, shapes and text. The painter's state is kept.
void paintChordDiagram(QPainter &painter, const TChordRecord &record);
// The same for a fingering on any instrument of 4 to 7 strings; on the
// standard guitar it draws what the fingering's base line draws.
void paintChordDiagram(QPainter &painter, const Instrument &instrument, const Fingering &fingering);

// The 135 x 130 picture of a well-formed record, or of a fingering.
QImage drawChordDiagram(const TChordRecord &record);
QImage drawChordDiagram(const Instrument &instrument, const Fingering &fingering);

} // namespace pictures
} // namespace strunova
