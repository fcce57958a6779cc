#pragma once

#include "chords/fingering.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>

namespace strunova {

// The chord sheet: a white page of 800 x 1120 pixels with a heading, 11 x 12
// chord cells filled row by row, and a contact line at the bottom.
namespace Sheet {
inline constexpr int Width = 800;
inline constexpr int Height = 1120;
inline constexpr int Columns = 11;
inline constexpr int Rows = 12;
inline constexpr int CellCount = Columns * Rows;
inline constexpr int ColumnPitch = 69;
inline constexpr int RowPitch = 87;

// The diagram is shrunk from the top-left 135 x 130 pixels of its picture
// (the size of a variant button's picture) into a 54 x 54 square.
inline constexpr QRect DiagramSource{0, 0, 135, 130};
inline constexpr int DiagramSize = 54;

inline constexpr QPoint HeadingPlace{50, 23};
inline constexpr QPoint ContactPlace{50, 1092};
// A sheet of one song names it on the heading line, its right end here.
inline constexpr int SongNameRight = 750;
// The least room left between the heading and the song's name.
inline constexpr int SongNameGap = 16;
inline const QString HeadingText = QStringLiteral("Таблица Аккордов составлена в программе Strunova v 5.5");
inline const QString ContactText =
    QStringLiteral("Авторы программы Strunova ждут ваших писем: strunova.authors@example.org");

// Type sizes in points, and their character heights in pixels at 96 dots
// per inch, the resolution the page is drawn at.
inline constexpr int HeadingPoints = 14;
inline constexpr int SongNamePoints = 10;
inline constexpr int CaptionPoints = 9;
inline constexpr int FingersPoints = 7;
inline constexpr int TabPoints = 6;
// A sheet of one instrument other than the standard guitar names it at the
// right end of the heading line; on a sheet of several, the cells of the
// other instruments carry their alias upright beside the diagram.
inline constexpr int InstrumentNamePoints = 8;
inline constexpr int InstrumentAliasPoints = 6;
// Between the heading and the instrument (or the song and the instrument).
inline constexpr int InstrumentNameGap = 12;
constexpr int pointsToPixels(int points) { return (points * 96 + 36) / 72; }
} // namespace Sheet

// Where the parts of cell k (0..131) lie on the page.
struct CellLayout {
    int row = 0;
    int column = 0;
    QPoint origin;       // x0 = 69 * column, y0 = 87 * row
    QRect diagram;       // 54 x 54 at x0 + 25, y0 + 63
    QPoint fingersPlace; // x0 + 33, y0 + 117
    QPoint tabPlace;     // x0 + 31, y0 + 127
    // The bottom-left of an instrument's alias reading upwards in the free
    // strip left of the diagram, against the diagram: x0 + 14, y0 + 116.
    QPoint aliasPlace;
    // The caption is centred on x0 + 59: left at x0 + 32 + Trunc(27 - w / 2).
    QPoint captionPlace(int captionWidth) const;
};
CellLayout cellLayout(int row, int column);
CellLayout cellLayout(int k);

// Three blanks for a string without finger ("0"), else the finger and a
// blank; strings from 6 to 1 (the fingers field lists string 1 first).
QString fingersLineText(const QString &fingers);
// The frets from the first string a tablature writes, each of one character
// between two blanks, a longer one unchanged, joined with nothing between.
QString tabLineText(const Fingering &shape);

} // namespace strunova
