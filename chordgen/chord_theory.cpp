#include "chordgen/chord_theory.h"

#include <algorithm>
#include <iterator>

namespace strunova::theory {

const std::vector<KindInfo> &kinds()
{
    static const std::vector<KindInfo> list = [] {
        std::vector<KindInfo> made;
        for (const vocabulary::ChordKind &kind : vocabulary::ChordKinds)
            made.push_back({kind.text.data(), std::vector<int>(kind.tones.begin(), kind.tones.begin() + kind.toneCount),
                            kind.takesBass});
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
    if (kinds()[kind].intervals.size() == 4)
        set &= static_cast<NoteSet>(~noteBit((root + 7) % NoteCount));
    return set;
}

NoteSet allowedTones(const ChordId &chord)
{
    return chordTones(chord.root, chord.kind) | noteBit(chord.bass);
}

int midiNote(int string, int fret)
{
    return OpenStringMidi[string - 1] + fret;
}

int pitchClass(int midi)
{
    return midi % NoteCount;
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
    return lowest < 0 ? -1 : pitchClass(lowest);
}

int lowestFretted(const Shape &shape)
{
    int lowest = 0;
    for (int fret : shape)
        if (fret > 0 && (lowest == 0 || fret < lowest))
            lowest = fret;
    return lowest;
}

int highestFretted(const Shape &shape)
{
    return std::max(0, *std::max_element(shape.begin(), shape.end()));
}

SoundingSpan soundingSpan(const Shape &shape)
{
    SoundingSpan span{0, Strings - 1};
    while (span.first < Strings && shape[span.first] == Muted)
        ++span.first;
    while (span.last > span.first && shape[span.last] == Muted)
        --span.last;
    return span;
}

int innerMutes(const Shape &shape)
{
    const SoundingSpan span = soundingSpan(shape);
    int inner = 0;
    for (int s = span.first; s <= span.last; ++s)
        if (shape[s] == Muted)
            ++inner;
    return inner;
}

bool mutesAllowed(const Shape &shape)
{
    return innerMutes(shape) <= 1;
}

std::string voicingProblem(const ChordId &chord, const Shape &shape)
{
    for (int fret : shape)
        if (fret != Muted && (fret < 0 || fret > HighestFret))
            return "лад вне 0..15";
    const bool powerChord = std::string(kinds()[chord.kind].text) == "5";
    const int minimum = powerChord ? 2 : 3;
    if (soundingCount(shape) < minimum)
        return "звучит меньше " + std::to_string(minimum) + " струн";
    if (highestFretted(shape) - lowestFretted(shape) > MaxStretch)
        return "растяжка больше 3 ладов";
    if (!mutesAllowed(shape))
        return "заглушено больше одной внутренней струны";
    const NoteSet sounding = soundingNotes(shape);
    if (sounding & ~allowedTones(chord))
        return "звучит нота не из аккорда";
    if ((requiredTones(chord.root, chord.kind) & ~sounding) != 0)
        return "не звучит нужная нота аккорда";
    if (lowestNote(shape) != chord.bass)
        return std::string("нижняя нота не ") + sharpName(chord.bass);
    return {};
}

std::vector<ChordId> chordReadings(const Shape &shape)
{
    // How rare each kind is in songs, in the order of kinds().
    static constexpr int KindRarity[]{0, 1, 2, 0, 1, 3, 2, 2, 4, 3, 3, 3, 1};
    static_assert(std::size(KindRarity) == 13);
    constexpr int InversionRarity = 2;
    constexpr int ForeignBassRarity = 3;
    constexpr int BassOnKindWithoutBass = 4;

    struct Reading {
        ChordId chord;
        int rarity;
    };
    std::vector<Reading> readings;
    const int bass = lowestNote(shape);
    if (bass < 0 || soundingCount(shape) < 2)
        return {};
    const NoteSet sounding = soundingNotes(shape);
    for (int root = 0; root < NoteCount; ++root)
        for (int kind = 0; kind < kindCount(); ++kind) {
            const NoteSet tones = chordTones(root, kind);
            if ((sounding & ~(tones | noteBit(bass))) || (requiredTones(root, kind) & ~sounding))
                continue;
            // Two strings make a power chord at most; a power chord over a
            // foreign bass is a triad with its third in the bass.
            const bool powerChord = kinds()[kind].intervals.size() == 2;
            if ((soundingCount(shape) < 3 && !powerChord) || (powerChord && bass != root))
                continue;
            int rarity = KindRarity[kind];
            if (bass != root) {
                rarity += (tones & noteBit(bass)) ? InversionRarity : ForeignBassRarity;
                if (!kinds()[kind].takesBass)
                    rarity += BassOnKindWithoutBass;
            }
            readings.push_back({{root, kind, bass}, rarity});
        }
    std::stable_sort(readings.begin(), readings.end(), [](const Reading &a, const Reading &b) {
        if (a.rarity != b.rarity)
            return a.rarity < b.rarity;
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
