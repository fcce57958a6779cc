#pragma once

// Chords on any instrument of the table or a tuning of one's own: every
// way the strings voice a chord, how easy each is, and the variants a chord
// book for that instrument lists. The standard guitar's variants are the
// base's own (the same pass that writes base.zarnik); a guitar tuned a few
// semitones away from standard plays the standard shapes; other tunings get
// the instrument's book shapes (the ukulele's, the seven-string guitar's)
// and then the easiest shapes by the same playability model, with the
// instrument's strings, frets and reach.

#include "chordgen/fingering.h"
#include "chords/fingering.h"
#include "chords/instrument.h"

#include <string>
#include <vector>

namespace strunova::theory {

// A shape on an instrument of up to seven strings: index 0 is string 1;
// the strings past the instrument's own are muted.
struct InstrumentVoicing {
    WideShape shape{};
    WideFingers fingers{};
    double cost = 0;  // playing effort; lower is easier
    int position = 0; // lowest fretted fret, 0 when only open strings sound
    bool fromBook = false; // a shape the instrument's chord books print
};

// A shape with every string muted.
WideShape mutedShape();
// The shape of a typed fingering, and back.
WideShape wideShape(const strunova::Fingering &fingering);
strunova::Fingering toFingering(const Instrument &instrument, const InstrumentVoicing &voicing);
// "X 0 2 2 1 0", the first written string first, as chord books print it.
QString tablatureOf(const Instrument &instrument, const WideShape &shape);
// The fingers in the same order: "X 0 2 3 1 0" with 0 for open strings.
QString fingersOf(const Instrument &instrument, const WideShape &shape, const WideFingers &fingers);

// The most muted strings a chord may hold between sounding strings: none
// on four or five strings, one on a guitar, two on the seven-string, where
// the thumb plays the bass and the fingers pluck the thin strings.
int maxInnerMutes(const Instrument &instrument);

// Whether the thumb alternates the bass between the root and the fifth on
// the string below it, as on the seven-string guitar: its G major is every
// string open, the open D under the G.
bool alternatesBass(const Instrument &instrument);

// The first rule the shape breaks as a voicing of the chord on the
// instrument, or empty: frets in range, enough sounding strings, a stretch
// within the instrument's reach, few enough muted strings inside, only the
// chord's tones and the named bass, every required tone, the bass note
// lowest (on a re-entrant tuning it must only sound; where the bass
// alternates, the chord's fifth may lie under the root on the next string),
// no open string a semitone above the bass.
std::string voicingProblem(const Instrument &instrument, const ChordId &chord, const WideShape &shape);

// Every voicing of the chord on the instrument that the rules allow and a
// hand can hold, easiest first.
std::vector<InstrumentVoicing> instrumentVoicings(const Instrument &instrument, const ChordId &chord);

// The variants a chord book for the instrument lists, variant 1 first, at
// most eight.
std::vector<InstrumentVoicing> instrumentVariants(const Instrument &instrument, const ChordId &chord);

// The shapes the instrument's chord books print for the chord, in book
// order, with the fingers they print; those the rules refuse are left out.
std::vector<InstrumentVoicing> instrumentBookShapes(const Instrument &instrument, const ChordId &chord);

// Every reading of the shape as a chord, the most usual first, as
// chordReadings() reads a guitar shape. On a re-entrant tuning a chord's
// root may sound above another tone and still be its bass.
std::vector<ChordId> instrumentChordReadings(const Instrument &instrument, const WideShape &shape);

} // namespace strunova::theory
