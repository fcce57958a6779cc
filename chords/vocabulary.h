#pragma once

// The words every part of the program shares about the guitar and its
// chords: strings and frets, standard tuning, the twelve note names and the
// chord kinds. Every table elsewhere (chord records, chord theory, the
// window's lists, the song reader, the MIDI player, the board layout)
// derives from these.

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

// One chord kind: everything the program knows about it apart from its
// book shapes (chordgen/book_shapes.cpp).
struct ChordKind {
    // As written in the base, the kind list and chord names, UTF-8. It never
    // starts with "#" or "b" (it would read as part of the root) and a "/"
    // in it is followed by a digit, never a note letter, so that a name
    // joined as root + kind + "/" + bass reads back one way only.
    std::string_view text;
    // The tones as degrees above the root, blank-separated: "1 b3 5 b7".
    // A degree in parentheses may be left out of a voicing: the fifth of a
    // chord of four tones or more, the ninth of a thirteenth.
    std::string_view formula;
    bool takesBass;    // may be played over a bass note other than its root
    int rarity;        // how rarely songs use it, 0 for the commonest
    // Other ways songs write it after the root, separated by "|" (an empty
    // part, as in "|maj", is the bare root); the text itself always counts.
    std::string_view spellings;
};

// The kinds in the order of the kind list; a stored base names kinds by
// text, and the first thirteen keep their places. The major kind is written
// with the Cyrillic capital Em, never the Latin M.
inline constexpr std::array<ChordKind, 35> ChordKinds{{
    {"\u041C", "1 3 5", true, 0, "|maj|M"},
    {"7", "1 3 (5) b7", true, 1, "dom7"},
    {"6", "1 3 (5) 6", true, 2, "maj6|M6"},
    {"m", "1 b3 5", true, 0, "min|mi|-"},
    {"m7", "1 b3 (5) b7", true, 1, "min7|mi7|-7"},
    {"m6", "1 b3 (5) 6", true, 3, "min6|mi6|-6"},
    {"sus2", "1 2 5", false, 2, "2"},
    {"sus4", "1 4 5", false, 2, "sus|4"},
    {"7sus2", "1 2 (5) b7", false, 4, ""},
    {"7sus4", "1 4 (5) b7", false, 3, "7sus|4/7"},
    {"dim", "1 b3 b5", false, 3, "o|\u00B0|mb5"},
    {"aug", "1 3 #5", false, 3, "+|+5"},
    {"5", "1 5", false, 1, ""},
    {"maj7", "1 3 (5) 7", false, 1, "M7|\u0394|\u03947|ma7|Maj7|j7"},
    {"9", "1 3 (5) b7 9", false, 2, "dom9"},
    {"add9", "1 3 (5) 9", false, 2, "add2|(add9)"},
    {"m9", "1 b3 (5) b7 9", false, 3, "min9|mi9|-9"},
    {"maj9", "1 3 (5) 7 9", false, 3, "M9|\u03949|ma9|Maj9"},
    {"6/9", "1 3 (5) 6 9", false, 3, "69|6add9|6(9)"},
    {"m7b5", "1 b3 b5 b7", false, 2, "m7-5|m7(b5)|\u00F8|\u00F87|min7b5|-7b5"},
    {"dim7", "1 b3 b5 bb7", false, 2, "o7|\u00B07"},
    {"m(maj7)", "1 b3 (5) 7", false, 4, "mM7|mmaj7|mMaj7|m/maj7|mi(ma7)|-maj7|min(maj7)"},
    {"7#5", "1 3 #5 b7", false, 3, "7+5|aug7|+7|7(#5)|7+"},
    {"7b9", "1 3 (5) b7 b9", false, 4, "7-9|7(b9)"},
    {"7#9", "1 3 (5) b7 #9", false, 3, "7+9|7(#9)"},
    {"13", "1 3 (5) b7 (9) 13", false, 3, "dom13|7(13)"},
    // Guitarists leave the third out of an eleventh chord: against the
    // eleventh it would rub.
    {"11", "1 (3) (5) b7 9 11", false, 5, "dom11|7(11)"},
    {"m11", "1 b3 (5) b7 (9) 11", false, 5, "min11|mi11|-11"},
    {"add11", "1 3 (5) 11", false, 4, "add4|(add11)|(add4)"},
    {"m(add9)", "1 b3 (5) 9", false, 3, "madd9|m(9)|madd2|min(add9)|mi(add9)|-add9|m(add2)"},
    {"7b5", "1 3 b5 b7", false, 5, "7-5|7(b5)"},
    {"9sus4", "1 4 (5) b7 9", false, 5, "9sus|9(sus4)|sus9"},
    {"maj7#11", "1 3 (5) 7 #11", false, 6, "maj7(#11)|M7#11|\u0394#11|maj7+11|\u03947#11"},
    {"7#11", "1 3 (5) b7 #11", false, 6, "7(#11)|7+11"},
    {"9#5", "1 3 #5 b7 9", false, 6, "9+5|9(#5)|aug9|+9"},
}};
inline constexpr int KindCount = static_cast<int>(ChordKinds.size());

} // namespace strunova::vocabulary
