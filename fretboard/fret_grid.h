#pragma once

#include "fretboard/board_layout.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <vector>

class QWidget;

namespace strunova {

class GlowLabel;
struct Instrument;

// A colour word 0x00BBGGRR (red in the low byte) as a colour, and back.
QColor colourFromWord(quint32 word);
quint32 wordFromColour(const QColor &colour);

// Glow colours the board uses.
inline constexpr quint32 RedWord = 0x0000FF;
inline constexpr quint32 BlueWord = 0xFF0000;

// The grid of note-name cells over the fretboard picture, a row of 16 per
// string of the instrument (4 to 7; the standard guitar's 6 x 16 at first).
// Cells are stored and walked string by string, frets ascending. Callers
// pass strings 1 to stringCount() and frets 0 to 15; a string the
// instrument lacks has no cells, and operations on it do nothing. Until
// BuildGrid has run every operation does nothing.
class TFretGrid {
public:
    // Creates the standard guitar's 96 cells: red glow, sharps names, Normal
    // places, all shown. They lie in a see-through board as large as parent,
    // so their places are parent's coordinates; the board gathers them for
    // assistive technology under the name "Гриф".
    void BuildGrid(QWidget *parent);
    // A row of cells per string of the instrument, named in sharps by its
    // open string and fret, all shown in red as a fresh grid is: the marks
    // of another instrument's chord would name wrong notes. The caller
    // places them (PlaceCells) and names them in its naming system.
    void SetStrings(const Instrument &instrument);
    int stringCount() const { return m_strings; }

    void HideAllCells();
    // Sets the cell's glow colour, then shows it. With a finger (0 for an
    // open string, 1 to 4) the cell also says which finger frets it.
    void ShowCell(int string, int fret, quint32 colourWord);
    void ShowCell(int string, int fret, quint32 colourWord, int finger);
    // Shows every cell, then sets its glow colour.
    void ShowAllCells(quint32 colourWord);
    void SetCellText(int string, int fret, const QString &text);
    void PlaceCells(BoardOrientation orientation);

    // Nullptr for a string the instrument lacks.
    GlowLabel *cell(int string, int fret) const;
    bool isBuilt() const { return !m_cells.empty(); }
    QWidget *board() const { return m_board; }

    // What the board tells assistive technology it shows: the chord whose
    // fingering is marked ("Аккорд Am (X 0 2 2 1 0)"). Every note shown
    // (at start, after ShowAllCells) it says so itself.
    void setShownChord(const QString &description);

    // "струна 5, лад 3, C, палец 3": a cell as assistive technology reads
    // it. Fret 0 is "открытая"; a finger below 1 is not said.
    static QString cellDescription(int string, int fret, const QString &note, int finger);
    // "mistral", 13 points, bold; where Mistral is not installed the text
    // falls back to a free script face of the same casual, hand-lettered kind.
    static QFont cellFont();

private:
    void createCells(int strings);
    void nameCell(int index);

    QWidget *m_board = nullptr;
    int m_strings = 0;
    std::vector<GlowLabel *> m_cells;
    std::vector<int> m_fingers; // -1: no fingering marked
};

} // namespace strunova
