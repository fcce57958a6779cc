#include "chordgen/instrument_voicings.h"

#include "chordgen/book_shapes.h"
#include "chordgen/voicing_generator.h"


#include <algorithm>
#include <optional>

namespace strunova::theory {
namespace {

// The guitar's effort weights (see voicing_generator.cpp), read for any
// number of strings and a reach of up to four frets.
constexpr double PerFretUpTheNeck = 0.3;
constexpr double StretchLowOnTheNeck[]{0, 0.15, 0.6, 1.8, 3.0};
constexpr double StretchHighOnTheNeck[]{0, 0.1, 0.4, 1.2, 2.0};
constexpr int LongestReach = 4;
constexpr double MutedBassString = 0.5;
constexpr double MutedTrebleString = 1.2;
constexpr double MutedInnerString = 3.0;
constexpr double MutedBesideFinger = 1.2;
constexpr double OpenStringFarFromHand = 2.5;
constexpr int MuddyBelow = 45; // A2
constexpr double MuddySecond = 2.0;
constexpr double CrowdedSlashBass = 2.3;
constexpr double PerSemitoneOfBass = 0.06;
constexpr int FarFromNut = 5;
constexpr double OpenStringBetweenFingers = 0.4;
constexpr double MissingFifth = 0.8;
constexpr double DoubledForeignBass = 1.0;

// Choosing the variants, as the base does.
constexpr double VariantMargin = 6.0;
constexpr double OpenShapeMargin = 0.1;
constexpr double FullShapeMargin = 3.0;
constexpr long ShapesPerPosition = 2;
constexpr int FullShapeStrings = 4;
constexpr int HighestOpenPositionFret = 3;

// How far a guitar may be tuned from standard, every string alike, and
// still play the standard shapes: a semitone or a tone down, as players
// tune, or up to a capo's worth.
constexpr int LargestStandardShift = 5;

bool isPowerChord(const ChordId &chord)
{
    return kinds()[chord.kind].intervals.size() == 2;
}

int midi(const Instrument &instrument, int index, int fret)
{
    return instrument.note(index + 1, fret);
}

int soundingCount(const Instrument &instrument, const WideShape &shape)
{
    int count = 0;
    for (int s = 0; s < instrument.stringCount(); ++s)
        count += shape[size_t(s)] != Muted;
    return count;
}

NoteSet soundingNotes(const Instrument &instrument, const WideShape &shape)
{
    NoteSet set = 0;
    for (int s = 0; s < instrument.stringCount(); ++s)
        if (shape[size_t(s)] != Muted)
            set |= noteBit(pitchClass(midi(instrument, s, shape[size_t(s)])));
    return set;
}

// MIDI number of the lowest sounding note; -1 when nothing sounds.
int lowestMidi(const Instrument &instrument, const WideShape &shape)
{
    int lowest = -1;
    for (int s = 0; s < instrument.stringCount(); ++s)
        if (shape[size_t(s)] != Muted) {
            const int note = midi(instrument, s, shape[size_t(s)]);
            if (lowest < 0 || note < lowest)
                lowest = note;
        }
    return lowest;
}

int lowestFretted(const WideShape &shape)
{
    int lowest = 0;
    for (int fret : shape)
        if (fret > 0 && (lowest == 0 || fret < lowest))
            lowest = fret;
    return lowest;
}

int highestFretted(const WideShape &shape)
{
    return std::max(0, *std::max_element(shape.begin(), shape.end()));
}

SoundingSpan soundingSpan(const Instrument &instrument, const WideShape &shape)
{
    SoundingSpan span{0, instrument.stringCount() - 1};
    while (span.first < instrument.stringCount() && shape[size_t(span.first)] == Muted)
        ++span.first;
    while (span.last > span.first && shape[size_t(span.last)] == Muted)
        --span.last;
    return span;
}

int innerMutes(const Instrument &instrument, const WideShape &shape)
{
    const auto [first, last] = soundingSpan(instrument, shape);
    return static_cast<int>(std::count(shape.begin() + first, shape.begin() + last + 1, Muted));
}

// Muted strings inside the chord other than the one right above a fretted
// bass note, which the bass finger damps by leaning onto it.
int hardInnerMutes(const Instrument &instrument, const WideShape &shape)
{
    const auto [first, last] = soundingSpan(instrument, shape);
    int hard = 0;
    for (int s = first; s <= last; ++s)
        if (shape[size_t(s)] == Muted && !(s + 1 == last && shape[size_t(last)] > 0))
            ++hard;
    return hard;
}

bool withStringsLeftOut(const WideShape &part, const WideShape &whole)
{
    if (part == whole)
        return false;
    for (size_t s = 0; s < part.size(); ++s)
        if (part[s] != Muted && part[s] != whole[s])
            return false;
    return true;
}

bool isOpenPosition(const Instrument &instrument, const WideShape &shape)
{
    return std::find(shape.begin(), shape.begin() + instrument.stringCount(), 0) != shape.begin() + instrument.stringCount()
           && highestFretted(shape) <= HighestOpenPositionFret && hardInnerMutes(instrument, shape) == 0
           && shape[0] != Muted;
}

bool isCleanShape(const Instrument &instrument, const ChordId &chord, const WideShape &shape)
{
    const int full = std::min(FullShapeStrings, instrument.stringCount());
    if (!isPowerChord(chord) && soundingCount(instrument, shape) < full)
        return false;
    if (hardInnerMutes(instrument, shape) > 0)
        return false;
    return lowestFretted(shape) < FarFromNut
           || std::find(shape.begin(), shape.begin() + instrument.stringCount(), 0) == shape.begin() + instrument.stringCount();
}

double playabilityCost(const Instrument &instrument, const ChordId &chord, const WideShape &shape, double fingeringCost)
{
    const int strings = instrument.stringCount();
    double cost = fingeringCost;
    const int lowest = lowestFretted(shape);
    if (lowest > 0) {
        const int stretch = std::min(highestFretted(shape) - lowest, LongestReach);
        cost += PerFretUpTheNeck * (lowest - 1);
        cost += lowest <= 4 ? StretchLowOnTheNeck[stretch] : StretchHighOnTheNeck[stretch];
    }
    int bassSide = 0;
    for (int s = strings - 1; s >= 0 && shape[size_t(s)] == Muted; --s)
        ++bassSide;
    int trebleSide = 0;
    for (int s = 0; s < strings && shape[size_t(s)] == Muted; ++s)
        ++trebleSide;
    // A re-entrant instrument is strummed across all its few strings with
    // no bass to leave out: a string that must stay silent is as hard to
    // keep so on either side as one inside a guitar chord.
    const bool reentrant = instrument.reentrant();
    if (reentrant)
        cost += MutedInnerString * (bassSide + trebleSide);
    else
        cost += MutedBassString * bassSide + (isPowerChord(chord) ? MutedBassString : MutedTrebleString) * trebleSide;
    const int hardMutes = hardInnerMutes(instrument, shape);
    cost += MutedInnerString * hardMutes + MutedBesideFinger * (innerMutes(instrument, shape) - hardMutes);
    for (int s = 1; s + 1 < strings; ++s)
        if (shape[size_t(s)] == 0 && shape[size_t(s - 1)] > 0 && shape[size_t(s + 1)] > 0)
            cost += OpenStringBetweenFingers;
    if (lowest >= FarFromNut)
        cost += OpenStringFarFromHand * static_cast<double>(std::count(shape.begin(), shape.begin() + strings, 0));

    std::vector<int> notes;
    for (int s = 0; s < strings; ++s)
        if (shape[size_t(s)] != Muted)
            notes.push_back(midi(instrument, s, shape[size_t(s)]));
    std::sort(notes.begin(), notes.end());
    if (!reentrant)
        cost += PerSemitoneOfBass * (notes.front() - *std::min_element(instrument.openNotes.begin(), instrument.openNotes.end()));
    for (size_t i = 1; i < notes.size(); ++i) {
        const int interval = notes[i] - notes[i - 1];
        if (notes[i - 1] >= MuddyBelow || interval == 0)
            continue;
        if (interval <= 2)
            cost += MuddySecond;
        else if (interval <= 4 && i == 1 && chord.bass != chord.root)
            cost += CrowdedSlashBass;
    }
    if ((soundingNotes(instrument, shape) & noteBit((chord.root + 7) % NoteCount)) == 0)
        cost += MissingFifth;
    if ((chordTones(chord.root, chord.kind) & noteBit(chord.bass)) == 0) {
        int bassNotes = 0;
        for (int s = 0; s < strings; ++s)
            if (shape[size_t(s)] != Muted && pitchClass(midi(instrument, s, shape[size_t(s)])) == chord.bass)
                ++bassNotes;
        cost += DoubledForeignBass * (bassNotes - 1);
    }
    return cost;
}

bool easierThan(const InstrumentVoicing &a, const InstrumentVoicing &b)
{
    if (a.cost != b.cost)
        return a.cost < b.cost;
    return a.shape < b.shape; // a fixed order for equal efforts
}

// The fifth of the chord on the lowest sounding string with the root on
// the next string up: a bass the thumb alternates.
bool fifthUnderRoot(const Instrument &instrument, const WideShape &shape, int root)
{
    if (!alternatesBass(instrument))
        return false;
    int lowestString = instrument.stringCount() - 1;
    while (lowestString >= 0 && shape[size_t(lowestString)] == Muted)
        --lowestString;
    if (lowestString < 1 || shape[size_t(lowestString - 1)] == Muted)
        return false;
    const int bass = midi(instrument, lowestString, shape[size_t(lowestString)]);
    const int next = midi(instrument, lowestString - 1, shape[size_t(lowestString - 1)]);
    return bass == lowestMidi(instrument, shape) && pitchClass(bass) == (root + 7) % NoteCount
           && pitchClass(next) == root && next > bass;
}

bool validChord(const ChordId &chord)
{
    return chord.kind >= 0 && chord.kind < kindCount() && chord.root >= 0 && chord.root < NoteCount && chord.bass >= 0
           && chord.bass < NoteCount;
}

InstrumentVoicing fromBase(const Voicing &voicing)
{
    InstrumentVoicing wide;
    wide.shape = mutedShape();
    for (int s = 0; s < theory::Strings; ++s) {
        wide.shape[size_t(s)] = voicing.shape[size_t(s)];
        wide.fingers[size_t(s)] = voicing.fingers[size_t(s)];
    }
    wide.cost = voicing.cost;
    wide.position = voicing.position;
    return wide;
}

// Semitones the instrument lies from the standard guitar when every string
// is tuned alike (-1 for a guitar a semitone down); nothing otherwise.
std::optional<int> shiftFromStandard(const Instrument &instrument)
{
    const Instrument &guitar = standardGuitar();
    if (instrument.stringCount() != guitar.stringCount() || instrument.highestFret != guitar.highestFret
        || instrument.reach != guitar.reach)
        return std::nullopt;
    const int shift = instrument.openNotes.front() - guitar.openNotes.front();
    for (int s = 0; s < guitar.stringCount(); ++s)
        if (instrument.openNotes[size_t(s)] - guitar.openNotes[size_t(s)] != shift)
            return std::nullopt;
    if (std::abs(shift) > LargestStandardShift)
        return std::nullopt;
    return shift;
}

// The standard shapes of the chord the shifted tuning's shapes sound as.
ChordId standardChordFor(const ChordId &chord, int shift)
{
    const auto move = [&](int note) { return ((note - shift) % NoteCount + NoteCount) % NoteCount; };
    return {move(chord.root), chord.kind, move(chord.bass)};
}

std::vector<InstrumentVoicing> searchVoicings(const Instrument &instrument, const ChordId &chord)
{
    std::vector<InstrumentVoicing> result;
    const int strings = instrument.stringCount();
    const NoteSet allowed = allowedTones(chord);
    const NoteSet required = requiredTones(chord.root, chord.kind);
    // Per string: muted, or a fret whose note the chord allows. Only these
    // frets are tried, which keeps seven strings fast.
    struct Option {
        int fret;
        NoteSet note; // none for a muted string
    };
    std::array<std::vector<Option>, MaxStrings> options;
    // The tones the strings from s on can still add.
    std::array<NoteSet, MaxStrings + 1> stillPossible{};
    // The lowest note the strings from s on can still sound.
    constexpr int NoNote = 1000;
    std::array<int, MaxStrings + 1> lowestPossible;
    lowestPossible.fill(NoNote);
    for (int s = strings - 1; s >= 0; --s) {
        options[size_t(s)].push_back({Muted, 0});
        stillPossible[size_t(s)] = stillPossible[size_t(s + 1)];
        lowestPossible[size_t(s)] = lowestPossible[size_t(s + 1)];
        for (int fret = 0; fret <= instrument.highestFret; ++fret) {
            const NoteSet note = noteBit(pitchClass(midi(instrument, s, fret)));
            if (allowed & note) {
                options[size_t(s)].push_back({fret, note});
                stillPossible[size_t(s)] |= note;
                lowestPossible[size_t(s)] = std::min(lowestPossible[size_t(s)], midi(instrument, s, fret));
            }
        }
    }
    WideShape shape = mutedShape();
    const bool bassFree = instrument.reentrant();
    const int reach = instrument.reach;
    const int mutesAllowed = maxInnerMutes(instrument);
    const int fifth = (chord.root + 7) % NoteCount;
    const bool fifthMayLead = alternatesBass(instrument) && chord.bass == chord.root;
    const auto visit = [&](const auto &self, int s, int lowest, int highest, int sounding, NoteSet notes,
                           int lowestNote) -> void {
        if (required & ~(notes | stillPossible[size_t(s)]))
            return;
        // The lowest note so far is no bass, and no string left can sound
        // under it: nothing below this node keeps the bass rule.
        if (!bassFree && lowestNote != NoNote && pitchClass(lowestNote) != chord.bass
            && !(fifthMayLead && pitchClass(lowestNote) == fifth) && lowestPossible[size_t(s)] >= lowestNote)
            return;
        if (s == strings) {
            // The bass first: most shapes that reach here fail on it, and
            // it costs less to ask than the whole list of rules.
            if (sounding < 2 || (!bassFree && pitchClass(lowestMidi(instrument, shape)) != chord.bass
                                 && !(chord.bass == chord.root && fifthUnderRoot(instrument, shape, chord.root))))
                return;
            if (!voicingProblem(instrument, chord, shape).empty())
                return;
            const std::optional<WideFingering> fingering = bestFingering(shape);
            if (!fingering)
                return;
            result.push_back({shape, fingering->fingers, playabilityCost(instrument, chord, shape, fingering->cost),
                              lowestFretted(shape), false});
            return;
        }
        for (const auto [fret, note] : options[size_t(s)]) {
            int low = lowest;
            int high = highest;
            if (fret > 0) {
                low = std::min(low, fret);
                high = std::max(high, fret);
                if (high - low > reach)
                    continue;
            }
            shape[size_t(s)] = fret;
            // Muted strings so far inside what sounds: too many already
            // rule out every shape below this one.
            if (fret != Muted && innerMutes(instrument, shape) > mutesAllowed) {
                shape[size_t(s)] = Muted;
                continue;
            }
            const int sounded = fret == Muted ? NoNote : midi(instrument, s, fret);
            self(self, s + 1, low, high, sounding + (fret != Muted), NoteSet(notes | note), std::min(lowestNote, sounded));
        }
        shape[size_t(s)] = Muted;
    };
    visit(visit, 0, instrument.highestFret + 1, 0, 0, 0, NoNote);
    std::sort(result.begin(), result.end(), easierThan);
    return result;
}

std::vector<InstrumentVoicing> pickGenerated(const Instrument &instrument, const ChordId &chord,
                                             const std::vector<InstrumentVoicing> &voicings)
{
    std::vector<InstrumentVoicing> picked;
    if (voicings.empty())
        return picked;
    const auto repeats = [&](const WideShape &shape) {
        return std::any_of(picked.begin(), picked.end(), [&](const InstrumentVoicing &v) {
            return v.shape == shape || withStringsLeftOut(v.shape, shape) || withStringsLeftOut(shape, v.shape);
        });
    };
    bool octaveCopiesAllowed = false;
    const auto octaveCopy = [&](const WideShape &shape) {
        if (octaveCopiesAllowed)
            return false;
        return std::any_of(picked.begin(), picked.end(), [&](const InstrumentVoicing &v) {
            for (int frets : {-NoteCount, NoteCount}) {
                WideShape moved = shape;
                bool onNeck = true;
                for (int &fret : moved)
                    if (fret != Muted && (fret += frets) < 0)
                        onNeck = false;
                if (onNeck && (moved == v.shape || withStringsLeftOut(moved, v.shape) || withStringsLeftOut(v.shape, moved)))
                    return true;
            }
            return false;
        });
    };
    for (InstrumentVoicing book : instrumentBookShapes(instrument, chord)) {
        if (repeats(book.shape) || static_cast<int>(picked.size()) == MaxVariants)
            continue;
        // The model's effort of the same shape, so that what follows is
        // measured against it like with like.
        for (const InstrumentVoicing &voicing : voicings)
            if (voicing.shape == book.shape)
                book.cost = voicing.cost;
        picked.push_back(book);
    }
    if (picked.empty()) {
        // Variant 1: the easiest shape at the nut when it is nearly as easy
        // as the easiest of all (never for power chords), else the easiest.
        const InstrumentVoicing *first = &voicings.front();
        if (!isPowerChord(chord))
            for (const InstrumentVoicing &voicing : voicings)
                if (isOpenPosition(instrument, voicing.shape)) {
                    if (voicing.cost <= first->cost + OpenShapeMargin)
                        first = &voicing;
                    break;
                }
        picked.push_back(*first);
    }
    const double limit = std::max_element(picked.begin(), picked.end(), easierThan)->cost + VariantMargin;
    const auto heldAt = [&](int position) {
        return std::count_if(picked.begin(), picked.end(), [&](const InstrumentVoicing &v) { return v.position == position; });
    };
    const auto fill = [&](double costLimit, bool cleanOnly, long perPosition) {
        for (const InstrumentVoicing &voicing : voicings) {
            if (static_cast<int>(picked.size()) == MaxVariants || voicing.cost > costLimit)
                return;
            if ((cleanOnly && !isCleanShape(instrument, chord, voicing.shape)) || heldAt(voicing.position) >= perPosition
                || repeats(voicing.shape) || octaveCopy(voicing.shape))
                continue;
            picked.push_back(voicing);
        }
    };
    const auto fillAll = [&] {
        fill(limit, true, ShapesPerPosition);
        fill(limit + FullShapeMargin, true, ShapesPerPosition);
        fill(limit, false, 1);
        fill(limit + FullShapeMargin, false, 1);
    };
    fillAll();
    fill(limit + 2 * FullShapeMargin, true, 1);
    if (static_cast<int>(picked.size()) < MaxVariants) {
        octaveCopiesAllowed = true;
        fillAll();
    }
    return picked;
}

} // namespace

bool alternatesBass(const Instrument &instrument)
{
    return instrument.stringCount() == MaxStrings;
}

int maxInnerMutes(const Instrument &instrument)
{
    constexpr int StringsWithoutInnerMutes = 5;
    return std::max(0, instrument.stringCount() - StringsWithoutInnerMutes);
}

std::string voicingProblem(const Instrument &instrument, const ChordId &chord, const WideShape &shape)
{
    const int strings = instrument.stringCount();
    for (int s = 0; s < MaxStrings; ++s) {
        const int fret = shape[size_t(s)];
        if (s >= strings && fret != Muted)
            return "у инструмента нет струны " + std::to_string(s + 1);
        if (fret != Muted && (fret < 0 || fret > instrument.highestFret))
            return "лад вне 0.." + std::to_string(instrument.highestFret);
    }
    const bool powerChord = isPowerChord(chord);
    const int minimum = powerChord ? 2 : 3;
    if (soundingCount(instrument, shape) < minimum)
        return "звучит меньше " + std::to_string(minimum) + " струн";
    if (highestFretted(shape) - lowestFretted(shape) > instrument.reach)
        return "растяжка больше " + std::to_string(instrument.reach) + " ладов";
    if (innerMutes(instrument, shape) > maxInnerMutes(instrument))
        return "заглушено больше " + std::to_string(maxInnerMutes(instrument)) + " внутренних струн";
    if (powerChord && innerMutes(instrument, shape) > 0)
        return "силовой аккорд через струну";
    if (lowestFretted(shape) >= 4) {
        const auto [first, last] = soundingSpan(instrument, shape);
        for (int s = first + 1; s < last; ++s)
            if (shape[size_t(s)] == 0 && std::any_of(shape.begin(), shape.begin() + s, [](int f) { return f > 0; })
                && std::any_of(shape.begin() + s + 1, shape.begin() + strings, [](int f) { return f > 0; }))
                return "открытая струна под рукой выше третьего лада";
    }
    const NoteSet sounding = soundingNotes(instrument, shape);
    if (sounding & ~allowedTones(chord))
        return "звучит нота не из аккорда";
    if ((requiredTones(chord.root, chord.kind) & ~sounding) != 0)
        return "не звучит нужная нота аккорда";
    if (instrument.reentrant()) {
        if ((sounding & noteBit(chord.bass)) == 0)
            return std::string("не звучит бас ") + sharpName(chord.bass);
        return {};
    }
    const int lowest = lowestMidi(instrument, shape);
    const bool alternating = chord.bass == chord.root && fifthUnderRoot(instrument, shape, chord.root);
    if (pitchClass(lowest) != chord.bass && !alternating)
        return std::string("нижняя нота не ") + sharpName(chord.bass);
    for (int s = 0; s < strings; ++s)
        if (shape[size_t(s)] == 0 && midi(instrument, s, 0) == lowest + 1)
            return "открытая струна звучит на полтона выше баса";
    return {};
}

std::vector<InstrumentVoicing> instrumentVoicings(const Instrument &instrument, const ChordId &chord)
{
    if (!validChord(chord) || instrument.stringCount() < 2 || instrument.stringCount() > MaxStrings)
        return {};
    std::vector<InstrumentVoicing> result;
    if (tunedAsStandardGuitar(instrument)) {
        for (const Voicing &voicing : chordVoicings(chord))
            result.push_back(fromBase(voicing));
        return result;
    }
    if (const std::optional<int> shift = shiftFromStandard(instrument)) {
        for (const Voicing &voicing : chordVoicings(standardChordFor(chord, *shift)))
            result.push_back(fromBase(voicing));
        return result;
    }
    return searchVoicings(instrument, chord);
}

std::vector<InstrumentVoicing> instrumentVariants(const Instrument &instrument, const ChordId &chord)
{
    if (!validChord(chord) || instrument.stringCount() < 2 || instrument.stringCount() > MaxStrings)
        return {};
    std::vector<InstrumentVoicing> result;
    const std::optional<int> shift = tunedAsStandardGuitar(instrument) ? 0 : shiftFromStandard(instrument);
    if (shift) {
        // The base's own choice, book shapes and their fingers first.
        const ChordId standard = standardChordFor(chord, *shift);
        const std::vector<BookShape> books = bookShapes(standard);
        for (const Voicing &voicing : pickVariants(standard, chordVoicings(standard))) {
            InstrumentVoicing wide = fromBase(voicing);
            wide.fromBook = std::any_of(books.begin(), books.end(), [&](const BookShape &b) { return b.shape == voicing.shape; });
            result.push_back(wide);
        }
        return result;
    }
    return pickGenerated(instrument, chord, searchVoicings(instrument, chord));
}

std::vector<ChordId> instrumentChordReadings(const Instrument &instrument, const WideShape &shape)
{
    const int lowest = lowestMidi(instrument, shape);
    const int count = soundingCount(instrument, shape);
    if (lowest < 0 || count < 2)
        return {};
    // On a re-entrant tuning no string holds the bass: the chord is read
    // over its root, as it is over a seven-string fifth under the root.
    const bool reentrant = instrument.reentrant();
    std::array<int, NoteCount> bassOfRoot;
    for (int root = 0; root < NoteCount; ++root)
        bassOfRoot[size_t(root)] = reentrant || fifthUnderRoot(instrument, shape, root) ? root : pitchClass(lowest);
    return readingsOf(soundingNotes(instrument, shape), count, bassOfRoot);
}

} // namespace strunova::theory
