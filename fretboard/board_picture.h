#pragma once

// The fretboard under the note grid, drawn for any number of strings. The
// resource generator draws the six-string pictures with it at build time;
// the window draws the others when an instrument asks for them.

#include "fretboard/board_layout.h"

#include <QImage>

namespace strunova {

// The note labels leave room for their glow: their text starts this far
// right of the label's left edge.
inline constexpr int BoardLabelTextInset = 25;

// A pale maple neck with nickel fret wires, a bone nut, pearl inlays and
// the strings (the wound ones thicker), BoardWidth x boardHeight(strings).
// The string lines lie under the window's hover strips.
QImage drawBoardPicture(int strings, BoardOrientation orientation);

// Left edge of the note label of fret 0..15, in picture coordinates.
int boardPictureLabelLeft(int fret);
// Centre of the wire that closes fret 1..16 (the nut for 0).
int boardPictureFretWireX(int fret);

} // namespace strunova
