#pragma once

// The shapes a chord book prints: the open-position shapes of each kind and
// the movable shapes (the E-, A-, C-, G- and D-shapes) slid up the neck as
// barres, and for a chord with another bass note the chord's own book shape
// with that bass note on a lower string.

#include "chordgen/chord_theory.h"
#include "chordgen/fingering.h"

#include <vector>

namespace strunova::theory {

// How standard a book shape is; lower comes first in the base.
enum class BookTier {
    First,     // what a chord book prints first for the chord
    Open,      // another shape at the nut that books print
    Barre,     // an E- or A-shape barre up the neck
    Movable,   // a C-, G- or D-shape, or a partial barre, up the neck
    SlashBass, // a book shape of the chord with the named bass added
};

struct BookShape {
    Shape shape{};
    Fingers fingers{}; // the fingering books print for the shape
    BookTier tier = BookTier::Open;
    // A short form books teach with the root's string left out, so that
    // another chord tone sounds lowest (the small Bm X X 4 4 3 2). It is
    // listed only after the full shape it is cut from.
    bool bassLeftOut = false;
};

// Every book shape of the chord that the voicing rules allow and a hand can
// hold, the one a book prints first at the front (when the chord has such a
// shape), then in the order the base lists them. Empty for a chord no book
// shape voices.
std::vector<BookShape> bookShapes(const ChordId &chord);

// The tier's name as the rank listing prints it.
const char *bookTierName(BookTier tier);

} // namespace strunova::theory
