#pragma once

#include "chords/chord_record.h"
#include "chords/instrument.h"

#include <array>
#include <string>
#include <string_view>

namespace strunova {

// Which way up the fretboard lies: Normal has string 1 (high E) at the top,
// Turned has string 6 there. Fret 0 stays at the left either way.
enum class BoardOrientation { Normal, Turned };

// StringCount and FretCount come from chords/chord_record.h.
inline constexpr int CellCount = StringCount * FretCount;

// Note index (0 = C .. 11 = B) of each open string, strings 1 to 6: E B G D A E.
inline constexpr std::array<int, StringCount> OpenNoteIndex = [] {
    std::array<int, StringCount> notes{};
    for (size_t i = 0; i < notes.size(); ++i)
        notes[i] = vocabulary::OpenStringMidi[i] % vocabulary::NoteCount;
    return notes;
}();

// Cells are stored string by string, frets ascending.
constexpr int CellIndex(int string, int fret)
{
    return (string - 1) * FretCount + fret;
}

constexpr int CellNote(int string, int fret)
{
    return (OpenNoteIndex[static_cast<std::size_t>(string - 1)] + fret) % 12;
}

// Places in the main window's client area, in pixels.
inline constexpr std::array<int, FretCount> FretColumnLeft{15,  64,  145, 219, 292, 357, 421, 480,
                                                           537, 591, 640, 687, 731, 773, 812, 849};

// The cell rows are not evenly spaced; Turned uses the Normal tops reversed.
inline constexpr std::array<int, StringCount> NormalRowTops{392, 412, 432, 453, 473, 494};
inline constexpr std::array<int, StringCount> NormalStripTops{423, 444, 466, 487, 506, 527};

constexpr int StringRowTop(BoardOrientation orientation, int string)
{
    const int row = orientation == BoardOrientation::Normal ? string - 1 : StringCount - string;
    return NormalRowTops[static_cast<std::size_t>(row)];
}

// The hover strip of each string follows its string when the board turns.
constexpr int StripTop(BoardOrientation orientation, int string)
{
    const int row = orientation == BoardOrientation::Normal ? string - 1 : StringCount - string;
    return NormalStripTops[static_cast<std::size_t>(row)];
}

inline constexpr std::array<int, StringCount> StripLeft{24, 24, 23, 23, 23, 24};
inline constexpr int StripWidth = 937;
inline constexpr int StripHeight = 2;

// The board picture's place and size.
inline constexpr int BoardLeft = 24;
inline constexpr int BoardTop = 418;
inline constexpr int BoardWidth = 937;
inline constexpr int BoardHeight = 117;

constexpr std::string_view boardPictureName(BoardOrientation orientation)
{
    return orientation == BoardOrientation::Normal ? "gref1" : "gref2";
}

// The string numbers beside the board, read top to bottom.
constexpr std::string_view stringNumberCaption(BoardOrientation orientation)
{
    return orientation == BoardOrientation::Normal ? "1 2 3 4 5 6" : "6 5 4 3 2 1";
}

// ---- The board for any number of strings ----------------------------------
// The six-string guitar's board above is the model: an instrument with fewer
// strings drops rows from the bottom, one with more adds rows below at the
// guitar's own spacing, and everything under the board moves by the same
// amount. Six strings give exactly the places above.

// The spacing of the rows added below the sixth string, in pixels: the
// guitar's rows lie 20 to 22 pixels apart.
inline constexpr int AddedRowStep = 21;

// Top of the cell row and of the hover strip of a string, counting rows from
// the top: Normal puts string 1 on the top row, Turned the lowest-pitched.
int rowTop(int strings, BoardOrientation orientation, int string);
int stripTop(int strings, BoardOrientation orientation, int string);
int stripLeft(int string);

// How much taller the board is than the six-string one (negative: shorter).
int boardGrowth(int strings);
int boardHeight(int strings);
// The centre line of a string on the board picture, picture coordinates.
int boardStringLine(int strings, BoardOrientation orientation, int string);

// The main window's client area and the captions below and beside the board.
inline constexpr int GuitarClientHeight = 557;
inline constexpr int GuitarLowerFretCaptionTop = 535;
inline constexpr int GuitarStringCaptionHeight = 130;
int clientHeight(int strings);
int lowerFretCaptionTop(int strings);
int stringCaptionHeight(int strings);

// "1 2 3 4 5 6 7", or reversed for the Turned board.
std::string stringNumberCaption(int strings, BoardOrientation orientation);

// Note index (0 = C .. 11 = B) of a string's fret on an instrument.
int cellNote(const Instrument &instrument, int string, int fret);

// The fret numbers 0 to 17 on one line, spaced so that each stands over its
// fret on the board picture.
std::string fretNumberCaption();

} // namespace strunova
