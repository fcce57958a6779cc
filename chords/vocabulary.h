#pragma once

// The words every part of the program shares about the guitar and its
// chords: strings and frets, standard tuning, the twelve note names and the
// thirteen chord kinds. Every table elsewhere (chord records, chord theory,
// the window's lists, the MIDI player, the board layout) derives from these.

#include <array>
#include <string_view>

namespace strunova::vocabulary {

inline constexpr int NoteCount = 12;
inline constexpr int StringCount = 6;   // string 1 is the high E
inline constexpr int FretCount = 16;    // frets 0 (open) to 15
inline constexpr int HighestFret = FretCount - 1;

// MIDI note of each open string in standard tuning, string 1 first:
// E4 B3 G3 D3 A2 E2.
inline constexpr std::array<int, StringCount> OpenStringMidi{64, 59, 55, 50, 45, 40};

// The notes in the order of note indexes, written with sharps: the items of
// the root and bass lists.
inline constexpr std::array<std::string_view, NoteCount> NoteNames{"C",  "C#", "D",  "D#", "E",  "F",
                                                                   "F#", "G",  "G#", "A",  "A#", "B"};

struct ChordKind {
    std::string_view text;     // as written in the base and the kind list, UTF-8
    std::array<int, 4> tones;  // semitones above the root; toneCount of them count
    int toneCount;
    bool takesBass;            // may be played over a bass note other than its root
};

// The kinds in the order of the kind list. The major kind is written with
// the Cyrillic capital Em, never the Latin M.
inline constexpr std::array<ChordKind, 13> ChordKinds{{
    {"\u041C", {0, 4, 7}, 3, true},
    {"7", {0, 4, 7, 10}, 4, true},
    {"6", {0, 4, 7, 9}, 4, true},
    {"m", {0, 3, 7}, 3, true},
    {"m7", {0, 3, 7, 10}, 4, true},
    {"m6", {0, 3, 7, 9}, 4, true},
    {"sus2", {0, 2, 7}, 3, false},
    {"sus4", {0, 5, 7}, 3, false},
    {"7sus2", {0, 2, 7, 10}, 4, false},
    {"7sus4", {0, 5, 7, 10}, 4, false},
    {"dim", {0, 3, 6}, 3, false},
    {"aug", {0, 4, 8}, 3, false},
    {"5", {0, 7}, 2, false},
}};
inline constexpr int KindCount = static_cast<int>(ChordKinds.size());

} // namespace strunova::vocabulary
