#include "chordgen/voicing_engine.h"
#include "chordgen/voicing_generator.h"

#include <algorithm>
#include <optional>

namespace strunova::theory {
namespace {

// Effort weights of a shape beyond its fingering.
constexpr double PerFretUpTheNeck = 0.3;
// Effort of a stretch of 0..4 frets; frets are wider near the nut. Only
// the ukulele's short neck lets a hand reach four.
constexpr int LongestReach = 4;
constexpr std::array<double, LongestReach + 1> StretchLowOnTheNeck{0, 0.15, 0.6, 1.8, 3.0};
constexpr std::array<double, LongestReach + 1> StretchHighOnTheNeck{0, 0.1, 0.4, 1.2, 2.0};
constexpr int HighestLowFret = 4; // the frets counted as near the nut
constexpr double MutedBassString = 0.5;   // the strum just starts lower
constexpr double MutedTrebleString = 1.2; // the strum must stop short
// A muted string inside the chord needs a finger to damp it: easy when the
// finger on the bass note leans onto it, hard otherwise.
constexpr double MutedInnerString = 3.0;
constexpr double MutedBesideFinger = 1.2;
constexpr double OpenStringFarFromHand = 2.5;
// Close intervals low in the bass sound muddy: a second whose lower note
// lies below A2, or a third right above a bass note that is not the root
// (such a bass must stand clear of the chord).
constexpr int MuddyBelow = 45;
constexpr double MuddySecond = 2.0;
constexpr double CrowdedSlashBass = 2.3;
// A chord sounds fuller the lower its bass: effort per semitone above the
// lowest open string.
constexpr double PerSemitoneOfBass = 0.06;
constexpr int FarFromNut = 5;
// An open string between two fretted strings rings only when both fingers
// beside it arch cleanly over it.
constexpr double OpenStringBetweenFingers = 0.4;
constexpr double MissingFifth = 0.8;
constexpr double DoubledForeignBass = 1.0;
constexpr int HighestOpenPositionFret = 3;
// With the hand this high, an open string between fretted ones is refused.
constexpr int LowestFretOverOpenString = 4;

constexpr int BarreShapeStrings = 4; // a barre this wide makes a movable barre shape
// Fewest strings of a full shape (a power chord needs two).
constexpr int FullShapeStrings = 4;
// Instruments of this many strings or fewer hold no muted string inside a
// chord; each string more allows one more.
constexpr int StringsWithoutInnerMutes = 5;
// How far a guitar may be tuned from standard, every string alike, and
// still play the standard shapes: a semitone or a tone down, as players
// tune, or up to a capo's worth.
constexpr int LargestStandardShift = 5;


int midi(const InstrumentRules &rules, int index, int fret)
{
    return rules.openMidi[size_t(index)] + fret;
}

SoundingSpan soundingSpan(const InstrumentRules &rules, const WideShape &shape)
{
    SoundingSpan span{0, rules.strings - 1};
    while (span.first < rules.strings && shape[size_t(span.first)] == Muted)
        ++span.first;
    while (span.last > span.first && shape[size_t(span.last)] == Muted)
        --span.last;
    return span;
}

bool hasOpenString(const InstrumentRules &rules, const WideShape &shape)
{
    return std::find(shape.begin(), shape.begin() + rules.strings, 0) != shape.begin() + rules.strings;
}

bool easierThan(const InstrumentVoicing &a, const InstrumentVoicing &b)
{
    if (a.cost != b.cost)
        return a.cost < b.cost;
    return a.shape < b.shape; // a fixed order for equal efforts
}

std::string innerMutesText(int most)
{
    if (most == 0)
        return "заглушена внутренняя струна";
    if (most == 1)
        return "заглушено больше одной внутренней струны";
    return "заглушено больше " + std::to_string(most) + " внутренних струн";
}



bool validChord(const ChordId &chord)
{
    return chord.kind >= 0 && chord.kind < kindCount() && chord.root >= 0 && chord.root < NoteCount && chord.bass >= 0
           && chord.bass < NoteCount;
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

InstrumentRules rulesFor(const Instrument &instrument)
{
    InstrumentRules rules;
    rules.instrument = instrument;
    rules.strings = instrument.stringCount();
    for (int s = 0; s < rules.strings; ++s)
        rules.openMidi[size_t(s)] = instrument.openNote(s + 1);
    rules.lowestOpen = *std::min_element(instrument.openNotes.begin(), instrument.openNotes.end());
    rules.maxInnerMutes = std::max(0, rules.strings - StringsWithoutInnerMutes);
    rules.bassFree = instrument.reentrant();
    rules.alternatingBass = rules.strings == MaxStrings;
    rules.stretchNearNut = StretchLowOnTheNeck;
    rules.stretchUpTheNeck = StretchHighOnTheNeck;
    rules.highestOpenFret = HighestOpenPositionFret;
    if (rules.bassFree) {
        rules.mutedBassSide = rules.mutedTrebleSide = rules.mutedTrebleSideOfPowerChord = MutedInnerString;
    } else {
        rules.mutedBassSide = MutedBassString;
        rules.mutedTrebleSide = MutedTrebleString;
        // Power chords are played on the thick strings; the thin ones stay silent.
        rules.mutedTrebleSideOfPowerChord = MutedBassString;
        rules.perSemitoneOfBass = PerSemitoneOfBass;
    }
    const Instrument copy = instrument;
    rules.books = [copy](const ChordId &chord) {
        std::vector<BookVoicing> books;
        for (const InstrumentVoicing &voicing : instrumentBookShapes(copy, chord))
            books.push_back({voicing.shape, voicing.fingers, books.empty() ? BookTier::First : BookTier::Open, false});
        return books;
    };
    return rules;
}

} // namespace

bool isPowerChord(const ChordId &chord)
{
    return kinds()[size_t(chord.kind)].intervals.size() == 2;
}

ChordId standardChord(const InstrumentRules &rules, const ChordId &chord)
{
    const auto move = [&](int note) {
        return ((note - rules.semitonesFromStandard) % NoteCount + NoteCount) % NoteCount;
    };
    return {move(chord.root), chord.kind, move(chord.bass)};
}

const InstrumentRules &shapesFrom(const InstrumentRules &rules)
{
    return rules.semitonesFromStandard != 0 ? guitarRules() : rules;
}

const InstrumentRules &guitarRules()
{
    static const InstrumentRules rules = [] {
        InstrumentRules guitar = rulesFor(standardGuitar());
        guitar.barreLeads = true;
        guitar.books = [](const ChordId &chord) {
            std::vector<BookVoicing> books;
            for (const BookShape &book : bookShapes(chord)) {
                BookVoicing wide{mutedShape(), {}, book.tier, book.bassLeftOut};
                std::copy(book.shape.begin(), book.shape.end(), wide.shape.begin());
                std::copy(book.fingers.begin(), book.fingers.end(), wide.fingers.begin());
                books.push_back(wide);
            }
            return books;
        };
        return guitar;
    }();
    return rules;
}

InstrumentRules rulesOf(const Instrument &instrument)
{
    const std::optional<int> shift = tunedAsStandardGuitar(instrument) ? 0 : shiftFromStandard(instrument);
    if (!shift)
        return rulesFor(instrument);
    if (*shift == 0)
        return guitarRules();
    InstrumentRules rules = rulesFor(instrument);
    rules.semitonesFromStandard = *shift;
    return rules;
}

int soundingCount(const InstrumentRules &rules, const WideShape &shape)
{
    return static_cast<int>(std::count_if(shape.begin(), shape.begin() + rules.strings, [](int f) { return f != Muted; }));
}

NoteSet soundingNotes(const InstrumentRules &rules, const WideShape &shape)
{
    NoteSet set = 0;
    for (int s = 0; s < rules.strings; ++s)
        if (shape[size_t(s)] != Muted)
            set |= noteBit(pitchClass(midi(rules, s, shape[size_t(s)])));
    return set;
}

int lowestMidi(const InstrumentRules &rules, const WideShape &shape)
{
    int lowest = -1;
    for (int s = 0; s < rules.strings; ++s)
        if (shape[size_t(s)] != Muted) {
            const int note = midi(rules, s, shape[size_t(s)]);
            if (lowest < 0 || note < lowest)
                lowest = note;
        }
    return lowest;
}

int innerMutes(const InstrumentRules &rules, const WideShape &shape)
{
    const auto [first, last] = soundingSpan(rules, shape);
    return static_cast<int>(std::count(shape.begin() + first, shape.begin() + last + 1, Muted));
}

int hardInnerMutes(const InstrumentRules &rules, const WideShape &shape)
{
    const auto [first, last] = soundingSpan(rules, shape);
    int hard = 0;
    for (int s = first; s <= last; ++s)
        if (shape[size_t(s)] == Muted && !(s + 1 == last && shape[size_t(last)] > 0))
            ++hard;
    return hard;
}

bool fifthUnderRoot(const InstrumentRules &rules, const WideShape &shape, int root)
{
    if (!rules.alternatingBass)
        return false;
    int lowestString = rules.strings - 1;
    while (lowestString >= 0 && shape[size_t(lowestString)] == Muted)
        --lowestString;
    if (lowestString < 1 || shape[size_t(lowestString - 1)] == Muted)
        return false;
    const int bass = midi(rules, lowestString, shape[size_t(lowestString)]);
    const int next = midi(rules, lowestString - 1, shape[size_t(lowestString - 1)]);
    return bass == lowestMidi(rules, shape) && pitchClass(bass) == (root + 7) % NoteCount && pitchClass(next) == root
           && next > bass;
}

bool isOpenPosition(const InstrumentRules &rules, const WideShape &shape)
{
    return hasOpenString(rules, shape) && highestFretted(shape) <= rules.highestOpenFret
           && hardInnerMutes(rules, shape) == 0 && shape[0] != Muted;
}

bool isCleanShape(const InstrumentRules &rules, const ChordId &chord, const WideShape &shape)
{
    if (!isPowerChord(chord) && soundingCount(rules, shape) < std::min(FullShapeStrings, rules.strings))
        return false;
    if (hardInnerMutes(rules, shape) > 0)
        return false;
    return lowestFretted(shape) < FarFromNut || !hasOpenString(rules, shape);
}

bool isBarreShape(const WideFingers &fingers)
{
    for (int finger = 1; finger <= 4; ++finger) {
        const auto first = std::find(fingers.begin(), fingers.end(), finger);
        const auto last = std::find(fingers.rbegin(), fingers.rend(), finger);
        if (first != fingers.end() && (fingers.rend() - last) - (first - fingers.begin()) >= BarreShapeStrings)
            return true;
    }
    return false;
}

namespace {

// The rules a voicing keeps, in the order they are asked.
enum class Rule {
    Kept,
    NoSuchString,
    FretOutOfRange,
    TooFewStrings,
    TooWide,
    TooManyInnerMutes,
    PowerChordSkipsString,
    OpenStringUnderHand,
    ForeignNote,
    MissingTone,
    BassSilent,
    BassNotLowest,
    OpenStringRubsBass,
};

struct Breach {
    Rule rule = Rule::Kept;
    int string = 0; // 1-based, for NoSuchString
};

// The first rule the shape breaks; the search asks this for every shape it
// reaches, so it builds no text.
Breach brokenRule(const InstrumentRules &rules, const ChordId &chord, const WideShape &shape, bool powerChord)
{
    for (int s = 0; s < MaxStrings; ++s) {
        const int fret = shape[size_t(s)];
        if (s >= rules.strings && fret != Muted)
            return {Rule::NoSuchString, s + 1};
        if (fret != Muted && (fret < 0 || fret > rules.instrument.highestFret))
            return {Rule::FretOutOfRange};
    }
    if (soundingCount(rules, shape) < (powerChord ? 2 : 3))
        return {Rule::TooFewStrings};
    if (highestFretted(shape) - lowestFretted(shape) > rules.instrument.reach)
        return {Rule::TooWide};
    if (innerMutes(rules, shape) > rules.maxInnerMutes)
        return {Rule::TooManyInnerMutes};
    // A power chord sounds on neighbouring strings; one that skips a string
    // (E5 X 7 X 4 0 0) is no shape a player makes.
    if (powerChord && innerMutes(rules, shape) > 0)
        return {Rule::PowerChordSkipsString};
    // With the hand high up an open string between two fretted strings
    // needs fingers arching over it from far up the neck.
    if (lowestFretted(shape) >= LowestFretOverOpenString) {
        const auto [first, last] = soundingSpan(rules, shape);
        for (int s = first + 1; s < last; ++s)
            if (shape[size_t(s)] == 0 && std::any_of(shape.begin(), shape.begin() + s, [](int f) { return f > 0; })
                && std::any_of(shape.begin() + s + 1, shape.begin() + rules.strings, [](int f) { return f > 0; }))
                return {Rule::OpenStringUnderHand};
    }
    const NoteSet sounding = soundingNotes(rules, shape);
    if (sounding & ~allowedTones(chord))
        return {Rule::ForeignNote};
    if ((requiredTones(chord.root, chord.kind) & ~sounding) != 0)
        return {Rule::MissingTone};
    if (rules.bassFree)
        return {(sounding & noteBit(chord.bass)) == 0 ? Rule::BassSilent : Rule::Kept};
    const int lowest = lowestMidi(rules, shape);
    const bool alternating = chord.bass == chord.root && fifthUnderRoot(rules, shape, chord.root);
    if (pitchClass(lowest) != chord.bass && !alternating)
        return {Rule::BassNotLowest};
    // An open string a semitone above the bass (the open A over a G#) is a
    // clash no player lets sound.
    for (int s = 0; s < rules.strings; ++s)
        if (shape[size_t(s)] == 0 && midi(rules, s, 0) == lowest + 1)
            return {Rule::OpenStringRubsBass};
    return {};
}

} // namespace

std::string voicingProblem(const InstrumentRules &rules, const ChordId &chord, const WideShape &shape)
{
    const bool powerChord = isPowerChord(chord);
    const Breach breach = brokenRule(rules, chord, shape, powerChord);
    switch (breach.rule) {
    case Rule::Kept:
        return {};
    case Rule::NoSuchString:
        return "у инструмента нет струны " + std::to_string(breach.string);
    case Rule::FretOutOfRange:
        return "лад вне 0.." + std::to_string(rules.instrument.highestFret);
    case Rule::TooFewStrings:
        return "звучит меньше " + std::to_string(powerChord ? 2 : 3) + " струн";
    case Rule::TooWide:
        return "растяжка больше " + std::to_string(rules.instrument.reach) + " ладов";
    case Rule::TooManyInnerMutes:
        return innerMutesText(rules.maxInnerMutes);
    case Rule::PowerChordSkipsString:
        return "силовой аккорд через струну";
    case Rule::OpenStringUnderHand:
        return "открытая струна под рукой выше третьего лада";
    case Rule::ForeignNote:
        return "звучит нота не из аккорда";
    case Rule::MissingTone:
        return "не звучит нужная нота аккорда";
    case Rule::BassSilent:
        return std::string("не звучит бас ") + sharpName(chord.bass);
    case Rule::BassNotLowest:
        return std::string("нижняя нота не ") + sharpName(chord.bass);
    case Rule::OpenStringRubsBass:
        return "открытая струна звучит на полтона выше баса";
    }
    return {};
}

double playabilityCost(const InstrumentRules &rules, const ChordId &chord, const WideShape &shape, double fingeringCost)
{
    const int strings = rules.strings;
    double cost = fingeringCost;
    const int lowest = lowestFretted(shape);
    if (lowest > 0) {
        const int stretch = std::min(highestFretted(shape) - lowest, LongestReach);
        cost += PerFretUpTheNeck * (lowest - 1);
        cost += lowest <= HighestLowFret ? rules.stretchNearNut[size_t(stretch)] : rules.stretchUpTheNeck[size_t(stretch)];
    }
    int bassSide = 0;
    for (int s = strings - 1; s >= 0 && shape[size_t(s)] == Muted; --s)
        ++bassSide;
    int trebleSide = 0;
    for (int s = 0; s < strings && shape[size_t(s)] == Muted; ++s)
        ++trebleSide;
    cost += rules.mutedBassSide * bassSide
            + (isPowerChord(chord) ? rules.mutedTrebleSideOfPowerChord : rules.mutedTrebleSide) * trebleSide;
    const int hardMutes = hardInnerMutes(rules, shape);
    cost += MutedInnerString * hardMutes + MutedBesideFinger * (innerMutes(rules, shape) - hardMutes);
    for (int s = 1; s + 1 < strings; ++s)
        if (shape[size_t(s)] == 0 && shape[size_t(s - 1)] > 0 && shape[size_t(s + 1)] > 0)
            cost += OpenStringBetweenFingers;
    if (lowest >= FarFromNut)
        cost += OpenStringFarFromHand * static_cast<double>(std::count(shape.begin(), shape.begin() + strings, 0));

    std::array<int, MaxStrings> notes{};
    size_t count = 0;
    for (int s = 0; s < strings; ++s)
        if (shape[size_t(s)] != Muted) {
            // Kept in order as they come: at most seven notes.
            size_t at = count++;
            for (const int note = midi(rules, s, shape[size_t(s)]); at > 0 && notes[at - 1] > note; --at)
                notes[at] = notes[at - 1];
            notes[at] = midi(rules, s, shape[size_t(s)]);
        }
    if (rules.perSemitoneOfBass != 0)
        cost += rules.perSemitoneOfBass * (notes.front() - rules.lowestOpen);
    for (size_t i = 1; i < count; ++i) {
        const int interval = notes[i] - notes[i - 1];
        if (notes[i - 1] >= MuddyBelow || interval == 0)
            continue;
        if (interval <= 2)
            cost += MuddySecond;
        else if (interval <= 4 && i == 1 && chord.bass != chord.root)
            cost += CrowdedSlashBass;
    }
    if ((soundingNotes(rules, shape) & noteBit((chord.root + 7) % NoteCount)) == 0)
        cost += MissingFifth;
    if ((chordTones(chord.root, chord.kind) & noteBit(chord.bass)) == 0) {
        int bassNotes = 0;
        for (int s = 0; s < strings; ++s)
            if (shape[size_t(s)] != Muted && pitchClass(midi(rules, s, shape[size_t(s)])) == chord.bass)
                ++bassNotes;
        cost += DoubledForeignBass * (bassNotes - 1);
    }
    return cost;
}

namespace {

std::vector<InstrumentVoicing> search(const InstrumentRules &rules, const ChordId &chord)
{
    std::vector<InstrumentVoicing> result;
    const int strings = rules.strings;
    const int highestFret = rules.instrument.highestFret;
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
        for (int fret = 0; fret <= highestFret; ++fret) {
            const NoteSet note = noteBit(pitchClass(midi(rules, s, fret)));
            if (allowed & note) {
                options[size_t(s)].push_back({fret, note});
                stillPossible[size_t(s)] |= note;
                lowestPossible[size_t(s)] = std::min(lowestPossible[size_t(s)], midi(rules, s, fret));
            }
        }
    }
    WideShape shape = mutedShape();
    const int reach = rules.instrument.reach;
    const int fifth = (chord.root + 7) % NoteCount;
    const bool fifthMayLead = rules.alternatingBass && chord.bass == chord.root;
    const bool powerChord = isPowerChord(chord);
    // Muted strings since the last sounding one: inner mutes once another
    // string sounds.
    const auto visit = [&](const auto &self, int s, int lowest, int highest, int sounding, NoteSet notes,
                           int lowestNote, int inner, int pending) -> void {
        if (required & ~(notes | stillPossible[size_t(s)]))
            return;
        // The lowest note so far is no bass, and no string left can sound
        // under it: nothing below this node keeps the bass rule.
        if (!rules.bassFree && lowestNote != NoNote && pitchClass(lowestNote) != chord.bass
            && !(fifthMayLead && pitchClass(lowestNote) == fifth) && lowestPossible[size_t(s)] >= lowestNote)
            return;
        if (s == strings) {
            if (sounding < 2 || brokenRule(rules, chord, shape, powerChord).rule != Rule::Kept)
                return;
            const std::optional<WideFingering> fingering = bestFingering(shape);
            if (!fingering)
                return;
            result.push_back({shape, fingering->fingers, playabilityCost(rules, chord, shape, fingering->cost),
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
            if (fret == Muted) {
                shape[size_t(s)] = Muted;
                self(self, s + 1, low, high, sounding, notes, lowestNote, inner, sounding > 0 ? pending + 1 : 0);
                continue;
            }
            // Muted strings so far inside what sounds: too many already
            // rule out every shape below this one.
            if (inner + pending > rules.maxInnerMutes)
                continue;
            shape[size_t(s)] = fret;
            self(self, s + 1, low, high, sounding + 1, NoteSet(notes | note), std::min(lowestNote, midi(rules, s, fret)),
                 inner + pending, 0);
        }
        shape[size_t(s)] = Muted;
    };
    visit(visit, 0, highestFret + 1, 0, 0, 0, NoNote, 0, 0);
    std::sort(result.begin(), result.end(), easierThan);
    return result;
}

} // namespace

std::vector<InstrumentVoicing> searchVoicings(const InstrumentRules &rules, const ChordId &chord)
{
    if (!validChord(chord) || rules.strings < 2 || rules.strings > MaxStrings)
        return {};
    return search(shapesFrom(rules), standardChord(rules, chord));
}

} // namespace strunova::theory
