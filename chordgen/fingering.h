#pragma once

// Which finger stops which string: the rules a hand imposes and the
// fingering a player picks for a shape.

#include "chordgen/chord_theory.h"
#include "chords/instrument.h"

#include <optional>
#include <string>

namespace strunova::theory {

// Finger per string, index 0 = string 1; 0 where no finger stops the string.
using Fingers = std::array<int, Strings>;

struct Fingering {
    Fingers fingers{};
    double cost = 0; // effort of holding it; lower is easier
};

// The first hand rule the fingering breaks for the shape, or empty:
// every fretted string has a finger 1..4 and other strings none; a finger
// on several strings is a barre at one fret with every string between its
// outer strings fretted at or above it; a lower finger never sits on a
// higher fret than a higher finger.
std::string fingeringProblem(const Shape &shape, const Fingers &fingers);

// How hard the fingering is to hold: fingers used, barres, and the gaps
// between neighbouring fingers that are wider than the fingers spread.
double fingeringCost(const Shape &shape, const Fingers &fingers);

// The easiest fingering for the shape, or nothing when no hand holds it.
// Only the index finger barres freely; the ring and little fingers cover
// three strings at most, the middle finger none. Two fingers on one fret go
// in string order (the lower finger on the thicker string).
std::optional<Fingering> bestFingering(const Shape &shape);

// The same for a shape on any instrument, held in the width of the widest
// (see instrument_voicings.h): the strings past the instrument's own are
// muted and change nothing.
using WideShape = std::array<int, MaxStrings>;
using WideFingers = std::array<int, MaxStrings>;
struct WideFingering {
    WideFingers fingers{};
    double cost = 0;
};
std::string fingeringProblem(const WideShape &shape, const WideFingers &fingers);
double fingeringCost(const WideShape &shape, const WideFingers &fingers);
std::optional<WideFingering> bestFingering(const WideShape &shape);

} // namespace strunova::theory
