#pragma once

#include "fretboard/board_layout.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <array>

class QWidget;

namespace strunova {

class GlowLabel;

// A colour word 0x00BBGGRR (red in the low byte) as a colour, and back.
QColor colourFromWord(quint32 word);
quint32 wordFromColour(const QColor &colour);

// Glow colours the board uses.
inline constexpr quint32 RedWord = 0x0000FF;
inline constexpr quint32 BlueWord = 0xFF0000;

// The 6 x 16 grid of note-name cells over the fretboard picture. Cells are
// stored and walked string by string, frets ascending. Callers pass strings
// 1 to 6 and frets 0 to 15. Until BuildGrid has run every operation does
// nothing.
class TFretGrid {
public:
    // Creates the 96 cells: red glow, sharps names, Normal places, all
    // shown. They lie in a see-through board as large as parent, so their
    // places are parent's coordinates; the board gathers them for
    // assistive technology under the name "Гриф".
    void BuildGrid(QWidget *parent);

    void HideAllCells();
    // Sets the cell's glow colour, then shows it. With a finger (0 for an
    // open string, 1 to 4) the cell also says which finger frets it.
    void ShowCell(int string, int fret, quint32 colourWord);
    void ShowCell(int string, int fret, quint32 colourWord, int finger);
    // Shows every cell, then sets its glow colour.
    void ShowAllCells(quint32 colourWord);
    void SetCellText(int string, int fret, const QString &text);
    void PlaceCells(BoardOrientation orientation);

    GlowLabel *cell(int string, int fret) const;
    bool isBuilt() const { return m_cells[0] != nullptr; }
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
    void nameCell(int index);

    QWidget *m_board = nullptr;
    std::array<GlowLabel *, CellCount> m_cells{};
    std::array<int, CellCount> m_fingers{}; // -1: no fingering marked
};

} // namespace strunova
