#pragma once

// The one chord generator for every fretted instrument: the search over
// the shapes a hand can hold, the playability model, and the choice of the
// variants a chord book lists. What differs between instruments (strings
// and open notes, frets, reach, mute rules, the book shapes) is data in an
// InstrumentRules; the standard guitar is one such value.

#include "chordgen/book_shapes.h"
#include "chordgen/instrument_voicings.h"

#include <functional>
#include <vector>

namespace strunova::theory {

// A shape a chord book of the instrument prints, as the generator lists it.
struct BookVoicing {
    WideShape shape{};
    WideFingers fingers{};
    BookTier tier = BookTier::Open;
    bool bassLeftOut = false; // a short form cut from the full shape before it
};

struct InstrumentRules {
    Instrument instrument;
    int strings = 0;
    std::array<int, MaxStrings> openMidi{}; // index 0 = string 1
    int lowestOpen = 0;                     // the lowest open note: a bass is measured from it
    // The most muted strings a chord may hold between sounding strings.
    int maxInnerMutes = 0;
    // A re-entrant tuning: the chord's bass need only sound, and every
    // string is strummed, so a muted outer string is as hard as an inner one.
    bool bassFree = false;
    // The thumb alternates the bass: the fifth may lie under the root on
    // the next string (the seven-string guitar's G with every string open).
    bool alternatingBass = false;
    double mutedBassSide = 0;   // per muted string on the bass side
    double mutedTrebleSide = 0; // per muted string on the treble side
    double mutedTrebleSideOfPowerChord = 0;
    double perSemitoneOfBass = 0; // a chord sounds fuller the lower its bass
    // Effort of a stretch of 0..4 frets near the nut and higher up the neck,
    // where frets are narrower; a hand spans instrument.reach at most.
    std::array<double, 5> stretchNearNut{};
    std::array<double, 5> stretchUpTheNeck{};
    // A shape at the nut keeps its fingers up to this fret.
    int highestOpenFret = 0;
    // Where no book shape voices a chord and no shape at the nut is about as
    // easy, a barre shape nearly as easy as the easiest leads: the movable
    // form guitar books teach in standard tuning. Other tunings and
    // instruments lead with the easiest shape.
    bool barreLeads = false;
    // A guitar tuned every string alike this many semitones from standard
    // plays the standard guitar's shapes, scored as the standard guitar
    // scores them, for the chord this much lower.
    int semitonesFromStandard = 0;
    // The shapes the instrument's chord books print for a chord, in book
    // order, the one printed first with BookTier::First.
    std::function<std::vector<BookVoicing>(const ChordId &)> books;
};

// The rules of the standard guitar, the instrument of the chord base.
const InstrumentRules &guitarRules();
// The rules an instrument is played by: a guitar tuned every string alike a
// few semitones from standard takes the standard guitar's, moved.
InstrumentRules rulesOf(const Instrument &instrument);

// Power chords: two tones, played on the thick strings.
bool isPowerChord(const ChordId &chord);
// The chord whose shapes the instrument plays for the chord: itself, or on
// a guitar tuned away from standard the chord the standard shapes sound as.
ChordId standardChord(const InstrumentRules &rules, const ChordId &chord);
// The rules those shapes are found and scored by: the instrument's own, or
// the standard guitar's for a guitar tuned away from standard.
const InstrumentRules &shapesFrom(const InstrumentRules &rules);

// Shape measures on the instrument's strings.
int soundingCount(const InstrumentRules &rules, const WideShape &shape);
NoteSet soundingNotes(const InstrumentRules &rules, const WideShape &shape);
int lowestMidi(const InstrumentRules &rules, const WideShape &shape); // -1 when nothing sounds
int innerMutes(const InstrumentRules &rules, const WideShape &shape);
// Muted strings inside the chord other than the one right above a fretted
// bass note, which the bass finger damps by leaning onto it.
int hardInnerMutes(const InstrumentRules &rules, const WideShape &shape);
// The fifth of the chord lowest with the root on the next string up, where
// the thumb alternates the bass.
bool fifthUnderRoot(const InstrumentRules &rules, const WideShape &shape, int root);

// A shape a chord book draws at the nut: an open string rings, no finger
// past the third fret, string 1 sounds, every inner mute damped.
bool isOpenPosition(const InstrumentRules &rules, const WideShape &shape);
// A shape a player keeps beside the book shapes: four strings or more (all
// of a smaller instrument's, two for a power chord), every inner mute
// damped, no open string ringing with the hand five frets or more up.
bool isCleanShape(const InstrumentRules &rules, const ChordId &chord, const WideShape &shape);
// One finger across four strings or more.
bool isBarreShape(const WideFingers &fingers);

// The first rule the shape breaks as a voicing of the chord, or empty.
std::string voicingProblem(const InstrumentRules &rules, const ChordId &chord, const WideShape &shape);
// Playing effort of the shape held with a fingering of the given effort.
double playabilityCost(const InstrumentRules &rules, const ChordId &chord, const WideShape &shape, double fingeringCost);

// Every voicing of the chord the rules allow and a hand holds, easiest first.
std::vector<InstrumentVoicing> searchVoicings(const InstrumentRules &rules, const ChordId &chord);
// The listed variants from the chord's voicings (easiest first); see
// pickVariants() in voicing_generator.h for the order.
std::vector<InstrumentVoicing> pickVariants(const InstrumentRules &rules, const ChordId &chord,
                                            const std::vector<InstrumentVoicing> &voicings);
// The chord's variants on the instrument, variant 1 first.
std::vector<InstrumentVoicing> variantsOf(const InstrumentRules &rules, const ChordId &chord);

} // namespace strunova::theory
