#include "fretboard/board_layout.h"

namespace strunova {

namespace {

// The row a string lies in, 0 at the top.
int rowOf(int strings, BoardOrientation orientation, int string)
{
    return orientation == BoardOrientation::Normal ? string - 1 : strings - string;
}

// A row's top from the guitar's tops, going on below the last at the added spacing.
int topOfRow(const std::array<int, StringCount> &tops, int row)
{
    if (row < StringCount)
        return tops[static_cast<std::size_t>(row)];
    return tops.back() + (row - StringCount + 1) * AddedRowStep;
}

} // namespace

int rowTop(int strings, BoardOrientation orientation, int string)
{
    return topOfRow(NormalRowTops, rowOf(strings, orientation, string));
}

int stripTop(int strings, BoardOrientation orientation, int string)
{
    return topOfRow(NormalStripTops, rowOf(strings, orientation, string));
}

int stripLeft(int string)
{
    return string <= StringCount ? StripLeft[static_cast<std::size_t>(string - 1)] : BoardLeft;
}

int boardGrowth(int strings)
{
    // The margin under the lowest strip stays the guitar's.
    return topOfRow(NormalStripTops, strings - 1) - NormalStripTops.back();
}

int boardHeight(int strings)
{
    return BoardHeight + boardGrowth(strings);
}

int boardStringLine(int strings, BoardOrientation orientation, int string)
{
    // A strip covers its string's centre row and the one below it.
    return stripTop(strings, orientation, string) - BoardTop + 1;
}

int clientHeight(int strings)
{
    return GuitarClientHeight + boardGrowth(strings);
}

int lowerFretCaptionTop(int strings)
{
    return GuitarLowerFretCaptionTop + boardGrowth(strings);
}

int stringCaptionHeight(int strings)
{
    return GuitarStringCaptionHeight + boardGrowth(strings);
}

std::string stringNumberCaption(int strings, BoardOrientation orientation)
{
    std::string caption;
    for (int row = 0; row < strings; ++row) {
        if (!caption.empty())
            caption += ' ';
        caption += std::to_string(orientation == BoardOrientation::Normal ? row + 1 : strings - row);
    }
    return caption;
}

int cellNote(const Instrument &instrument, int string, int fret)
{
    return instrument.note(string, fret) % 12;
}

std::string fretNumberCaption()
{
    // The gaps shrink towards the body as the frets do.
    static constexpr std::array<int, 17> Gaps{9, 14, 13, 13, 11, 11, 10, 10, 8, 7, 6, 6, 4, 5, 3, 4, 3};
    std::string caption = "0";
    for (std::size_t i = 0; i < Gaps.size(); ++i) {
        caption.append(static_cast<std::size_t>(Gaps[i]), ' ');
        caption += std::to_string(i + 1);
    }
    return caption;
}

} // namespace strunova
