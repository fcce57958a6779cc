// The generated base against the shapes guitar chord books print: the open
// shapes of every kind, the E- and A-shape barres of every root, common
// chords over another bass note, and which of them books print first.
#include "generated_base.h"

#include "chords/chord_record.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace strunova;

namespace {

// Pitch classes in semitones above C. They are compared with the base's root and bass through
// toInt().
constexpr int C = 0, Cs = 1, D = 2, Ds = 3, E = 4, F = 5, Fs = 6, G = 7, Gs = 8, A = 9, As = 10, B = 11;
// The base names the major kind with this one Cyrillic capital, not Latin "M". Every major entry
// below uses it.
const char *const Major = "\u041C";

struct BookShape {
    const char *name;
    // A pitch class from the constants above, 0 to 11.
    int root;
    // The kind exactly as the base spells it, compared as UTF-8.
    const char *kind;
    // Equal to root for a plain chord; a slash chord gives its other bass note.
    int bass;
    const char *tab;     // string 6 first, as players write it
    const char *fingers; // string 6 first, "X" or "0" where no finger stops; nullptr: not checked
    bool first;          // books print it first
};

// Open shapes as chord books print them, with their fingers.
const BookShape openShapes[]{
    {"C", C, Major, C, "X 3 2 0 1 0", "X 3 2 0 1 0", true},
    {"A", A, Major, A, "X 0 2 2 2 0", "X 0 1 2 3 0", true},
    {"G", G, Major, G, "3 2 0 0 0 3", "2 1 0 0 0 3", true},
    {"G with D on the B string", G, Major, G, "3 2 0 0 3 3", "2 1 0 0 3 4", false},
    {"E", E, Major, E, "0 2 2 1 0 0", "0 2 3 1 0 0", true},
    {"D", D, Major, D, "X X 0 2 3 2", "X X 0 1 3 2", true},
    {"Am", A, "m", A, "X 0 2 2 1 0", "X 0 2 3 1 0", true},
    {"Em", E, "m", E, "0 2 2 0 0 0", "0 1 2 0 0 0", true},
    {"Dm", D, "m", D, "X X 0 2 3 1", "X X 0 2 3 1", true},
    {"C7", C, "7", C, "X 3 2 3 1 0", "X 3 2 4 1 0", true},
    {"A7", A, "7", A, "X 0 2 0 2 0", "X 0 1 0 2 0", true},
    {"A7 with G on the high E string", A, "7", A, "X 0 2 2 2 3", "X 0 1 2 3 4", false},
    {"G7", G, "7", G, "3 2 0 0 0 1", "3 2 0 0 0 1", true},
    {"E7", E, "7", E, "0 2 0 1 0 0", "0 2 0 1 0 0", true},
    {"E7 with D on the B string", E, "7", E, "0 2 2 1 3 0", "0 2 3 1 4 0", false},
    {"D7", D, "7", D, "X X 0 2 1 2", "X X 0 2 1 3", true},
    {"B7", B, "7", B, "X 2 1 2 0 2", "X 2 1 3 0 4", true},
    {"Am7", A, "m7", A, "X 0 2 0 1 0", "X 0 2 0 1 0", true},
    {"Em7", E, "m7", E, "0 2 0 0 0 0", "0 1 0 0 0 0", true},
    {"Em7 with D on the B string", E, "m7", E, "0 2 2 0 3 0", "0 1 2 0 3 0", false},
    {"Dm7", D, "m7", D, "X X 0 2 1 1", "X X 0 2 1 1", true},
    {"Bm7", B, "m7", B, "X 2 0 2 0 2", "X 1 0 2 0 3", true},
    {"C6", C, "6", C, "X 3 2 2 1 0", "X 4 2 3 1 0", true},
    {"A6", A, "6", A, "X 0 2 2 2 2", "X 0 1 1 1 1", true},
    {"G6", G, "6", G, "3 2 0 0 0 0", "2 1 0 0 0 0", true},
    {"E6", E, "6", E, "0 2 2 1 2 0", "0 2 3 1 4 0", true},
    {"D6", D, "6", D, "X X 0 2 0 2", "X X 0 2 0 3", true},
    {"Am6", A, "m6", A, "X 0 2 2 1 2", "X 0 2 3 1 4", true},
    {"Em6", E, "m6", E, "0 2 2 0 2 0", "0 2 3 0 4 0", true},
    {"Dm6", D, "m6", D, "X X 0 2 0 1", "X X 0 2 0 1", true},
    {"Asus2", A, "sus2", A, "X 0 2 2 0 0", "X 0 1 2 0 0", true},
    {"Dsus2", D, "sus2", D, "X X 0 2 3 0", "X X 0 1 3 0", true},
    {"Esus2", E, "sus2", E, "0 2 4 4 0 0", "0 1 3 4 0 0", true},
    {"Csus2", C, "sus2", C, "X 3 0 0 1 3", "X 3 0 0 1 4", true},
    {"Gsus2", G, "sus2", G, "3 0 0 0 3 3", "2 0 0 0 3 4", true},
    {"Asus4", A, "sus4", A, "X 0 2 2 3 0", "X 0 1 2 3 0", true},
    {"Esus4", E, "sus4", E, "0 2 2 2 0 0", "0 2 3 4 0 0", true},
    {"Dsus4", D, "sus4", D, "X X 0 2 3 3", "X X 0 1 3 4", true},
    {"Csus4", C, "sus4", C, "X 3 3 0 1 1", "X 3 4 0 1 1", true},
    {"Gsus4", G, "sus4", G, "3 3 0 0 1 3", "2 3 0 0 1 4", true},
    {"A7sus2", A, "7sus2", A, "X 0 2 0 0 0", "X 0 2 0 0 0", true},
    {"D7sus2", D, "7sus2", D, "X X 0 2 1 0", "X X 0 2 1 0", true},
    {"A7sus4", A, "7sus4", A, "X 0 2 0 3 0", "X 0 2 0 3 0", true},
    {"E7sus4", E, "7sus4", E, "0 2 0 2 0 0", "0 2 0 3 0 0", true},
    {"D7sus4", D, "7sus4", D, "X X 0 2 1 3", "X X 0 2 1 3", true},
    {"G7sus4", G, "7sus4", G, "3 3 0 0 1 1", "3 4 0 0 1 1", true},
    {"Adim", A, "dim", A, "X 0 1 2 1 X", "X 0 1 3 2 X", true},
    {"Ddim", D, "dim", D, "X X 0 1 3 1", "X X 0 1 3 2", true},
    {"Edim", E, "dim", E, "0 1 2 0 X X", "0 1 2 0 X X", true},
    {"Caug", C, "aug", C, "X 3 2 1 1 0", "X 3 2 1 1 0", true},
    {"Eaug", E, "aug", E, "0 3 2 1 1 0", "0 3 2 1 1 0", true},
    {"Aaug", A, "aug", A, "X 0 3 2 2 1", "X 0 4 2 3 1", true},
    {"Daug", D, "aug", D, "X X 0 3 3 2", "X X 0 2 3 1", true},
    {"Gaug", G, "aug", G, "3 2 1 0 0 3", "3 2 1 0 0 4", true},
    {"E5", E, "5", E, "0 2 2 X X X", nullptr, true},
    {"A5", A, "5", A, "X 0 2 2 X X", nullptr, true},
    {"D5", D, "5", D, "X X 0 2 3 X", nullptr, true},
};

// Movable shapes that books print first where a key has no open shape.
const BookShape movableShapes[]{
    {"G5", G, "5", G, "3 5 5 X X X", nullptr, true},
    {"C5", C, "5", C, "X 3 5 5 X X", nullptr, true},
    {"Bdim", B, "dim", B, "X 2 3 4 3 X", nullptr, true},
    {"Cdim", C, "dim", C, "X 3 4 5 4 X", nullptr, true},
    {"Fsus4", F, "sus4", F, "1 3 3 3 1 1", nullptr, true},
    {"Bsus4", B, "sus4", B, "X 2 4 4 5 2", nullptr, true},
    {"F6", F, "6", F, "1 3 3 2 3 1", nullptr, true},
    {"Fm6", F, "m6", F, "1 3 3 1 3 1", nullptr, true},
    {"Faug", F, "aug", F, "X X 3 2 2 1", nullptr, true},
    // Kinds with only an A-shape barre take a lower D-shape over a barre
    // high up the neck.
    {"G#sus2", Gs, "sus2", Gs, "X X 6 8 9 6", nullptr, true},
    {"G7sus2", G, "7sus2", G, "X X 5 7 6 5", nullptr, true},
    {"C#sus2", Cs, "sus2", Cs, "X 4 6 6 4 4", nullptr, true},
    {"C as a D-shape", C, Major, C, "X X 10 12 13 12", nullptr, false},
    {"D as a C-shape", D, Major, D, "X 5 4 2 3 2", nullptr, false},
};

// Shapes every chord book prints that a ranking by effort alone would miss,
// and the shapes books print first where the easiest barre looks odd.
const BookShape commonShapes[]{
    {"E7 with D on the B string", E, "7", E, "0 2 0 1 3 0", "0 2 0 1 3 0", false},
    {"Em7 with D on the B string", E, "m7", E, "0 2 0 0 3 0", "0 2 0 0 3 0", false},
    {"Am7 with G on the high E string", A, "m7", A, "X 0 2 2 1 3", "X 0 2 3 1 4", false},
    {"Gm6", G, "m6", G, "3 X 2 3 3 3", nullptr, false},
    {"C7sus4", C, "7sus4", C, "X 3 3 3 1 1", "X 2 3 4 1 1", true},
    {"Ebaug", Ds, "aug", Ds, "X X 1 0 0 3", nullptr, true},
    {"Baug", B, "aug", B, "X 2 1 0 0 3", nullptr, true},
    {"C#aug", Cs, "aug", Cs, "X 4 3 2 2 X", nullptr, true},
    {"Bm6", B, "m6", B, "X 2 0 1 0 2", "X 2 0 1 0 3", true},
    {"Cm6", C, "m6", C, "X 3 1 2 1 3", nullptr, true},
    {"C#m6", Cs, "m6", Cs, "X 4 2 3 2 4", nullptr, true},
};

// The kinds after the first thirteen: open shapes with the fingers books
// print, then the movable shapes books print first in the other keys.
const BookShape newKindShapes[]{
    {"Cmaj7", C, "maj7", C, "X 3 2 0 0 0", "X 3 2 0 0 0", true},
    {"Amaj7", A, "maj7", A, "X 0 2 1 2 0", "X 0 2 1 3 0", true},
    {"Dmaj7", D, "maj7", D, "X X 0 2 2 2", "X X 0 1 2 3", true},
    {"Emaj7", E, "maj7", E, "0 2 1 1 0 0", "0 3 1 2 0 0", true},
    {"Fmaj7", F, "maj7", F, "X X 3 2 1 0", "X X 3 2 1 0", true},
    {"Gmaj7", G, "maj7", G, "3 X 0 0 0 2", "2 X 0 0 0 1", true},
    {"E9", E, "9", E, "0 2 0 1 0 2", "0 2 0 1 0 3", true},
    {"C9", C, "9", C, "X 3 2 3 3 3", "X 2 1 3 3 3", true},
    {"G9", G, "9", G, "3 X 0 2 0 1", "3 X 0 2 0 1", true},
    {"Cadd9", C, "add9", C, "X 3 2 0 3 0", "X 2 1 0 3 0", true},
    {"Gadd9", G, "add9", G, "3 X 0 2 0 3", "2 X 0 1 0 3", true},
    {"Eadd9", E, "add9", E, "0 2 2 1 0 2", "0 2 3 1 0 4", true},
    {"Em9", E, "m9", E, "0 2 0 0 0 2", "0 1 0 0 0 2", true},
    {"Cmaj9", C, "maj9", C, "X 3 2 4 3 0", "X 2 1 4 3 0", true},
    {"C6/9", C, "6/9", C, "X 3 2 2 3 3", "X 2 1 1 3 4", true},
    {"G6/9", G, "6/9", G, "3 X 0 2 0 0", "2 X 0 1 0 0", true},
    {"Am7b5", A, "m7b5", A, "X 0 1 0 1 X", "X 0 1 0 2 X", true},
    {"Em7b5", E, "m7b5", E, "0 1 2 0 3 0", "0 1 2 0 4 0", true},
    {"Dm7b5", D, "m7b5", D, "X X 0 1 1 1", "X X 0 1 1 1", true},
    {"Ddim7", D, "dim7", D, "X X 0 1 0 1", "X X 0 1 0 2", true},
    {"Edim7", E, "dim7", E, "0 1 2 0 2 0", "0 1 2 0 3 0", true},
    {"Adim7", A, "dim7", A, "X 0 1 2 1 2", "X 0 1 3 2 4", true},
    {"Am(maj7)", A, "m(maj7)", A, "X 0 2 1 1 0", "X 0 3 1 2 0", true},
    {"Em(maj7)", E, "m(maj7)", E, "0 2 1 0 0 0", "0 2 1 0 0 0", true},
    {"Dm(maj7)", D, "m(maj7)", D, "X X 0 2 2 1", "X X 0 2 3 1", true},
    {"E7#5", E, "7#5", E, "0 X 0 1 1 0", "0 X 0 1 2 0", true},
    {"G7#5", G, "7#5", G, "3 2 1 0 0 1", "4 3 2 0 0 1", true},
    {"E7b9", E, "7b9", E, "0 X 0 1 0 1", "0 X 0 1 0 2", true},
    {"A7b9", A, "7b9", A, "X 0 2 3 2 3", "X 0 1 3 2 4", true},
    {"E7#9", E, "7#9", E, "0 2 0 1 3 3", "0 2 0 1 3 4", true},
    {"E13", E, "13", E, "0 2 0 1 2 0", "0 2 0 1 3 0", true},
    {"A13", A, "13", A, "X 0 2 0 2 2", "X 0 1 0 2 3", true},

    {"Bm7b5", B, "m7b5", B, "X 2 3 2 3 X", nullptr, true},
    {"Fm7b5", F, "m7b5", F, "1 X 1 1 0 X", nullptr, true},
    {"F#maj7", Fs, "maj7", Fs, "2 X 3 3 2 X", nullptr, true},
    {"Bbmaj7", As, "maj7", As, "X 1 3 2 3 1", nullptr, true},
    {"D9", D, "9", D, "X 5 4 5 5 5", nullptr, true},
    {"F9", F, "9", F, "1 3 1 2 1 3", nullptr, true},
    {"Fadd9", F, "add9", F, "X X 3 2 1 3", nullptr, true},
    {"Fm9", F, "m9", F, "1 3 1 1 1 3", nullptr, true},
    {"Cm9", C, "m9", C, "X 3 1 3 3 X", nullptr, true},
    {"Fmaj9", F, "maj9", F, "1 0 2 0 X X", nullptr, true},
    {"A6/9", A, "6/9", A, "5 X 7 6 7 7", nullptr, true},
    {"C#dim7", Cs, "dim7", Cs, "X 4 5 3 5 X", nullptr, true},
    {"Fdim7", F, "dim7", F, "X X 3 4 3 4", nullptr, true},
    {"G#dim7", Gs, "dim7", Gs, "4 X 3 4 3 X", nullptr, true},
    {"Fm(maj7)", F, "m(maj7)", F, "1 3 2 1 1 1", nullptr, true},
    {"C7#5", C, "7#5", C, "X 3 X 3 5 4", nullptr, true},
    {"F7#5", F, "7#5", F, "1 X 1 2 2 X", nullptr, true},
    {"C7b9", C, "7b9", C, "X 3 2 3 2 X", nullptr, true},
    {"C7#9", C, "7#9", C, "X 3 2 3 4 X", "X 2 1 3 4 X", true},
    {"E7#9 up the neck", E, "7#9", E, "X 7 6 7 8 X", nullptr, false},
    {"F13", F, "13", F, "1 3 1 2 3 1", nullptr, true},
    {"C13", C, "13", C, "X 3 X 3 5 5", nullptr, true},
};

// The kinds songs name beyond the first twenty-six, with the open shapes
// chord books print for them.
const BookShape laterKindShapes[]{
    {"A11", A, "11", A, "X 0 0 0 0 0", nullptr, true},
    {"C11", C, "11", C, "X 3 3 3 3 3", nullptr, true},
    {"Em11", E, "m11", E, "0 0 0 0 0 0", nullptr, true},
    {"Am11", A, "m11", A, "X 0 0 0 1 0", nullptr, true},
    {"Cadd11", C, "add11", C, "X 3 3 0 1 0", "X 2 3 0 1 0", true},
    {"Eadd11", E, "add11", E, "0 0 2 1 0 0", "0 0 2 1 0 0", true},
    {"Em(add9)", E, "m(add9)", E, "0 2 4 0 0 0", "0 1 3 0 0 0", true},
    {"Am(add9)", A, "m(add9)", A, "X 0 2 4 1 0", "X 0 2 4 1 0", true},
    {"C7b5", C, "7b5", C, "X 3 4 3 5 X", nullptr, true},
    {"D7b5", D, "7b5", D, "X X 0 1 1 2", "X X 0 1 1 2", true},
    {"A9sus4", A, "9sus4", A, "X 0 0 0 0 0", nullptr, true},
    {"D9sus4", D, "9sus4", D, "X X 0 0 1 0", "X X 0 0 1 0", true},
    {"Fmaj7#11", F, "maj7#11", F, "X X 3 2 0 0", "X X 3 2 0 0", true},
    {"E7#11", E, "7#11", E, "0 1 0 1 0 0", "0 1 0 2 0 0", true},
    {"C9#5", C, "9#5", C, "X 3 2 3 3 4", "X 2 1 3 3 4", true},
};

// Chords over another bass note: the chord's book shape with the bass added.
const BookShape slashShapes[]{
    {"C/E", C, Major, E, "0 3 2 0 1 0", "0 3 2 0 1 0", true},
    {"C/G", C, Major, G, "3 3 2 0 1 0", nullptr, true},
    {"C/B", C, Major, B, "X 2 2 0 1 0", nullptr, true},
    {"C/A", C, Major, A, "X 0 2 0 1 0", nullptr, true},
    {"C/F", C, Major, F, "1 3 2 0 1 0", nullptr, false},
    {"D/F#", D, Major, Fs, "2 X 0 2 3 2", nullptr, true},
    {"D/A", D, Major, A, "X 0 0 2 3 2", nullptr, true},
    {"D/C", D, Major, C, "X 3 0 2 3 2", nullptr, true},
    {"D/B", D, Major, B, "X 2 0 2 3 2", nullptr, true},
    {"G/B", G, Major, B, "X 2 0 0 0 3", nullptr, true},
    {"G/D", G, Major, D, "X X 0 0 0 3", nullptr, false},
    {"G/F#", G, Major, Fs, "2 2 0 0 0 3", nullptr, false},
    {"G/A", G, Major, A, "X 0 0 0 0 3", nullptr, true},
    {"G/E", G, Major, E, "0 2 0 0 0 3", nullptr, true},
    {"Am/G", A, "m", G, "3 0 2 2 1 0", nullptr, true},
    {"Am/E", A, "m", E, "0 0 2 2 1 0", nullptr, true},
    {"Am/C", A, "m", C, "X 3 2 2 1 0", nullptr, true},
    {"Am/F#", A, "m", Fs, "2 0 2 2 1 0", nullptr, true},
    {"Em/B", E, "m", B, "X 2 2 0 0 0", nullptr, true},
    {"Em/G", E, "m", G, "3 2 2 0 0 0", nullptr, true},
    {"Em/D", E, "m", D, "X X 0 0 0 0", nullptr, false},
    {"Dm/C", D, "m", C, "X 3 0 2 3 1", nullptr, true},
    {"Dm/A", D, "m", A, "X 0 0 2 3 1", nullptr, true},
    {"Dm/F", D, "m", F, "X X 3 2 3 1", nullptr, false},
    {"F/C", F, Major, C, "X 3 3 2 1 1", nullptr, true},
    {"F/A", F, Major, A, "X 0 3 2 1 1", nullptr, true},
    {"F/G", F, Major, G, "3 3 3 2 1 1", nullptr, false},
    {"E/G#", E, Major, Gs, "4 2 2 1 0 0", nullptr, false},
    {"E/B", E, Major, B, "X 2 2 1 0 0", nullptr, true},
    {"A/C#", A, Major, Cs, "X 4 2 2 2 0", nullptr, true},
    {"A/E", A, Major, E, "0 0 2 2 2 0", nullptr, true},
    // The open A would ring a semitone above the G# bass: players damp it.
    {"A/G#", A, Major, Gs, "4 X 2 2 2 0", nullptr, true},
    {"Am/G#", A, "m", Gs, "4 X 2 2 1 0", nullptr, true},
    {"A/G", A, Major, G, "3 0 2 2 2 0", nullptr, true},
    {"Bm/A", B, "m", A, "X 0 4 4 3 2", nullptr, false},
    {"C7/E", C, "7", E, "0 3 2 3 1 0", nullptr, true},
    {"G7/B", G, "7", B, "X 2 0 0 0 1", nullptr, true},
    {"D7/F#", D, "7", Fs, "2 X 0 2 1 2", nullptr, true},
    {"A7/G", A, "7", G, "3 0 2 0 2 0", nullptr, true},
    {"E7/G#", E, "7", Gs, "4 2 0 1 0 0", nullptr, false},
    {"Am7/G", A, "m7", G, "3 0 2 0 1 0", nullptr, true},
    {"Dm7/C", D, "m7", C, "X 3 0 2 1 1", nullptr, true},
    {"Em7/D", E, "m7", D, "X X 0 0 0 0", nullptr, false},
};

// The easier forms books teach before the barre and the low shapes of the
// keys at the bottom of the octave, slid down from the key a shape is
// written in.
const BookShape easyAndLowShapes[]{
    {"small F", F, Major, F, "X X 3 2 1 1", "X X 3 2 1 1", false},
    {"small Bm", B, "m", B, "X X 4 4 3 2", "X X 3 4 2 1", false},
    {"small B", B, Major, B, "X X 4 4 4 2", "X X 3 3 3 1", false},
    {"small Fm", F, "m", F, "X X 3 1 1 1", "X X 3 1 1 1", false},
    {"small F7", F, "7", F, "X X 1 2 1 1", "X X 1 2 1 1", false},
    {"small Fm7", F, "m7", F, "X X 1 1 1 1", "X X 1 1 1 1", false},
    {"Am7 shell on the sixth string", A, "m7", A, "5 X 5 5 5 X", nullptr, false},
    {"Cm7 shell on the fifth string", C, "m7", C, "X 3 5 3 4 X", "X 1 3 1 2 X", false},
    {"C7 shell on the fifth string", C, "7", C, "X 3 5 3 5 X", "X 1 3 1 4 X", false},
    {"Fmaj7 shell on the sixth string", F, "maj7", F, "1 X 2 2 1 X", "1 X 3 4 2 X", false},
    {"G6/9 on the sixth string", G, "6/9", G, "3 2 2 2 3 3", "2 1 1 1 3 4", false},
    {"A#9", As, "9", As, "X 1 0 1 1 1", nullptr, true},
    {"B9", B, "9", B, "X 2 1 2 2 2", nullptr, true},
    {"B7b9", B, "7b9", B, "X 2 1 2 1 X", nullptr, true},
    {"A#7#9", As, "7#9", As, "X 1 0 1 2 X", nullptr, true},
    {"Bdim7", B, "dim7", B, "X 2 3 1 3 X", nullptr, true},
    {"D#m6", Ds, "m6", Ds, "X X 1 3 1 2", nullptr, true},
};

using ChordKey = std::tuple<int, QString, int>;

// The base's lines per chord, by variant number.
const std::map<ChordKey, std::map<int, const TChordRecord *>> &variantsByChord()
{
    // Built once on first use from the generated base, which is itself a static built once. The
    // stored record pointers therefore stay valid for the whole run.
    static const auto table = [] {
        std::map<ChordKey, std::map<int, const TChordRecord *>> chords;
        for (const auto &entry : generatedBase().entries())
            chords[{entry.record.root.toInt(), entry.record.kind, entry.record.bass.toInt()}][entry.record.variantNumber] =
                &entry.record;
        return chords;
    }();
    return table;
}

// Fingers written string 6 first, "X" for none, to field 6 of a base line.
QString fingerField(const char *fingers61)
{
    // Prepending reverses the order. "X 3 2 0 1 0" becomes "010230": string 1 first, one character
    // per string, 'X' as '0'.
    QString field;
    for (const QString &token : QString::fromUtf8(fingers61).split(u' '))
        field.prepend(token == u'X' ? u'0' : token.at(0));
    return field;
}

// Joins "number: tablature" pairs in variant order, e.g. "1: ..., 2: ...", for failure messages.
QString listOf(const std::map<int, const TChordRecord *> &variants)
{
    QStringList tabs;
    for (const auto &[number, record] : variants)
        tabs.append(QStringLiteral("%1: %2").arg(number).arg(record->fingering.tablature()));
    return tabs.join(QStringLiteral(", "));
}

void expectInBase(const BookShape &shape)
{
    SCOPED_TRACE(shape.name);
    // An ASSERT in this helper returns from the helper only, so the calling loop goes on to the
    // next shape.
    const auto chord = variantsByChord().find({shape.root, QString::fromUtf8(shape.kind), shape.bass});
    ASSERT_NE(chord, variantsByChord().end()) << "chord missing";
    const QString tab = QString::fromUtf8(shape.tab);
    const TChordRecord *found = nullptr;
    // The tablature must match exactly; if several variants matched, the last one seen would be
    // kept.
    for (const auto &[number, record] : chord->second)
        if (record->fingering.tablature() == tab)
            found = record;
    ASSERT_NE(found, nullptr) << shape.tab << " is not among " << listOf(chord->second).toStdString();
    // Variants are numbered from 1, so printed first means variant 1.
    if (shape.first) {
        EXPECT_EQ(found->variantNumber, 1) << "variant 1 is " << chord->second.at(1)->fingering.tablature().toStdString();
    }
    if (shape.fingers) {
        // The book's fingers are rewritten into the base's field order before comparing.
        EXPECT_EQ(found->fingers, fingerField(shape.fingers));
    }
}

} // namespace

TEST(BookShapes, OpenShapesOfEveryKindLeadWithTheBooksFingers)
{
    // Each open shape must be present and, when marked first, be variant 1, and its fingers match
    // where given.
    for (const BookShape &shape : openShapes)
        expectInBase(shape);
}

TEST(BookShapes, MovableShapesLeadWhereAKeyHasNoOpenShape)
{
    // These shapes lie up the neck, and most must still be variant 1 in their keys.
    for (const BookShape &shape : movableShapes)
        expectInBase(shape);
}

TEST(BookShapes, CommonShapesAreListedAndOddFirstShapesGiveWay)
{
    // Several entries here are not first. They only need to be present.
    for (const BookShape &shape : commonShapes)
        expectInBase(shape);
}

TEST(BookShapes, NewKindsLeadWithTheirBookShapes)
{
    // Open shapes come first with fingers checked, then movable shapes that lead in keys without
    // an open shape.
    for (const BookShape &shape : newKindShapes)
        expectInBase(shape);
}

TEST(BookShapes, ChordsOverAnotherBassLeadWithTheChordsBookShape)
{
    // Chord and bass form the key, so C/E and plain C are looked up as separate chords.
    for (const BookShape &shape : slashShapes)
        expectInBase(shape);
}

// The E-shape (root on string 6) and A-shape (root on string 5) barres of
// every root; where a key has no open shape the lower of the two comes first.
TEST(BookShapes, EAndABarresOfEveryRoot)
{
    struct KindBarres {
        const char *kind;
        const char *eShape; // at the nut, string 6 first
        const char *aShape;
        // Keys with an open shape only need their barres present; which barre leads is not checked
        // for them.
        std::vector<int> openRoots; // keys with an open shape that books print first
    } kinds[]{
        {Major, "0 2 2 1 0 0", "X 0 2 2 2 0", {C, D, E, G, A}},
        {"m", "0 2 2 0 0 0", "X 0 2 2 1 0", {D, E, A}},
        {"7", "0 2 0 1 0 0", "X 0 2 0 2 0", {C, D, E, G, A, B}},
        {"m7", "0 2 0 0 0 0", "X 0 2 0 1 0", {D, E, A, B}},
    };
    // Adds frets to every number and keeps 'X'. "0 2 2 1 0 0" slid by 1 is "1 3 3 2 1 1", the F
    // barre.
    const auto slid = [](const char *shape, int frets) {
        QStringList tokens;
        for (const QString &token : QString::fromUtf8(shape).split(u' '))
            tokens.append(token == u'X' ? token : QString::number(token.toInt() + frets));
        return tokens.join(u' ').toStdString();
    };
    for (const KindBarres &kind : kinds)
        for (int root = 0; root < 12; ++root) {
            // Frets from E up to the root. For F, (5 - 4 + 12) % 12 = 1, while aFret is (5 - 9 +
            // 12) % 12 = 8.
            const int eFret = (root - E + 12) % 12;
            const int aFret = (root - A + 12) % 12;
            // Open keys skip the first-variant check. Their open shape leads instead, tested
            // elsewhere.
            const bool hasOpen = std::find(kind.openRoots.begin(), kind.openRoots.end(), root) != kind.openRoots.end();
            const std::string eTab = slid(kind.eShape, eFret);
            const std::string aTab = slid(kind.aShape, aFret);
            // The temporary built from name lives to the end of the full call, so its c_str()
            // stays valid inside expectInBase.
            const std::string name = std::string(kind.kind) + " root " + std::to_string(root);
            // Fret 0 is the open shape itself, E for the E-shape and A for the A-shape, which the
            // open table covers.
            if (eFret > 0) {
                // The lower barre leads when there is no open shape. The two frets differ by 5
                // modulo 12, so they never tie. B major: eFret 7, aFret 2, so the A-shape leads.
                expectInBase({(name + " E-shape").c_str(), root, kind.kind, root, eTab.c_str(), nullptr,
                              !hasOpen && eFret < aFret});
            }
            if (aFret > 0) {
                expectInBase({(name + " A-shape").c_str(), root, kind.kind, root, aTab.c_str(), nullptr,
                              !hasOpen && aFret < eFret});
            }
        }
}


// Short forms need only be present. The low keys' shapes, slid down from their usual key, must
// lead.
TEST(BookShapes, EasierFormsAndLowShapesOfEveryKey)
{
    for (const BookShape &shape : easyAndLowShapes)
        expectInBase(shape);
}

// A short form follows right after the full shape it is cut from, and the
// tablature search finds it.
TEST(BookShapes, AShortFormFollowsRightAfterItsFullShape)
{
    const struct {
        const char *name;
        int root;
        const char *kind;
        const char *full;
        const char *shortForm;
    } pairs[]{
        {"F", F, Major, "1 3 3 2 1 1", "X X 3 2 1 1"},
        {"Bm", B, "m", "X 2 4 4 3 2", "X X 4 4 3 2"},
        {"Am7", A, "m7", "5 7 5 5 5 5", "5 X 5 5 5 X"},
    };
    for (const auto &pair : pairs) {
        SCOPED_TRACE(pair.name);
        // at() looks up the plain chord, bass equal to root.
        const auto &variants = variantsByChord().at({pair.root, QString::fromUtf8(pair.kind), pair.root});
        // 0 means not found, since variant numbers start at 1.
        int fullNumber = 0;
        int shortNumber = 0;
        for (const auto &[number, record] : variants) {
            if (record->fingering.tablature() == QString::fromUtf8(pair.full))
                fullNumber = number;
            if (record->fingering.tablature() == QString::fromUtf8(pair.shortForm))
                shortNumber = number;
        }
        ASSERT_GT(fullNumber, 0) << listOf(variants).toStdString();
        // The short form must take the very next number after its full shape.
        EXPECT_EQ(shortNumber, fullNumber + 1) << listOf(variants).toStdString();
    }
    // The base's first line with this tablature must be F major over F, not another chord sharing
    // the shape.
    const TChordRecord *found = generatedBase().lineWithTab(
        *Fingering::fromTablature(QStringLiteral("X X 3 2 1 1"), standardGuitar()), TChordBase::Occurrence::First);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->root.toInt(), F);
    EXPECT_EQ(found->kind, QString::fromUtf8(Major));
    EXPECT_EQ(found->bass.toInt(), F);
}

// Shapes nobody plays are no variant: the twisted B with the ring finger
// behind a little-finger barre, a power chord over a skipped string, open
// strings arching under a hand at the seventh fret.
TEST(BookShapes, ShapesNobodyPlaysAreGone)
{
    const struct {
        const char *name;
        int root;
        const char *kind;
        const char *tab;
    } gone[]{
        {"twisted B", B, Major, "X 2 1 4 4 2"},
        {"twisted C#", Cs, Major, "X 4 3 6 6 4"},
        {"E5 over a skipped string", E, "5", "X 7 X 4 0 0"},
        {"Bm7b5 with the open D under the hand", B, "m7b5", "7 X 0 4 6 5"},
    };
    for (const auto &shape : gone) {
        SCOPED_TRACE(shape.name);
        // Only the plain chord's variants are searched, bass equal to root.
        const auto &variants = variantsByChord().at({shape.root, QString::fromUtf8(shape.kind), shape.root});
        for (const auto &[number, record] : variants)
            EXPECT_NE(record->fingering.tablature(), QString::fromUtf8(shape.tab));
    }
}

TEST(BookShapes, LaterKindsLeadWithTheirBookShapes)
{
    // Each later kind's open shape must be present and variant 1, with fingers checked where
    // given.
    for (const BookShape &shape : laterKindShapes)
        expectInBase(shape);
}
