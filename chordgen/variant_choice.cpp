// The choice of the variants a chord book lists, from the voicings of the
// one search (voicing_engine.h), for every instrument alike.
#include "chordgen/voicing_engine.h"
#include "chordgen/voicing_generator.h"

#include <algorithm>
#include <optional>

namespace strunova::theory {
namespace {

// How much harder than variant 1 a variant may be, and how much harder the
// open-position shape may be than the easiest voicing.
constexpr double VariantMargin = 6.0;
constexpr double OpenShapeMargin = 0.1;
constexpr double BarreShapeMargin = 2.5;
// A book shape far harder than variant 1 is left for the listing of rank.
constexpr double BookShapeMargin = 7.0;
// Shapes of one hand position listed before other positions get a turn.
constexpr long ShapesPerPosition = 2;
// How much harder than the margin a full, cleanly muted shape may be when
// the eight variants are not yet filled.
constexpr double FullShapeMargin = 3.0;

// Variant 1 when no book shape voices the chord: the easiest open-position
// voicing when it is nearly as easy as the easiest of all (never for power
// chords), else, where barres lead, the easiest barre shape when that is
// fair, else the easiest.
const InstrumentVoicing &easiestFirst(const InstrumentRules &rules, const ChordId &chord,
                                      const std::vector<InstrumentVoicing> &voicings)
{
    const InstrumentVoicing &easiest = voicings.front();
    const auto easiestOf = [&](auto kindOfShape, double margin) -> const InstrumentVoicing * {
        for (const InstrumentVoicing &voicing : voicings)
            if (kindOfShape(voicing))
                return voicing.cost <= easiest.cost + margin ? &voicing : nullptr;
        return nullptr;
    };
    const auto open = [&](const InstrumentVoicing &v) { return isOpenPosition(rules, v.shape); };
    if (const InstrumentVoicing *first = isPowerChord(chord) ? nullptr : easiestOf(open, OpenShapeMargin))
        return *first;
    const auto barre = [](const InstrumentVoicing &v) { return isBarreShape(v.fingers); };
    if (const InstrumentVoicing *first = rules.barreLeads ? easiestOf(barre, BarreShapeMargin) : nullptr)
        return *first;
    return easiest;
}

// A slash over a kind that takes no bass has no book shape of its own: its
// lead is a book shape of the chord with the bass put under it, which may
// take the bass with the hand's whole reach (Bm9/A as 5 2 0 2 2 X, the
// little finger on the low E three frets past the others). A teacher shows
// the easier compact voicing instead (X 0 0 4 2 2) when there is one as
// full, cleanly muted and near the same frets; the book shape follows it.
void leadWithCompactShape(const InstrumentRules &rules, const ChordId &chord,
                          const std::vector<InstrumentVoicing> &voicings, std::vector<InstrumentVoicing> &picked)
{
    const InstrumentVoicing lead = picked.front();
    const auto stretchOf = [](const WideShape &shape) { return highestFretted(shape) - lowestFretted(shape); };
    const int reach = rules.instrument.reach;
    if (stretchOf(lead.shape) < reach)
        return;
    const int leadStrings = soundingCount(rules, lead.shape);
    for (const InstrumentVoicing &voicing : voicings) { // easiest first
        if (voicing.cost > lead.cost)
            return;
        if (stretchOf(voicing.shape) >= reach || soundingCount(rules, voicing.shape) < leadStrings - 1
            || lowestFretted(voicing.shape) > lowestFretted(lead.shape) + 2 || !isCleanShape(rules, chord, voicing.shape))
            continue;
        const auto listed = std::find_if(picked.begin(), picked.end(),
                                         [&](const InstrumentVoicing &v) { return v.shape == voicing.shape; });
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

std::vector<InstrumentVoicing> pickVariants(const InstrumentRules &rules, const ChordId &chord,
                                            const std::vector<InstrumentVoicing> &voicings)
{
    std::vector<InstrumentVoicing> picked;
    if (voicings.empty())
        return picked;
    // A shape already listed, or a listed shape with strings added, says
    // nothing new; nor does a listed shape with strings left out, unless
    // books teach it as the easier form.
    const auto repeats = [&](const WideShape &shape) {
        return std::any_of(picked.begin(), picked.end(), [&](const InstrumentVoicing &v) {
            return v.shape == shape || withStringsLeftOut(v.shape, shape);
        });
    };
    const auto cutOfListed = [&](const WideShape &shape) {
        return std::any_of(picked.begin(), picked.end(),
                           [&](const InstrumentVoicing &v) { return withStringsLeftOut(shape, v.shape); });
    };
    // A listed shape twelve frets higher or lower, whole or with strings
    // left out or added, waits until nothing else fills the eight.
    bool octaveCopiesAllowed = false;
    const auto octaveCopy = [&](const WideShape &shape) {
        if (octaveCopiesAllowed)
            return false;
        const auto moved = [&](int frets) -> std::optional<WideShape> {
            WideShape result = shape;
            for (int &fret : result)
                if (fret != Muted && (fret += frets) < 0)
                    return std::nullopt;
            return result;
        };
        return std::any_of(picked.begin(), picked.end(), [&](const InstrumentVoicing &v) {
            for (const std::optional<WideShape> &other : {moved(-NoteCount), moved(NoteCount)})
                if (other && (*other == v.shape || withStringsLeftOut(*other, v.shape) || withStringsLeftOut(v.shape, *other)))
                    return true;
            return false;
        });
    };
    const auto overlaps = [&](const WideShape &shape) { return repeats(shape) || cutOfListed(shape) || octaveCopy(shape); };
    const auto voicingOf = [&](const WideShape &shape) -> const InstrumentVoicing * {
        for (const InstrumentVoicing &voicing : voicings)
            if (voicing.shape == shape)
                return &voicing;
        return nullptr;
    };
    // Book shapes first, in book order, with the fingers books print. A
    // chord with another bass note leads with its book shape over that bass;
    // its other shapes over the bass compete with the rest on effort.
    const std::vector<BookVoicing> books = rules.books ? rules.books(chord) : std::vector<BookVoicing>{};
    if (books.empty() || books.front().tier != BookTier::First)
        picked.push_back(easiestFirst(rules, chord, voicings));
    for (const BookVoicing &book : books) {
        // A short form with the root's string left out is no voicing of
        // the chord over its root; books list it right after its full shape.
        std::optional<InstrumentVoicing> shortForm;
        if (book.bassLeftOut && cutOfListed(book.shape)) {
            const ChordId inversion{chord.root, chord.kind, pitchClass(lowestMidi(rules, book.shape))};
            shortForm = InstrumentVoicing{book.shape, book.fingers,
                                          playabilityCost(rules, inversion, book.shape, fingeringCost(book.shape, book.fingers)),
                                          lowestFretted(book.shape), true};
        }
        const InstrumentVoicing *voicing = shortForm ? &*shortForm : voicingOf(book.shape);
        if (!voicing || repeats(book.shape) || octaveCopy(book.shape) || book.tier == BookTier::SlashBass)
            continue;
        if (!picked.empty() && (voicing->cost > picked.front().cost + BookShapeMargin
                                || static_cast<int>(picked.size()) == MaxVariants))
            continue;
        InstrumentVoicing shown = *voicing;
        shown.fingers = book.fingers;
        picked.push_back(shown);
    }
    // Then the easiest other shapes, spread across the neck: first full,
    // cleanly muted shapes, at most two per hand position, a little harder
    // ones after the easy ones; then, to fill the eight, the easiest other
    // shape of each position no variant holds yet.
    const double limit = picked.front().cost + VariantMargin;
    const auto heldAt = [&](int position) {
        return std::count_if(picked.begin(), picked.end(), [&](const InstrumentVoicing &v) { return v.position == position; });
    };
    const auto fill = [&](double costLimit, bool cleanOnly, long perPosition) {
        for (const InstrumentVoicing &voicing : voicings) {
            if (static_cast<int>(picked.size()) == MaxVariants || voicing.cost > costLimit)
                return;
            if ((cleanOnly && !isCleanShape(rules, chord, voicing.shape)) || heldAt(voicing.position) >= perPosition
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
        leadWithCompactShape(rules, chord, voicings, picked);
    for (InstrumentVoicing &voicing : picked)
        voicing.fromBook = std::any_of(books.begin(), books.end(), [&](const BookVoicing &b) { return b.shape == voicing.shape; });
    return picked;
}

std::vector<InstrumentVoicing> variantsOf(const InstrumentRules &rules, const ChordId &chord)
{
    return pickVariants(shapesFrom(rules), standardChord(rules, chord), searchVoicings(rules, chord));
}

} // namespace strunova::theory
