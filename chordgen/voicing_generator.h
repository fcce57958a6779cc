#pragma once

// Finds every way to play every selectable chord on the six strings, rates
// how easy each is, and picks the variants the chord base lists.

#include "chordgen/chord_theory.h"
#include "chordgen/fingering.h"

#include <vector>

namespace strunova::theory {

inline constexpr int MaxVariants = 8;

struct Voicing {
    Shape shape{};
    Fingers fingers{};
    double cost = 0;  // playing effort; lower is easier
    int position = 0; // lowest fretted fret, 0 when only open strings sound
};

struct ChordVoicings {
    ChordId chord;
    std::vector<Voicing> variants; // variant 1 first
};

// Muted strings inside the chord other than the one right above a fretted
// bass note, which the bass finger damps by leaning onto it.
int hardInnerMutes(const Shape &shape);

// True for a shape a chord book draws at the nut: an open string rings, no
// finger goes past the third fret, the high E string sounds and every
// muted string inside the chord is damped by a neighbouring finger.
bool isOpenPosition(const Shape &shape);

// True for a shape a player keeps beside the book shapes: four strings or
// more (two for a power chord), every muted string inside the chord damped
// by a neighbouring finger, and no open string ringing while the hand sits
// five frets or more up the neck.
bool isCleanShape(const ChordId &chord, const Shape &shape);

// True for a movable barre shape: one finger lies across four strings or more.
bool isBarreShape(const Fingers &fingers);

// Playing effort of a shape held with the fingering, as a voicing of the
// chord: the fingering, the stretch and how high up the neck it sits,
// muted strings (worse inside the chord and on the thin side), open strings
// ringing far from the hand, a missing fifth, a doubled foreign bass note.
double playabilityCost(const ChordId &chord, const Shape &shape, const Fingering &fingering);

// Every voicing of every chord the rules allow, grouped per chord in the
// order of selectableChords(), each group sorted easiest first.
std::vector<ChordVoicings> allVoicings();

// The voicings of one chord, exactly as allVoicings() lists them for a chord
// it holds, easiest first; for any chord, the window's or not (a slash over
// a kind that takes no bass, Dsus2/F#). Only the frets that sound a tone
// the chord allows are tried, so one chord takes a millisecond or so.
std::vector<Voicing> chordVoicings(const ChordId &chord);

// Picks the listed variants from a chord's voicings (easiest first). The
// chord's book shapes lead, in book order and with the fingers books print
// (see book_shapes.h): the shape books print first, the other open shapes,
// then the movable shapes up the neck; a chord over another bass note leads
// with its book shape over that bass. Then the easiest clean shapes (see
// isCleanShape), two per hand position at most, leaving out voicings far
// harder than variant 1, then clean shapes a little harder, and only then
// the easiest other shape of each position no variant holds yet, up to
// eight in all. No variant is another with strings added; one with strings
// left out only as a book's short form right after its full shape. A shape
// twelve frets from a listed one fills a place only when nothing else does.
// A chord no book shape voices
// leads with the easiest open-position voicing when it is nearly as easy
// as the easiest of all (never for power chords), else the easiest fair
// barre shape, else the easiest.
std::vector<Voicing> pickVariants(const ChordId &chord, const std::vector<Voicing> &voicings);

// The whole base: every selectable chord with its variants, in base order.
std::vector<ChordVoicings> generateVariants();

} // namespace strunova::theory
