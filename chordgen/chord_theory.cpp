/*
 * Reads the vocabulary's chord kinds into interval lists once, builds the list of selectable
 * chords, and answers note-set questions about chords and six-string shapes in standard tuning.
 * kinds() parses every formula on its first call and caches the result; chordTones, requiredTones
 * and readingsOf all index into that cache by kind. Shapes become pitch classes through midiNote,
 * and readingsOf matches a set of sounding notes against every root and kind, then ranks the
 * matches.
 */
#include "chordgen/chord_theory.h"

#include <algorithm>
#include <iterator>

namespace strunova::theory {

namespace {

// Semitones above the root of a degree as chord symbols write it: "b3",
// "5", "#5", "bb7", "9"; the ninth and above fold into the octave.
int degreeSemitones(std::string_view degree)
{
    static constexpr int MajorScale[]{0, 2, 4, 5, 7, 9, 11};
    // Each leading b or # shifts the degree by one semitone, and the digits after them give the
    // degree. For example, "#5" gives MajorScale[4] + 1 = 8, and "9" folds to index (9 - 1) % 7 =
    // 1, which is 2 semitones.
    int accidental = 0;
    size_t pos = 0;
    for (; pos < degree.size() && (degree[pos] == 'b' || degree[pos] == '#'); ++pos)
        accidental += degree[pos] == '#' ? 1 : -1;
    int number = 0;
    for (; pos < degree.size(); ++pos)
        number = number * 10 + (degree[pos] - '0');
    // Adding NoteCount before the modulo keeps a flattened first degree non-negative: "b1" gives
    // (0 - 1 + 12) % 12 = 11.
    return (MajorScale[(number - 1) % 7] + accidental + NoteCount) % NoteCount;
}

KindInfo readKind(const vocabulary::ChordKind &kind)
{
    // The formula is split on single blanks. A parenthesised tone goes into both intervals and
    // optional, so chordTones still counts it.
    KindInfo info{kind.text.data(), {}, {}, kind.takesBass, kind.rarity};
    std::string_view rest = kind.formula;
    while (!rest.empty()) {
        const size_t blank = rest.find(' ');
        std::string_view token = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        // A token counts as optional only when at least one character sits between the
        // parentheses.
        const bool optional = token.size() > 2 && token.front() == '(' && token.back() == ')';
        if (optional)
            token = token.substr(1, token.size() - 2);
        const int interval = degreeSemitones(token);
        info.intervals.push_back(interval);
        if (optional)
            info.optional.push_back(interval);
    }
    return info;
}

} // namespace

const std::vector<KindInfo> &kinds()
{
    // The static is built on the first call only, so later calls return the same vector and
    // references to it stay valid.
    static const std::vector<KindInfo> list = [] {
        std::vector<KindInfo> made;
        for (const vocabulary::ChordKind &kind : vocabulary::ChordKinds)
            made.push_back(readKind(kind));
        return made;
    }();
    return list;
}

int kindCount()
{
    return static_cast<int>(kinds().size());
}

std::vector<ChordId> selectableChords()
{
    std::vector<ChordId> chords;
    for (int root = 0; root < NoteCount; ++root)
        for (int kind = 0; kind < kindCount(); ++kind)
            chords.push_back({root, kind, root});
    // The slash chords come after every plain chord: for each kind that takes a bass, the eleven
    // other notes are added as the bass.
    for (int root = 0; root < NoteCount; ++root)
        for (int kind = 0; kind < kindCount(); ++kind) {
            if (!kinds()[kind].takesBass)
                continue;
            for (int bass = 0; bass < NoteCount; ++bass)
                if (bass != root)
                    chords.push_back({root, kind, bass});
        }
    return chords;
}

NoteSet chordTones(int root, int kind)
{
    NoteSet set = 0;
    for (int interval : kinds()[kind].intervals)
        set |= noteBit((root + interval) % NoteCount);
    return set;
}

NoteSet requiredTones(int root, int kind)
{
    NoteSet set = chordTones(root, kind);
    for (int interval : kinds()[kind].optional)
        set &= static_cast<NoteSet>(~noteBit((root + interval) % NoteCount));
    return set;
}

NoteSet allowedTones(const ChordId &chord)
{
    return chordTones(chord.root, chord.kind) | noteBit(chord.bass);
}

int midiNote(int string, int fret)
{
    // Strings are numbered from 1, so string 1 reads OpenStringMidi[0].
    return OpenStringMidi[string - 1] + fret;
}

int soundingCount(const Shape &shape)
{
    return static_cast<int>(std::count_if(shape.begin(), shape.end(), [](int fret) { return fret != Muted; }));
}

NoteSet soundingNotes(const Shape &shape)
{
    NoteSet set = 0;
    for (int s = 0; s < Strings; ++s)
        if (shape[s] != Muted)
            set |= noteBit(pitchClass(midiNote(s + 1, shape[s])));
    return set;
}

int lowestNote(const Shape &shape)
{
    int lowest = -1;
    for (int s = 0; s < Strings; ++s)
        if (shape[s] != Muted) {
            const int midi = midiNote(s + 1, shape[s]);
            if (lowest < 0 || midi < lowest)
                lowest = midi;
        }
    // This compares MIDI pitches rather than string positions, so the lowest pitch wins whichever
    // string plays it.
    return lowest < 0 ? -1 : pitchClass(lowest);
}

bool twelveFretsApart(const Shape &lower, const Shape &higher)
{
    for (int s = 0; s < Strings; ++s)
        if ((lower[s] == Muted) != (higher[s] == Muted) || (lower[s] != Muted && higher[s] != lower[s] + NoteCount))
            return false;
    return true;
}

std::vector<ChordId> chordReadings(const Shape &shape)
{
    const int bass = lowestNote(shape);
    // The check on bass also catches a shape with every string muted.
    if (bass < 0 || soundingCount(shape) < 2)
        return {};
    std::array<int, NoteCount> bassOfRoot;
    // On a guitar, every root is read over the same bass: the shape's lowest note.
    bassOfRoot.fill(bass);
    return readingsOf(soundingNotes(shape), soundingCount(shape), bassOfRoot);
}

std::vector<ChordId> readingsOf(NoteSet sounding, int soundingCount, const std::array<int, NoteCount> &bassOfRoot)
{
    constexpr int InversionRarity = 2;
    constexpr int ForeignBassRarity = 3;
    constexpr int BassOnKindWithoutBass = 4;

    struct Reading {
        ChordId chord;
        bool exact; // every tone of the chord sounds, its root in the bass
        int rarity;
    };
    std::vector<Reading> readings;
    for (int root = 0; root < NoteCount; ++root)
        for (int kind = 0; kind < kindCount(); ++kind) {
            const int bass = bassOfRoot[size_t(root)];
            const NoteSet tones = chordTones(root, kind);
            // This skips any candidate where a sounding note is neither a chord tone nor the bass,
            // a required tone is silent, or the bass itself is silent.
            if ((sounding & ~(tones | noteBit(bass))) || (requiredTones(root, kind) & ~sounding)
                || !(sounding & noteBit(bass)))
                continue;
            // Two strings make a power chord at most; a power chord over a
            // foreign bass is a triad with its third in the bass.
            const bool powerChord = kinds()[kind].intervals.size() == 2;
            if ((soundingCount < 3 && !powerChord) || (powerChord && bass != root))
                continue;
            int rarity = kinds()[kind].rarity;
            if (bass != root) {
                // For a kind of rarity 1 with its third in the bass, the cost is 1 + 2 = 3. A
                // foreign bass on a kind that takes none costs 1 + 3 + 4 = 8.
                rarity += (tones & noteBit(bass)) ? InversionRarity : ForeignBassRarity;
                if (!kinds()[kind].takesBass)
                    rarity += BassOnKindWithoutBass;
            }
            // A reading is exact only when the sounding set equals the full tone set, so a voicing
            // that drops an optional tone is never exact.
            readings.push_back({{root, kind, bass}, bass == root && sounding == tones, rarity});
        }
    // The stable sort keeps the root-then-kind loop order among readings that tie on every key.
    std::stable_sort(readings.begin(), readings.end(), [](const Reading &a, const Reading &b) {
        if (a.exact != b.exact)
            return a.exact;
        if (a.rarity != b.rarity)
            return a.rarity < b.rarity;
        // At equal rarity, a reading with its root in the bass sorts first.
        return (a.chord.bass == a.chord.root) > (b.chord.bass == b.chord.root);
    });
    std::vector<ChordId> chords;
    for (const Reading &reading : readings)
        chords.push_back(reading.chord);
    return chords;
}

const char *sharpName(int note)
{
    // The vocabulary's names are string literals, so data() ends in a null.
    return note >= 0 && note < NoteCount ? vocabulary::NoteNames[size_t(note)].data() : "?";
}

} // namespace strunova::theory
