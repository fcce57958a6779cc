// The six-string fretboard pictures of the bundle, "gref1" and "gref2". The
// drawing itself is the window's own (fretboard/board_picture), so that the
// boards it draws for other instruments match these.
#include "tools/resgen/pictures.h"

#include "fretboard/board_picture.h"

namespace strunova::pictures {

namespace {

BoardOrientation orientationOf(BoardSide side)
{
    return side == BoardSide::Normal ? BoardOrientation::Normal : BoardOrientation::Turned;
}

} // namespace

int boardStringY(BoardSide side, int string)
{
    return boardStringLine(StringCount, orientationOf(side), string);
}

int boardLabelLeft(int fret) { return boardPictureLabelLeft(fret); }

int boardFretWireX(int fret) { return boardPictureFretWireX(fret); }

QImage drawFretboard(BoardSide side)
{
    return drawBoardPicture(StringCount, orientationOf(side));
}

} // namespace strunova::pictures
