#pragma once

// Music theory behind the chord base, free of any toolkit: the chord kinds
// with their tones, the selectable chords, standard tuning and the shape of
// a fingering on the six strings.

#include "chords/chord_id.h"
#include "chords/vocabulary.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace strunova::theory {

inline constexpr int NoteCount = vocabulary::NoteCount;
inline constexpr int Strings = vocabulary::StringCount;
inline constexpr int HighestFret = vocabulary::HighestFret;
inline constexpr int MaxStretch = 3; // highest fretted fret minus lowest fretted fret
inline constexpr int Muted = -1;

using vocabulary::OpenStringMidi;

// Pitch classes as a 12-bit set: bit n is note n (0 = C ... 11 = B).
using NoteSet = std::uint16_t;
inline constexpr NoteSet noteBit(int note) { return static_cast<NoteSet>(1u << note); }

struct KindInfo {
    const char *text;              // as written in the base, UTF-8
    std::vector<int> intervals;    // semitones above the root, 0..11, in formula order
    std::vector<int> optional;     // the intervals a voicing may leave out
    bool takesBass;                // may carry a bass note other than the root
    int rarity;                    // how rarely songs use the kind, 0 for the commonest
};

// The kinds of the vocabulary in the order of the kind list, their tones
// read from the vocabulary's formulas.
const std::vector<KindInfo> &kinds();
int kindCount();

// One chord: root and bass are note indices, kind an index into kinds().
using ChordId = strunova::ChordId;

// Every chord the window can select, in the order the base lists them:
// first every chord with its root in the bass (root, then kind), then the
// chords with another bass note. A tablature search finds the first line
// with the typed tablature, so plain chords win over their slash twins.
std::vector<ChordId> selectableChords();

NoteSet chordTones(int root, int kind);
// The tones a voicing may not leave out: all of them but the kind's
// optional ones (a fifth beside a seventh or sixth, the ninth of a 13).
NoteSet requiredTones(int root, int kind);
// The tones a voicing may sound: the chord tones plus the bass note.
NoteSet allowedTones(const ChordId &chord);

// Frets per string, index 0 = string 1; Muted for a string that is not played.
using Shape = std::array<int, Strings>;

int midiNote(int string, int fret); // string 1..6
inline int pitchClass(int midi) { return midi % NoteCount; }
int soundingCount(const Shape &shape);
NoteSet soundingNotes(const Shape &shape);
// Pitch class of the lowest sounding note; -1 when nothing sounds.
int lowestNote(const Shape &shape);
// The lowest and the highest fretted fret, 0 when no string is fretted; of
// a shape of any width (strings past an instrument's own are muted).
template <size_t N>
int lowestFretted(const std::array<int, N> &shape)
{
    int lowest = 0;
    for (int fret : shape)
        if (fret > 0 && (lowest == 0 || fret < lowest))
            lowest = fret;
    return lowest;
}
template <size_t N>
int highestFretted(const std::array<int, N> &shape)
{
    int highest = 0;
    for (int fret : shape)
        highest = fret > highest ? fret : highest;
    return highest;
}

// True when part is whole with one string or more left out: every string
// that sounds in part sounds in whole at the same fret.
template <size_t N>
bool withStringsLeftOut(const std::array<int, N> &part, const std::array<int, N> &whole)
{
    if (part == whole)
        return false;
    for (size_t s = 0; s < N; ++s)
        if (part[s] != Muted && part[s] != whole[s])
            return false;
    return true;
}

// True when higher is lower moved twelve frets up the neck: the same
// strings sound, each twelve frets higher (an open string at the twelfth).
bool twelveFretsApart(const Shape &lower, const Shape &higher);

// The outermost sounding strings (0-based indexes, first <= last); inner
// mutes are the muted strings between them.
struct SoundingSpan {
    int first = 0;
    int last = 0;
};

// Does the shape voice the chord: only allowed tones, every required tone,
// the bass note lowest, no open string ringing a semitone above it, enough
// sounding strings, frets in range and a stretch a hand can reach. Returns
// the first rule broken, or empty.
std::string voicingProblem(const ChordId &chord, const Shape &shape);

// Every reading of the shape's notes as a chord of one of the kinds over the
// shape's lowest note: the notes are the chord's tones (less optional ones)
// plus perhaps that bass note. The most usual reading comes first: a chord
// whose every tone sounds with its root in the bass before any other, then
// common kinds before rare ones, the root in the bass before an inversion,
// an inversion before a foreign bass note. Readings of
// kinds that take no other bass note are listed too (the window cannot
// select those), except power chords, which are named over their root only.
// Empty when fewer than two strings sound.
std::vector<ChordId> chordReadings(const Shape &shape);

// The readings of sounding notes (soundingCount strings) by the rules of
// chordReadings(), where bassOfRoot[root] is the bass a reading over that
// root has: the lowest note on a guitar, the root itself where an
// instrument lets the root sound above another tone. The bass must sound.
std::vector<ChordId> readingsOf(NoteSet sounding, int soundingCount, const std::array<int, NoteCount> &bassOfRoot);

// "C", "C#", ... for messages.
const char *sharpName(int note);

} // namespace strunova::theory
