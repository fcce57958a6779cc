#include "chordgen/voicing_generator.h"

#include "chordgen/book_shapes.h"

#include <algorithm>
#include <map>
#include <optional>

namespace strunova::theory {
namespace {

// Effort weights of a shape beyond its fingering.
constexpr double PerFretUpTheNeck = 0.3;
// Effort of a stretch of 0..3 frets; frets are wider near the nut.
constexpr double StretchLowOnTheNeck[MaxStretch + 1]{0, 0.15, 0.6, 1.8};
constexpr double StretchHighOnTheNeck[MaxStretch + 1]{0, 0.1, 0.4, 1.2};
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
// A chord sounds fuller the lower its bass: effort per semitone above low E.
constexpr double PerSemitoneOfBass = 0.06;
constexpr int FarFromNut = 5;
// An open string between two fretted strings rings only when both fingers
// beside it arch cleanly over it.
constexpr double OpenStringBetweenFingers = 0.4;
constexpr double MissingFifth = 0.8;
constexpr double DoubledForeignBass = 1.0;

// How much harder than variant 1 a variant may be, and how much harder the
// open-position book shape may be than the easiest voicing.
constexpr double VariantMargin = 6.0;
constexpr double OpenShapeMargin = 0.1;
constexpr double BarreShapeMargin = 2.5;
constexpr int BarreShapeStrings = 4; // a barre this wide makes a movable barre shape
// A book shape far harder than variant 1 is left for the listing of rank.
constexpr double BookShapeMargin = 7.0;
// Shapes of one hand position listed before other positions get a turn.
constexpr long ShapesPerPosition = 2;
// How much harder than the margin a full, cleanly muted shape may be when
// the eight variants are not yet filled.
constexpr double FullShapeMargin = 3.0;
// Fewest strings of a full shape (a power chord needs two).
constexpr int FullShapeStrings = 4;

std::uint64_t shapeKey(const Shape &shape)
{
    std::uint64_t key = 0;
    for (int fret : shape)
        key = key * 17 + static_cast<std::uint64_t>(fret + 1);
    return key;
}

bool easierThan(const Voicing &a, const Voicing &b)
{
    if (a.cost != b.cost)
        return a.cost < b.cost;
    return shapeKey(a.shape) < shapeKey(b.shape); // a fixed order for equal efforts
}

// Calls visit for every shape with frets in range and a reachable stretch:
// each string muted, open, or fretted within four frets of the lowest fretted.
template <typename Visit>
void forEachShape(Visit visit)
{
    for (int lowest = 0; lowest <= HighestFret; ++lowest) {
        std::vector<int> options{Muted, 0};
        if (lowest > 0)
            for (int fret = lowest; fret <= std::min(HighestFret, lowest + MaxStretch); ++fret)
                options.push_back(fret);
        const int n = static_cast<int>(options.size());
        std::array<int, Strings> digit{};
        while (true) {
            Shape shape;
            bool reachesLowest = lowest == 0;
            for (int s = 0; s < Strings; ++s) {
                shape[s] = options[digit[s]];
                reachesLowest = reachesLowest || shape[s] == lowest;
            }
            if (reachesLowest)
                visit(shape);
            int s = 0;
            while (s < Strings && ++digit[s] == n)
                digit[s++] = 0;
            if (s == Strings)
                break;
        }
    }
}

} // namespace

bool isCleanShape(const ChordId &chord, const Shape &shape)
{
    const bool powerChord = kinds()[chord.kind].intervals.size() == 2;
    if (!powerChord && soundingCount(shape) < FullShapeStrings)
        return false;
    if (hardInnerMutes(shape) > 0)
        return false;
    return lowestFretted(shape) < FarFromNut || std::find(shape.begin(), shape.end(), 0) == shape.end();
}

int hardInnerMutes(const Shape &shape)
{
    const auto [first, last] = soundingSpan(shape);
    int hard = 0;
    // The finger on the bass note leans onto the next thinner string.
    for (int s = first; s <= last; ++s)
        if (shape[s] == Muted && !(s + 1 == last && shape[last] > 0))
            ++hard;
    return hard;
}

bool isOpenPosition(const Shape &shape)
{
    return std::find(shape.begin(), shape.end(), 0) != shape.end() && highestFretted(shape) <= 3
           && hardInnerMutes(shape) == 0 && shape[0] != Muted;
}

bool isBarreShape(const Fingers &fingers)
{
    for (int finger = 1; finger <= 4; ++finger) {
        const auto first = std::find(fingers.begin(), fingers.end(), finger);
        const auto last = std::find(fingers.rbegin(), fingers.rend(), finger);
        if (first != fingers.end() && (fingers.rend() - last) - (first - fingers.begin()) >= BarreShapeStrings)
            return true;
    }
    return false;
}

double playabilityCost(const ChordId &chord, const Shape &shape, const Fingering &fingering)
{
    double cost = fingering.cost;
    const int lowest = lowestFretted(shape);
    if (lowest > 0) {
        const int stretch = highestFretted(shape) - lowest;
        cost += PerFretUpTheNeck * (lowest - 1);
        cost += lowest <= 4 ? StretchLowOnTheNeck[stretch] : StretchHighOnTheNeck[stretch];
    }
    int bassSide = 0;
    for (int s = Strings - 1; s >= 0 && shape[s] == Muted; --s)
        ++bassSide;
    int trebleSide = 0;
    for (int s = 0; s < Strings && shape[s] == Muted; ++s)
        ++trebleSide;
    // Power chords are played on the thick strings; the thin ones stay silent.
    const bool powerChord = kinds()[chord.kind].intervals.size() == 2;
    cost += MutedBassString * bassSide + (powerChord ? MutedBassString : MutedTrebleString) * trebleSide;
    const int hardMutes = hardInnerMutes(shape);
    cost += MutedInnerString * hardMutes + MutedBesideFinger * (innerMutes(shape) - hardMutes);
    for (int s = 1; s + 1 < Strings; ++s)
        if (shape[s] == 0 && shape[s - 1] > 0 && shape[s + 1] > 0)
            cost += OpenStringBetweenFingers;
    if (lowest >= FarFromNut)
        cost += OpenStringFarFromHand * static_cast<double>(std::count(shape.begin(), shape.end(), 0));

    std::vector<int> notes;
    for (int s = 0; s < Strings; ++s)
        if (shape[s] != Muted)
            notes.push_back(midiNote(s + 1, shape[s]));
    std::sort(notes.begin(), notes.end());
    cost += PerSemitoneOfBass * (notes.front() - OpenStringMidi[Strings - 1]);
    for (size_t i = 1; i < notes.size(); ++i) {
        const int interval = notes[i] - notes[i - 1];
        if (notes[i - 1] >= MuddyBelow || interval == 0)
            continue;
        if (interval <= 2)
            cost += MuddySecond;
        else if (interval <= 4 && i == 1 && chord.bass != chord.root)
            cost += CrowdedSlashBass;
    }

    if ((soundingNotes(shape) & noteBit((chord.root + 7) % NoteCount)) == 0)
        cost += MissingFifth;
    if ((chordTones(chord.root, chord.kind) & noteBit(chord.bass)) == 0) {
        int bassNotes = 0;
        for (int s = 0; s < Strings; ++s)
            if (shape[s] != Muted && pitchClass(midiNote(s + 1, shape[s])) == chord.bass)
                ++bassNotes;
        cost += DoubledForeignBass * (bassNotes - 1);
    }
    return cost;
}

std::vector<ChordVoicings> allVoicings()
{
    const std::vector<ChordId> chords = selectableChords();
    std::map<ChordId, size_t> indexOf;
    for (size_t i = 0; i < chords.size(); ++i)
        indexOf[chords[i]] = i;
    // chordIndex[root][kind][bass], -1 for a chord the window cannot select
    std::vector<int> chordIndex(NoteCount * kindCount() * NoteCount, -1);
    for (const auto &[chord, index] : indexOf)
        chordIndex[(chord.root * kindCount() + chord.kind) * NoteCount + chord.bass] = static_cast<int>(index);

    std::vector<ChordVoicings> result(chords.size());
    for (size_t i = 0; i < chords.size(); ++i)
        result[i].chord = chords[i];

    forEachShape([&](const Shape &shape) {
        if (soundingCount(shape) < 2 || !mutesAllowed(shape))
            return;
        const NoteSet sounding = soundingNotes(shape);
        const int bass = lowestNote(shape);
        std::optional<Fingering> fingering;
        bool fingeringTried = false;
        for (int root = 0; root < NoteCount; ++root)
            for (int kind = 0; kind < kindCount(); ++kind) {
                const int index = chordIndex[(root * kindCount() + kind) * NoteCount + bass];
                if (index < 0)
                    continue;
                const NoteSet allowed = chordTones(root, kind) | noteBit(bass);
                if ((sounding & ~allowed) || (requiredTones(root, kind) & ~sounding))
                    continue;
                const ChordId &chord = chords[static_cast<size_t>(index)];
                if (!voicingProblem(chord, shape).empty())
                    continue;
                if (!fingeringTried) {
                    fingering = bestFingering(shape);
                    fingeringTried = true;
                }
                if (!fingering)
                    return;
                result[static_cast<size_t>(index)].variants.push_back(
                    {shape, fingering->fingers, playabilityCost(chord, shape, *fingering), lowestFretted(shape)});
            }
    });
    for (ChordVoicings &group : result)
        std::sort(group.variants.begin(), group.variants.end(), easierThan);
    return result;
}

std::vector<Voicing> chordVoicings(const ChordId &chord)
{
    std::vector<Voicing> result;
    if (chord.kind < 0 || chord.kind >= kindCount() || chord.root < 0 || chord.root >= NoteCount || chord.bass < 0
        || chord.bass >= NoteCount)
        return result;
    const NoteSet allowed = allowedTones(chord);
    const NoteSet required = requiredTones(chord.root, chord.kind);
    // Per string: muted, or a fret whose note the chord allows.
    std::array<std::vector<int>, Strings> options;
    for (int s = 0; s < Strings; ++s) {
        options[size_t(s)].push_back(Muted);
        for (int fret = 0; fret <= HighestFret; ++fret)
            if (allowed & noteBit(pitchClass(midiNote(s + 1, fret))))
                options[size_t(s)].push_back(fret);
    }
    // The same shapes allVoicings() visits for the chord: every fretted
    // string within the reach of the lowest fretted one.
    Shape shape{};
    const auto visit = [&](const auto &self, int s, int lowest, int highest) -> void {
        if (s == Strings) {
            if (soundingCount(shape) < 2 || !mutesAllowed(shape) || lowestNote(shape) != chord.bass)
                return;
            if ((required & ~soundingNotes(shape)) || !voicingProblem(chord, shape).empty())
                return;
            const std::optional<Fingering> fingering = bestFingering(shape);
            if (!fingering)
                return;
            result.push_back({shape, fingering->fingers, playabilityCost(chord, shape, *fingering), lowestFretted(shape)});
            return;
        }
        for (int fret : options[size_t(s)]) {
            int low = lowest;
            int high = highest;
            if (fret > 0) {
                low = std::min(low, fret);
                high = std::max(high, fret);
                if (high - low > MaxStretch)
                    continue;
            }
            shape[size_t(s)] = fret;
            self(self, s + 1, low, high);
        }
    };
    visit(visit, 0, HighestFret + 1, 0);
    std::sort(result.begin(), result.end(), easierThan);
    return result;
}

namespace {

// Variant 1 when no book shape voices the chord: the easiest open-position
// voicing when it is nearly as easy as the easiest of all (never for power
// chords), else the easiest barre shape when that is fair, else the easiest.
const Voicing &easiestFirst(const ChordId &chord, const std::vector<Voicing> &voicings)
{
    const Voicing &easiest = voicings.front();
    const auto easiestOf = [&](auto kindOfShape, double margin) -> const Voicing * {
        for (const Voicing &voicing : voicings)
            if (kindOfShape(voicing))
                return voicing.cost <= easiest.cost + margin ? &voicing : nullptr;
        return nullptr;
    };
    // Power chords live on the thick strings, never as open-position shapes.
    const bool powerChord = kinds()[chord.kind].intervals.size() == 2;
    if (const Voicing *open = powerChord ? nullptr : easiestOf([](const Voicing &v) { return isOpenPosition(v.shape); }, OpenShapeMargin))
        return *open;
    if (const Voicing *barre = easiestOf([](const Voicing &v) { return isBarreShape(v.fingers); }, BarreShapeMargin))
        return *barre;
    return easiest;
}

} // namespace

namespace {

// A slash over a kind that takes no bass has no book shape of its own: its
// lead is a book shape of the chord with the bass put under it, which may
// take the bass with the hand's whole reach (Bm9/A as 5 2 0 2 2 X, the
// little finger on the low E three frets past the others). A teacher shows
// the easier compact voicing instead (X 0 0 4 2 2) when there is one as
// full, cleanly muted and near the same frets; the book shape follows it.
void leadWithCompactShape(const ChordId &chord, const std::vector<Voicing> &voicings, std::vector<Voicing> &picked)
{
    const Voicing lead = picked.front();
    const auto stretchOf = [](const Shape &shape) { return highestFretted(shape) - lowestFretted(shape); };
    if (stretchOf(lead.shape) < MaxStretch)
        return;
    for (const Voicing &voicing : voicings) { // easiest first
        if (voicing.cost > lead.cost)
            return;
        if (stretchOf(voicing.shape) >= MaxStretch || soundingCount(voicing.shape) < soundingCount(lead.shape) - 1
            || lowestFretted(voicing.shape) > lowestFretted(lead.shape) + 2 || !isCleanShape(chord, voicing.shape))
            continue;
        const auto listed = std::find_if(picked.begin(), picked.end(), [&](const Voicing &v) { return v.shape == voicing.shape; });
        if (listed != picked.end()) {
            std::rotate(picked.begin(), listed, listed + 1);
        } else {
            picked.insert(picked.begin(), voicing);
            if (static_cast<int>(picked.size()) > MaxVariants)
                picked.pop_back();
        }
        return;
    }
}

} // namespace

std::vector<Voicing> pickVariants(const ChordId &chord, const std::vector<Voicing> &voicings)
{
    std::vector<Voicing> picked;
    if (voicings.empty())
        return picked;
    // A shape already listed, or a listed shape with strings added, says
    // nothing new; nor does a listed shape with strings left out, unless
    // books teach it as the easier form.
    const auto repeats = [&](const Shape &shape) {
        return std::any_of(picked.begin(), picked.end(), [&](const Voicing &v) {
            return v.shape == shape || withStringsLeftOut(v.shape, shape);
        });
    };
    const auto cutOfListed = [&](const Shape &shape) {
        return std::any_of(picked.begin(), picked.end(), [&](const Voicing &v) { return withStringsLeftOut(shape, v.shape); });
    };
    // A listed shape twelve frets higher or lower, whole or with strings
    // left out or added, waits until nothing else fills the eight.
    bool octaveCopiesAllowed = false;
    const auto octaveCopy = [&](const Shape &shape) {
        if (octaveCopiesAllowed)
            return false;
        const auto moved = [&](int frets) -> std::optional<Shape> {
            Shape result = shape;
            for (int &fret : result)
                if (fret != Muted && (fret += frets) < 0)
                    return std::nullopt;
            return result;
        };
        return std::any_of(picked.begin(), picked.end(), [&](const Voicing &v) {
            for (const std::optional<Shape> &other : {moved(-NoteCount), moved(NoteCount)})
                if (other && (*other == v.shape || withStringsLeftOut(*other, v.shape) || withStringsLeftOut(v.shape, *other)))
                    return true;
            return false;
        });
    };
    const auto overlaps = [&](const Shape &shape) { return repeats(shape) || cutOfListed(shape) || octaveCopy(shape); };
    const auto voicingOf = [&](const Shape &shape) -> const Voicing * {
        for (const Voicing &voicing : voicings)
            if (voicing.shape == shape)
                return &voicing;
        return nullptr;
    };
    // Book shapes first, in book order, with the fingers books print. A
    // chord with another bass note leads with its book shape over that bass;
    // its other shapes over the bass compete with the rest on effort.
    const std::vector<BookShape> books = bookShapes(chord);
    if (books.empty() || books.front().tier != BookTier::First)
        picked.push_back(easiestFirst(chord, voicings));
    for (const BookShape &book : books) {
        // A short form with the root's string left out is no voicing of
        // the chord over its root; books list it right after its full shape.
        std::optional<Voicing> shortForm;
        if (book.bassLeftOut && cutOfListed(book.shape)) {
            const Fingering fingering{book.fingers, fingeringCost(book.shape, book.fingers)};
            const ChordId inversion{chord.root, chord.kind, lowestNote(book.shape)};
            shortForm = Voicing{book.shape, book.fingers, playabilityCost(inversion, book.shape, fingering),
                                lowestFretted(book.shape)};
        }
        const Voicing *voicing = shortForm ? &*shortForm : voicingOf(book.shape);
        if (!voicing || repeats(book.shape) || octaveCopy(book.shape) || book.tier == BookTier::SlashBass)
            continue;
        if (!picked.empty() && (voicing->cost > picked.front().cost + BookShapeMargin
                                || static_cast<int>(picked.size()) == MaxVariants))
            continue;
        Voicing shown = *voicing;
        shown.fingers = book.fingers;
        picked.push_back(shown);
    }
    // Then the easiest other shapes, spread across the neck: first full,
    // cleanly muted shapes, at most two per hand position, a little harder
    // ones after the easy ones; then, to fill the eight, the easiest other
    // shape of each position no variant holds yet.
    const double limit = picked.front().cost + VariantMargin;
    const auto heldAt = [&](int position) {
        return std::count_if(picked.begin(), picked.end(), [&](const Voicing &v) { return v.position == position; });
    };
    const auto fill = [&](double costLimit, bool cleanOnly, long perPosition) {
        for (const Voicing &voicing : voicings) {
            if (static_cast<int>(picked.size()) == MaxVariants || voicing.cost > costLimit)
                return;
            if ((cleanOnly && !isCleanShape(chord, voicing.shape)) || heldAt(voicing.position) >= perPosition
                || overlaps(voicing.shape))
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
    // Short of eight, a somewhat harder shape elsewhere on the neck serves
    // better than the same shape an octave away; that comes last.
    fill(limit + 2 * FullShapeMargin, true, 1);
    if (static_cast<int>(picked.size()) < MaxVariants) {
        octaveCopiesAllowed = true;
        fillAll();
    }
    if (chord.bass != chord.root && !kinds()[size_t(chord.kind)].takesBass && !books.empty()
        && books.front().tier == BookTier::First)
        leadWithCompactShape(chord, voicings, picked);
    return picked;
}

std::vector<ChordVoicings> generateVariants()
{
    std::vector<ChordVoicings> base = allVoicings();
    for (ChordVoicings &group : base)
        group.variants = pickVariants(group.chord, group.variants);
    return base;
}

} // namespace strunova::theory
