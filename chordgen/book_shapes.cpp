#include "chordgen/book_shapes.h"

#include "chordgen/voicing_generator.h"

#include <algorithm>
#include <cstring>

namespace strunova::theory {
namespace {

// The shape families players learn; E and A make the standard barres.
enum class Family { E, A, C, G, D, Other };

// One shape as a chord book prints it at the nut, for the root it has
// there. Slid up by k frets (the open strings under a barre at fret k) it
// plays the chord k semitones higher.
struct Template {
    const char *kind;    // kind text
    int root;            // root note of the shape at the nut
    const char *tab;     // string 6 first, "X" for a muted string
    // String 6 first, as books print it: at the nut for a shape printed
    // there, slid up (the open strings under the index) for one that is
    // not; nullptr: the easiest a hand finds.
    const char *fingers;
    Family family;
    bool main;    // the family's full shape rather than an alternative or a partial
    bool atNut;   // books print it at the nut
    bool movable; // books also print it slid up as a barre
    // Books print it first, slid up a few frets, for a key with no open
    // shape of the kind (Cm6 X 3 1 2 1 3 rather than an A-shape barre).
    bool leads;
    // A short form of a barre with the root's string left out, which books
    // teach as the easy form of the chord (the small F, the small Bm).
    bool shortForm = false;
};

constexpr int C = 0, D = 2, Ds = 3, E = 4, F = 5, G = 7, A = 9, B = 11;

// The lower of an E- and an A-shape barre never lies above this fret: their
// roots sit five frets apart.
constexpr int HighestStandardBarre = 6;
// A leading shape leads only this close to the nut.
constexpr int HighestLeadingShift = 3;

// Per kind, the shape books print first comes first.
const Template templates[]{
    {"\u041C", E, "0 2 2 1 0 0", "0 2 3 1 0 0", Family::E, true, true, true, false},
    {"\u041C", A, "X 0 2 2 2 0", "X 0 1 2 3 0", Family::A, true, true, true, false},
    {"\u041C", C, "X 3 2 0 1 0", "X 3 2 0 1 0", Family::C, true, true, true, false},
    {"\u041C", G, "3 2 0 0 0 3", "2 1 0 0 0 3", Family::G, true, true, true, false},
    {"\u041C", D, "X X 0 2 3 2", "X X 0 1 3 2", Family::D, true, true, true, false},
    {"\u041C", G, "3 2 0 0 3 3", "2 1 0 0 3 4", Family::G, false, true, false, false},
    {"\u041C", E, "X X 2 1 0 0", "X X 3 2 1 1", Family::E, false, false, true, false, true},
    {"\u041C", A, "X X 2 2 2 0", "X X 3 3 3 1", Family::A, false, false, true, false, true},

    {"m", E, "0 2 2 0 0 0", "0 1 2 0 0 0", Family::E, true, true, true, false},
    {"m", A, "X 0 2 2 1 0", "X 0 2 3 1 0", Family::A, true, true, true, false},
    {"m", D, "X X 0 2 3 1", "X X 0 2 3 1", Family::D, true, true, true, false},
    {"m", G, "3 1 0 0 3 3", "2 1 0 0 3 4", Family::G, false, true, false, false},
    {"m", E, "X X 2 0 0 0", "X X 3 1 1 1", Family::E, false, false, true, false, true},
    {"m", A, "X X 2 2 1 0", "X X 3 4 2 1", Family::A, false, false, true, false, true},

    {"7", E, "0 2 0 1 0 0", "0 2 0 1 0 0", Family::E, true, true, true, false},
    {"7", A, "X 0 2 0 2 0", "X 0 1 0 2 0", Family::A, true, true, true, false},
    {"7", C, "X 3 2 3 1 0", "X 3 2 4 1 0", Family::C, true, true, true, false},
    {"7", G, "3 2 0 0 0 1", "3 2 0 0 0 1", Family::G, true, true, true, false},
    {"7", D, "X X 0 2 1 2", "X X 0 2 1 3", Family::D, true, true, true, false},
    {"7", B, "X 2 1 2 0 2", "X 2 1 3 0 4", Family::Other, true, true, false, false},
    {"7", E, "0 2 2 1 3 0", "0 2 3 1 4 0", Family::E, false, true, true, false},
    {"7", A, "X 0 2 2 2 3", "X 0 1 2 3 4", Family::A, false, true, false, false},
    {"7", E, "0 2 0 1 3 0", "0 2 0 1 3 0", Family::E, false, true, false, false},
    {"7", E, "X X 0 1 0 0", "X X 1 2 1 1", Family::E, false, false, true, false, true},
    {"7", E, "0 X 0 1 0 X", nullptr, Family::E, false, false, true, false},
    {"7", A, "X 0 2 0 2 X", "X 1 3 1 4 X", Family::A, false, false, true, false},

    {"m7", E, "0 2 0 0 0 0", "0 1 0 0 0 0", Family::E, true, true, true, false},
    {"m7", A, "X 0 2 0 1 0", "X 0 2 0 1 0", Family::A, true, true, true, false},
    {"m7", D, "X X 0 2 1 1", "X X 0 2 1 1", Family::D, true, true, true, false},
    {"m7", B, "X 2 0 2 0 2", "X 1 0 2 0 3", Family::Other, true, true, false, false},
    {"m7", E, "0 2 2 0 3 0", "0 1 2 0 3 0", Family::E, false, true, false, false},
    {"m7", E, "0 2 0 0 3 0", "0 2 0 0 3 0", Family::E, false, true, false, false},
    {"m7", A, "X 0 2 2 1 3", "X 0 2 3 1 4", Family::A, false, true, false, false},
    {"m7", E, "X X 0 0 0 0", "X X 1 1 1 1", Family::E, false, false, true, false, true},
    {"m7", E, "0 X 0 0 0 X", "1 X 3 3 3 X", Family::E, false, false, true, false},
    {"m7", A, "X 0 2 0 1 X", "X 1 3 1 2 X", Family::A, false, false, true, false},

    {"6", E, "0 2 2 1 2 0", "0 2 3 1 4 0", Family::E, true, true, true, false},
    {"6", A, "X 0 2 2 2 2", "X 0 1 1 1 1", Family::A, true, true, true, false},
    {"6", C, "X 3 2 2 1 0", "X 4 2 3 1 0", Family::C, true, true, true, false},
    {"6", G, "3 2 0 0 0 0", "2 1 0 0 0 0", Family::G, true, true, true, false},
    {"6", D, "X X 0 2 0 2", "X X 0 2 0 3", Family::D, true, true, true, false},

    {"m6", E, "0 2 2 0 2 0", "0 2 3 0 4 0", Family::E, true, true, true, false},
    {"m6", A, "X 0 2 2 1 2", "X 0 2 3 1 4", Family::A, true, true, true, false},
    {"m6", D, "X X 0 2 0 1", "X X 0 2 0 1", Family::D, true, true, true, false},
    {"m6", B, "X 2 0 1 0 2", "X 2 0 1 0 3", Family::Other, true, true, true, true},
    {"m6", G, "3 X 2 3 3 3", nullptr, Family::Other, false, true, true, false},

    {"sus2", A, "X 0 2 2 0 0", "X 0 1 2 0 0", Family::A, true, true, true, false},
    {"sus2", D, "X X 0 2 3 0", "X X 0 1 3 0", Family::D, true, true, true, false},
    {"sus2", E, "0 2 4 4 0 0", "0 1 3 4 0 0", Family::E, true, true, false, false},
    {"sus2", C, "X 3 0 0 1 3", "X 3 0 0 1 4", Family::C, true, true, false, false},
    {"sus2", G, "3 0 0 0 3 3", "2 0 0 0 3 4", Family::G, true, true, false, false},
    {"sus2", F, "X X 3 0 1 1", "X X 3 0 1 1", Family::Other, true, true, false, false},
    {"sus2", C, "X 3 0 0 3 3", "X 2 0 0 3 4", Family::C, false, true, false, false},

    {"sus4", E, "0 2 2 2 0 0", "0 2 3 4 0 0", Family::E, true, true, true, false},
    {"sus4", A, "X 0 2 2 3 0", "X 0 1 2 3 0", Family::A, true, true, true, false},
    {"sus4", D, "X X 0 2 3 3", "X X 0 1 3 4", Family::D, true, true, true, false},
    {"sus4", C, "X 3 3 0 1 1", "X 3 4 0 1 1", Family::C, true, true, false, false},
    {"sus4", G, "3 3 0 0 1 3", "2 3 0 0 1 4", Family::G, true, true, false, false},

    {"7sus2", A, "X 0 2 0 0 0", "X 0 2 0 0 0", Family::A, true, true, true, false},
    {"7sus2", D, "X X 0 2 1 0", "X X 0 2 1 0", Family::D, true, true, true, false},

    {"7sus4", E, "0 2 0 2 0 0", "0 2 0 3 0 0", Family::E, true, true, true, false},
    {"7sus4", A, "X 0 2 0 3 0", "X 0 2 0 3 0", Family::A, true, true, true, false},
    {"7sus4", D, "X X 0 2 1 3", "X X 0 2 1 3", Family::D, true, true, true, false},
    {"7sus4", G, "3 3 0 0 1 1", "3 4 0 0 1 1", Family::G, true, true, false, false},
    {"7sus4", C, "X 3 3 3 1 1", "X 2 3 4 1 1", Family::C, true, true, false, false},

    {"dim", E, "0 1 2 0 X X", "0 1 2 0 X X", Family::E, true, true, true, false},
    {"dim", A, "X 0 1 2 1 X", "X 0 1 3 2 X", Family::A, true, true, true, false},
    {"dim", D, "X X 0 1 3 1", "X X 0 1 3 2", Family::D, true, true, true, false},

    {"aug", E, "0 3 2 1 1 0", "0 3 2 1 1 0", Family::E, true, true, true, false},
    {"aug", A, "X 0 3 2 2 1", "X 0 4 2 3 1", Family::A, true, true, true, false},
    {"aug", C, "X 3 2 1 1 0", "X 3 2 1 1 0", Family::C, true, true, true, false},
    {"aug", D, "X X 0 3 3 2", "X X 0 2 3 1", Family::D, true, true, true, false},
    {"aug", G, "3 2 1 0 0 3", "3 2 1 0 0 4", Family::G, true, true, true, false},
    {"aug", E, "X X 2 1 1 0", nullptr, Family::E, false, false, true, false},
    {"aug", Ds, "X X 1 0 0 3", nullptr, Family::Other, true, true, false, false},
    {"aug", B, "X 2 1 0 0 3", nullptr, Family::Other, true, true, false, false},
    {"aug", C, "X 3 2 1 1 X", nullptr, Family::C, false, false, true, true},

    {"5", E, "0 2 2 X X X", nullptr, Family::E, true, true, true, false},
    {"5", A, "X 0 2 2 X X", nullptr, Family::A, true, true, true, false},
    {"5", D, "X X 0 2 3 X", nullptr, Family::D, true, true, true, false},
    {"5", E, "0 2 X X X X", nullptr, Family::E, false, true, true, false},
    {"5", A, "X 0 2 X X X", nullptr, Family::A, false, true, true, false},

    {"maj7", C, "X 3 2 0 0 0", "X 3 2 0 0 0", Family::C, true, true, false, false},
    {"maj7", A, "X 0 2 1 2 0", "X 0 2 1 3 0", Family::A, true, true, true, false},
    {"maj7", D, "X X 0 2 2 2", "X X 0 1 2 3", Family::D, true, true, true, false},
    {"maj7", E, "0 2 1 1 0 0", "0 3 1 2 0 0", Family::E, true, true, false, false},
    {"maj7", F, "X X 3 2 1 0", "X X 3 2 1 0", Family::Other, true, true, false, false},
    {"maj7", G, "3 X 0 0 0 2", "2 X 0 0 0 1", Family::G, true, true, false, false},
    {"maj7", E, "0 X 1 1 0 X", "1 X 3 4 2 X", Family::E, true, false, true, false},
    {"maj7", A, "X 0 2 1 2 X", "X 1 3 2 4 X", Family::A, false, false, true, false},

    {"9", E, "0 2 0 1 0 2", "0 2 0 1 0 3", Family::E, true, true, true, false},
    {"9", C, "X 3 2 3 3 3", "X 2 1 3 3 3", Family::C, true, true, true, false},
    {"9", G, "3 X 0 2 0 1", "3 X 0 2 0 1", Family::G, true, true, false, false},
    {"9", A, "X 0 2 4 2 3", nullptr, Family::A, true, true, false, false},

    {"add9", C, "X 3 2 0 3 0", "X 2 1 0 3 0", Family::C, true, true, false, false},
    {"add9", G, "3 X 0 2 0 3", "2 X 0 1 0 3", Family::G, true, true, false, false},
    {"add9", E, "0 2 2 1 0 2", "0 2 3 1 0 4", Family::E, true, true, false, false},
    {"add9", A, "X 0 2 4 2 0", nullptr, Family::A, true, true, false, false},
    {"add9", C, "X 3 2 0 3 X", nullptr, Family::C, true, false, true, false},
    {"add9", E, "X X 2 1 0 2", nullptr, Family::E, true, false, true, false},

    {"m9", E, "0 2 0 0 0 2", "0 1 0 0 0 2", Family::E, true, true, true, false},
    {"m9", C, "X 3 1 3 3 X", nullptr, Family::A, true, true, true, false},

    {"maj9", C, "X 3 2 4 3 0", "X 2 1 4 3 0", Family::C, true, true, false, false},
    {"maj9", C, "X 3 0 0 0 0", nullptr, Family::C, false, true, false, false},
    {"maj9", E, "0 2 1 1 0 2", nullptr, Family::E, true, true, false, false},
    {"maj9", C, "X 3 2 4 3 X", nullptr, Family::C, true, false, true, false},
    {"maj9", F, "1 0 2 0 X X", "1 0 2 0 X X", Family::E, true, true, true, false},
    {"maj9", G, "3 2 0 2 0 2", nullptr, Family::G, false, true, false, false},
    {"maj9", A, "X 0 2 4 2 4", "X 0 1 3 2 4", Family::A, false, true, false, false},

    {"6/9", C, "X 3 2 2 3 3", "X 2 1 1 3 4", Family::C, true, true, true, false},
    {"6/9", G, "3 X 0 2 0 0", "2 X 0 1 0 0", Family::G, true, true, false, false},
    {"6/9", E, "0 X 2 1 2 2", nullptr, Family::E, true, true, true, false},
    {"6/9", G, "3 2 2 2 3 3", "2 1 1 1 3 4", Family::Other, false, true, true, false},

    {"m7b5", A, "X 0 1 0 1 X", "X 0 1 0 2 X", Family::A, true, true, true, false},
    {"m7b5", E, "0 1 2 0 3 0", "0 1 2 0 4 0", Family::E, true, true, false, false},
    {"m7b5", D, "X X 0 1 1 1", "X X 0 1 1 1", Family::D, true, true, true, false},
    {"m7b5", F, "1 X 1 1 0 X", nullptr, Family::E, true, true, true, false},

    {"dim7", D, "X X 0 1 0 1", "X X 0 1 0 2", Family::D, true, true, true, false},
    {"dim7", E, "0 1 2 0 2 0", "0 1 2 0 3 0", Family::E, true, true, false, false},
    {"dim7", A, "X 0 1 2 1 2", "X 0 1 3 2 4", Family::A, true, true, false, false},
    {"dim7", C, "X 3 4 2 4 X", nullptr, Family::Other, true, true, true, false},
    {"dim7", G, "3 X 2 3 2 X", nullptr, Family::Other, true, true, true, false},

    {"m(maj7)", A, "X 0 2 1 1 0", "X 0 3 1 2 0", Family::A, true, true, true, false},
    {"m(maj7)", E, "0 2 1 0 0 0", "0 2 1 0 0 0", Family::E, true, true, true, false},
    {"m(maj7)", D, "X X 0 2 2 1", "X X 0 2 3 1", Family::D, true, true, true, false},

    {"7#5", E, "0 X 0 1 1 0", "0 X 0 1 2 0", Family::E, true, true, false, false},
    {"7#5", A, "X 0 X 0 2 1", "X 0 X 0 2 1", Family::A, true, true, true, false},
    {"7#5", G, "3 2 1 0 0 1", "4 3 2 0 0 1", Family::G, true, true, false, false},
    {"7#5", E, "0 X 0 1 1 X", nullptr, Family::E, true, false, true, false},

    {"7b9", E, "0 X 0 1 0 1", "0 X 0 1 0 2", Family::E, true, true, true, false},
    {"7b9", A, "X 0 2 3 2 3", "X 0 1 3 2 4", Family::A, true, true, false, false},
    {"7b9", C, "X 3 2 3 2 X", nullptr, Family::C, true, true, true, false},
    {"7b9", E, "0 2 0 1 0 1", "1 4 1 2 1 3", Family::Other, false, false, true, false},

    {"7#9", E, "0 2 0 1 3 3", "0 2 0 1 3 4", Family::E, true, true, false, false},
    {"7#9", C, "X 3 2 3 4 X", "X 2 1 3 4 X", Family::C, true, true, true, false},
    {"7#9", E, "0 X 0 1 3 3", "1 X 2 3 4 4", Family::Other, false, false, true, false},

    {"13", E, "0 2 0 1 2 0", "0 2 0 1 3 0", Family::E, true, true, true, false},
    {"13", A, "X 0 2 0 2 2", "X 0 1 0 2 3", Family::A, true, true, false, false},
    {"13", E, "0 X 0 1 2 X", nullptr, Family::E, false, true, true, false},
    {"13", C, "X 3 X 3 5 5", nullptr, Family::A, true, true, true, false},

    {"11", A, "X 0 0 0 0 0", nullptr, Family::A, true, true, true, false},
    {"11", E, "0 0 0 1 0 2", nullptr, Family::E, true, true, true, false},
    {"11", D, "X X 0 0 1 0", nullptr, Family::D, true, true, true, false},

    {"m11", E, "0 0 0 0 0 0", nullptr, Family::E, true, true, true, false},
    {"m11", A, "X 0 0 0 1 0", nullptr, Family::A, true, true, true, false},
    {"m11", D, "X X 0 0 1 1", nullptr, Family::D, true, true, true, false},

    {"add11", C, "X 3 3 0 1 0", "X 2 3 0 1 0", Family::C, true, true, false, false},
    {"add11", G, "3 2 0 0 1 3", "3 2 0 0 1 4", Family::G, true, true, false, false},
    {"add11", E, "0 0 2 1 0 0", "0 0 2 1 0 0", Family::E, true, true, true, false},
    {"add11", A, "X 0 0 2 2 0", "X 0 0 1 2 0", Family::A, true, true, true, false},
    {"add11", D, "X X 0 0 3 2", "X X 0 0 3 2", Family::D, true, true, false, false},

    {"m(add9)", E, "0 2 4 0 0 0", "0 1 3 0 0 0", Family::E, true, true, false, false},
    {"m(add9)", A, "X 0 2 4 1 0", "X 0 2 4 1 0", Family::A, true, true, false, false},
    {"m(add9)", C, "X 3 1 0 3 X", "X 3 1 0 4 X", Family::C, true, true, false, false},
    {"m(add9)", E, "0 2 2 0 0 2", "0 2 3 0 0 4", Family::E, false, true, true, false},

    {"7b5", C, "X 3 4 3 5 X", nullptr, Family::C, true, true, true, false},
    {"7b5", E, "0 1 0 1 X X", nullptr, Family::E, true, true, true, false},
    {"7b5", D, "X X 0 1 1 2", "X X 0 1 1 2", Family::D, true, true, true, false},

    {"9sus4", A, "X 0 0 0 0 0", nullptr, Family::A, true, true, true, false},
    {"9sus4", D, "X X 0 0 1 0", "X X 0 0 1 0", Family::D, true, true, true, false},
    {"9sus4", E, "0 0 0 2 0 2", "0 0 0 2 0 3", Family::E, true, true, false, false},

    {"maj7#11", F, "X X 3 2 0 0", "X X 3 2 0 0", Family::Other, true, true, false, false},
    {"maj7#11", F, "1 X 2 2 0 0", "1 X 2 3 0 0", Family::E, true, true, false, false},

    {"7#11", E, "0 1 0 1 0 0", "0 1 0 2 0 0", Family::E, true, true, true, false},
    {"7#11", A, "X 0 1 0 2 0", "X 0 1 0 2 0", Family::A, true, true, true, false},
    {"7#11", D, "X X 0 1 1 2", "X X 0 1 1 2", Family::D, true, true, true, false},

    {"9#5", C, "X 3 2 3 3 4", "X 2 1 3 3 4", Family::C, true, true, true, false},
    {"9#5", E, "0 X 0 1 1 2", "0 X 0 1 1 2", Family::E, true, true, true, false},
};

// "X 3 2 0 1 0" (string 6 first, single-digit frets) to frets per string,
// string 1 first; a fingering written the same way reads "X" as no finger.
Shape parseSixTokens(const char *text, int mutedValue)
{
    Shape values{};
    int s = Strings - 1;
    for (const char *c = text; *c && s >= 0; ++c) {
        if (*c == ' ')
            continue;
        values[s--] = *c == 'X' ? mutedValue : *c - '0';
    }
    return values;
}

struct Candidate {
    BookShape book;
    int shift = 0; // frets slid up from the nut
    bool main = false;
    Family family = Family::Other;
    bool leads = false;
};

// The template slid by shift frets (down when negative), when every fret
// stays on the neck.
std::optional<Shape> slid(const Template &t, int shift)
{
    Shape shape = parseSixTokens(t.tab, Muted);
    for (int &fret : shape)
        if (fret != Muted) {
            fret += shift;
            if (fret < 0 || fret > HighestFret)
                return std::nullopt;
        }
    return shape;
}

// The fingering books print for the shape where they print it, or the
// easiest one a hand finds (a shape slid down onto open strings needs its
// fingers worked out again).
std::optional<Fingers> fingersFor(const Template &t, const Shape &shape, int shift)
{
    if (t.fingers && (shift == 0 || (!t.atNut && shift > 0))) {
        const Shape written = parseSixTokens(t.fingers, 0);
        Fingers fingers{};
        std::copy(written.begin(), written.end(), fingers.begin());
        if (fingeringProblem(shape, fingers).empty())
            return fingers;
    }
    if (const std::optional<Fingering> best = bestFingering(shape))
        return best->fingers;
    return std::nullopt;
}

int kindIndex(const char *text)
{
    for (int k = 0; k < kindCount(); ++k)
        if (std::strcmp(kinds()[k].text, text) == 0)
            return k;
    return -1;
}

std::vector<BookShape> plainBookShapes(const ChordId &chord)
{
    std::vector<Candidate> candidates;
    for (const Template &t : templates) {
        if (kindIndex(t.kind) != chord.kind)
            continue;
        // A template sits at the lowest place on the neck where it plays the
        // chord and a hand holds it: slid down onto the open strings where
        // every fret stays at 0 or above (C9 X 3 2 3 3 3 gives A#9
        // X 1 0 1 1 1), else up; never an octave higher than that.
        const int upShift = (chord.root - t.root + NoteCount) % NoteCount;
        for (int shift = upShift - NoteCount; shift <= HighestFret; shift += NoteCount) {
            if (shift == 0 && !t.atNut)
                break; // the key's full shapes at the nut serve instead
            if (shift != 0 && !t.movable)
                continue;
            const std::optional<Shape> shape = slid(t, shift);
            if (!shape)
                continue;
            // A short form may sound another tone of the chord lowest.
            const int lowest = lowestNote(*shape);
            const bool bassLeftOut = t.shortForm && lowest != chord.bass && (chordTones(chord.root, chord.kind) & noteBit(lowest));
            if (!voicingProblem(bassLeftOut ? ChordId{chord.root, chord.kind, lowest} : chord, *shape).empty())
                continue;
            const std::optional<Fingers> fingers = fingersFor(t, *shape, shift);
            if (!fingers)
                continue;
            BookTier tier = BookTier::Movable;
            // A shape slid down onto open strings is an open shape.
            if (shift == 0 || (shift < 0 && std::find(shape->begin(), shape->end(), 0) != shape->end()))
                tier = BookTier::Open;
            else if (t.main && (t.family == Family::E || t.family == Family::A))
                tier = BookTier::Barre;
            candidates.push_back({{*shape, *fingers, tier, bassLeftOut}, shift, t.main, t.family, t.leads});
            break;
        }
    }
    // The shapes at the nut in book order, then up the neck the lowest shape
    // first, a barre before another shape and a full shape before a partial.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        const bool aOpen = a.book.tier == BookTier::Open;
        const bool bOpen = b.book.tier == BookTier::Open;
        if (aOpen || bOpen)
            return aOpen && !bOpen;
        if (a.shift != b.shift)
            return a.shift < b.shift;
        if (a.book.tier != b.book.tier)
            return a.book.tier < b.book.tier;
        return a.main && !b.main;
    });
    // A book prints first the main shape at the nut, else a leading shape
    // near the nut, else a full shape slid down onto the open strings where
    // the key has no other full shape near the nut (A#9 X 1 0 1 1 1), else
    // the lowest E- or A-shape (the full barre where a hand holds it, else
    // its partial), else the lowest other full shape.
    const auto slidOpen = [](const Candidate &c) { return c.shift < 0 && c.book.tier == BookTier::Open; };
    auto first = std::find_if(candidates.begin(), candidates.end(),
                              [&](const Candidate &c) { return c.book.tier == BookTier::Open && c.main && !slidOpen(c); });
    if (first == candidates.end())
        first = std::find_if(candidates.begin(), candidates.end(),
                             [](const Candidate &c) { return c.leads && c.shift <= HighestLeadingShift; });
    const auto lowestOf = [&](auto wanted) {
        auto best = candidates.end();
        for (auto c = candidates.begin(); c != candidates.end(); ++c)
            if (c->book.tier != BookTier::Open && !c->book.bassLeftOut && wanted(*c)
                && (best == candidates.end() || c->shift < best->shift || (c->shift == best->shift && c->main && !best->main)))
                best = c;
        return best;
    };
    const auto lowestMain = lowestOf([](const Candidate &c) { return c.main; });
    if (first == candidates.end() && (lowestMain == candidates.end() || lowestMain->shift > HighestLeadingShift))
        first = std::find_if(candidates.begin(), candidates.end(), [&](const Candidate &c) { return slidOpen(c) && c.main; });
    if (first == candidates.end()) {
        first = lowestOf([](const Candidate &c) { return c.family == Family::E || c.family == Family::A; });
        // Where a kind has only one of the two barres, it may lie high up
        // the neck; a lower full shape of another family serves better.
        // So it does where the lower of the two lies at the sixth fret and
        // is a four-finger stretch rather than a barre (D#m6 X 6 8 8 7 8
        // gives way to X X 1 3 1 2).
        const bool powerChord = kinds()[chord.kind].intervals.size() == 2;
        const bool highStretch = first != candidates.end() && first->shift >= HighestStandardBarre
                                 && !isBarreShape(first->book.fingers) && !powerChord;
        if (first == candidates.end()
            || (lowestMain != candidates.end() && (first->shift > HighestStandardBarre || highStretch)
                && lowestMain->shift < first->shift))
            first = lowestMain;
    }
    if (first != candidates.end()) {
        first->book.tier = BookTier::First;
        std::rotate(candidates.begin(), first, first + 1);
    }
    std::vector<BookShape> shapes;
    for (const Candidate &c : candidates)
        if (std::none_of(shapes.begin(), shapes.end(), [&](const BookShape &s) { return s.shape == c.book.shape; }))
            shapes.push_back(c.book);
    // A short form books teach (the small F X X 3 2 1 1) follows right after
    // the full shape it is cut from.
    for (size_t i = 0; i < shapes.size(); ++i) {
        const auto full = std::find_if(shapes.begin(), shapes.end(), [&](const BookShape &s) {
            return withStringsLeftOut(shapes[i].shape, s.shape);
        });
        const auto at = shapes.begin() + static_cast<std::ptrdiff_t>(i);
        if (full != shapes.end() && full + 1 < at) {
            std::rotate(full + 1, at, at + 1);
        }
    }
    return shapes;
}

// The chord's book shapes with the named bass on a lower string: every
// string thicker than the bass string falls silent, the thinner ones keep
// their frets but for an open string a semitone above the bass. The easiest
// of the fullest such shapes of the first book shape that takes the bass
// leads, unless it is an inversion that needs a four-fret reach and an
// easier compact shape nearly as full exists; the others follow easiest
// first.
std::vector<BookShape> slashBookShapes(const ChordId &chord)
{
    struct Derived {
        BookShape book;
        int sounding;
        double cost;
    };
    std::vector<Derived> all;
    for (const BookShape &source : plainBookShapes({chord.root, chord.kind, chord.root})) {
        std::vector<Derived> derived;
        for (int bassString = 0; bassString < Strings; ++bassString)
            for (int fret = 0; fret <= HighestFret; ++fret) {
                if (pitchClass(midiNote(bassString + 1, fret)) != chord.bass)
                    continue;
                Shape shape = source.shape;
                shape[bassString] = fret;
                for (int s = bassString + 1; s < Strings; ++s)
                    shape[s] = Muted;
                // An open string a semitone above the bass is damped, as
                // players damp the open A over a G# bass (4 X 2 2 2 0).
                for (int s = 0; s < bassString; ++s)
                    if (shape[s] == 0 && midiNote(s + 1, 0) == midiNote(bassString + 1, fret) + 1)
                        shape[s] = Muted;
                if (!voicingProblem(chord, shape).empty())
                    continue;
                const std::optional<Fingering> fingering = bestFingering(shape);
                if (!fingering)
                    continue;
                derived.push_back({{shape, fingering->fingers, BookTier::SlashBass},
                                   soundingCount(shape),
                                   playabilityCost(chord, shape, *fingering)});
            }
        // The easiest of the fullest: a bass string more may not cost a
        // stretch that the book shape does not have.
        int fullest = 0;
        for (const Derived &d : derived)
            fullest = std::max(fullest, d.sounding);
        std::stable_sort(derived.begin(), derived.end(), [&](const Derived &a, const Derived &b) {
            const bool aFull = a.sounding >= fullest - 1;
            const bool bFull = b.sounding >= fullest - 1;
            return aFull != bFull ? aFull : a.cost < b.cost;
        });
        for (const Derived &d : derived)
            if (std::none_of(all.begin(), all.end(), [&](const Derived &e) { return e.book.shape == d.book.shape; }))
                all.push_back(d);
    }
    if (all.empty())
        return {};
    // An inversion whose lead needs a four-fret reach leads with the
    // easiest compact shape over the bass instead, when that is no harder,
    // sounds nearly as many strings and keeps the hand near the same frets.
    const auto stretchOf = [](const Shape &shape) { return highestFretted(shape) - lowestFretted(shape); };
    const bool inversion = (chordTones(chord.root, chord.kind) & noteBit(chord.bass)) != 0;
    if (inversion && stretchOf(all.front().book.shape) == MaxStretch) {
        auto compact = all.end();
        for (auto d = all.begin() + 1; d != all.end(); ++d)
            if (stretchOf(d->book.shape) < MaxStretch && d->sounding >= all.front().sounding - 1
                && d->cost <= all.front().cost && lowestFretted(d->book.shape) <= lowestFretted(all.front().book.shape) + 2
                && (compact == all.end() || d->cost < compact->cost))
                compact = d;
        if (compact != all.end())
            std::rotate(all.begin(), compact, compact + 1);
    }
    all.front().book.tier = BookTier::First;
    std::stable_sort(all.begin() + 1, all.end(), [](const Derived &a, const Derived &b) { return a.cost < b.cost; });
    std::vector<BookShape> shapes;
    for (const Derived &d : all)
        shapes.push_back(d.book);
    return shapes;
}

} // namespace

std::vector<BookShape> bookShapes(const ChordId &chord)
{
    return chord.bass == chord.root ? plainBookShapes(chord) : slashBookShapes(chord);
}

const char *bookTierName(BookTier tier)
{
    // In the order of BookTier.
    static constexpr const char *names[]{"книга-1", "открытая", "баррэ", "подвижная", "с басом"};
    return names[static_cast<int>(tier)];
}

} // namespace strunova::theory
