// Chords on the other instruments: the shapes their books teach first, the
// rules every shape keeps, and the standard guitar unchanged.
#include "chordgen/book_shapes.h"
#include "chordgen/instrument_chords.h"
#include "chordgen/instrument_voicings.h"
#include "chordgen/voicing_generator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QStringList>

namespace {

using namespace strunova::theory;
using strunova::Instrument;

Instrument instrument(const char *alias)
{
    return *strunova::parseTuning(QLatin1String(alias));
}

ChordId chordOf(int root, const char *kindText)
{
    for (int kind = 0; kind < kindCount(); ++kind)
        if (QString::fromUtf8(kinds()[kind].text) == QString::fromUtf8(kindText))
            return {root, kind, root};
    ADD_FAILURE() << "no kind " << kindText;
    return {};
}

constexpr int C = 0, D = 2, E = 4, F = 5, G = 7, A = 9;

struct FirstShape {
    const char *instrument;
    int root;
    const char *kind;
    const char *tab; // variant 1, the first written string first
};

} // namespace

TEST(InstrumentVoicings, VariantOneIsTheShapeTheInstrumentsBooksTeachFirst)
{
    const FirstShape cases[]{
        // The ukulele, from the fourth (high G) string.
        {"ukulele", C, "\u041C", "0 0 0 3"},
        {"ukulele", G, "\u041C", "0 2 3 2"},
        {"ukulele", A, "m", "2 0 0 0"},
        {"ukulele", F, "\u041C", "2 0 1 0"},
        {"ukulele", D, "\u041C", "2 2 2 0"},
        {"ukulele", E, "m", "0 4 3 2"},
        {"ukulele", A, "\u041C", "2 1 0 0"},
        {"ukulele", E, "7", "1 2 0 2"},
        {"ukulele", D, "m", "2 2 1 0"},
        {"ukulele", G, "7", "0 2 1 2"},
        // A chord no book row holds leads with the easiest shape, not with a
        // barre up the neck as the standard guitar's books do (4 5 4 4).
        {"ukulele", C + 1, "7", "1 1 1 2"},
        {"ukulele", D, "7sus4", "2 2 3 3"},
        // The seven-string guitar, from the seventh string.
        {"seven-string", G, "\u041C", "0 0 0 0 0 0 0"},
        {"seven-string", C, "\u041C", "X X 1 2 0 1 2"},
        {"seven-string", D, "\u041C", "0 X X 0 2 3 4"},
        {"seven-string", A, "m", "X 2 1 2 2 1 2"},
        {"seven-string", E, "m", "2 0 0 2 0 0 2"},
        {"seven-string", D, "m", "0 X X 0 2 3 3"},
        {"seven-string", E, "7", "2 1 0 0 1 0 2"},
        {"seven-string", A, "7", "X 2 2 2 0 2 2"},
        // Guitar tunings: drop D's D rings its low D; a guitar a semitone
        // down plays the standard shapes.
        {"drop-d", D, "\u041C", "0 0 0 2 3 2"},
        {"e-flat", 3, "\u041C", "0 2 2 1 0 0"},
        {"e-flat", 8, "m", "X 0 2 2 1 0"},
        {"guitar", A, "m", "X 0 2 2 1 0"},
    };
    for (const FirstShape &c : cases) {
        SCOPED_TRACE(std::string(c.instrument) + " " + std::to_string(c.root) + c.kind);
        const Instrument tuning = instrument(c.instrument);
        const std::vector<InstrumentVoicing> variants = instrumentVariants(tuning, chordOf(c.root, c.kind));
        ASSERT_FALSE(variants.empty());
        EXPECT_EQ(tablatureOf(tuning, variants.front().shape), QLatin1String(c.tab));
        EXPECT_LE(variants.size(), size_t(MaxVariants));
    }
}

TEST(InstrumentVoicings, TheStandardGuitarListsExactlyTheBasesVariants)
{
    const Instrument &guitar = strunova::standardGuitar();
    for (const ChordId &chord : {chordOf(C, "\u041C"), chordOf(F, "\u041C"), ChordId{A, 1, 7}, chordOf(E, "7")}) {
        const std::vector<Voicing> base = pickVariants(chord, chordVoicings(chord));
        const std::vector<InstrumentVoicing> listed = instrumentVariants(guitar, chord);
        ASSERT_EQ(listed.size(), base.size());
        for (size_t k = 0; k < base.size(); ++k)
            for (int s = 0; s < Strings; ++s) {
                EXPECT_EQ(listed[k].shape[size_t(s)], base[k].shape[size_t(s)]);
                EXPECT_EQ(listed[k].fingers[size_t(s)], base[k].fingers[size_t(s)]);
            }
    }
}

TEST(InstrumentVoicings, TheUkulelesLowestNoteNeedNotBeTheRoot)
{
    const Instrument ukulele = instrument("ukulele");
    // G as 0 2 3 2 sounds D4 lowest: a guitar would call it G/D.
    WideShape g = mutedShape();
    g[3] = 0, g[2] = 2, g[1] = 3, g[0] = 2;
    EXPECT_EQ(voicingProblem(ukulele, chordOf(G, "\u041C"), g), "");
    EXPECT_EQ(instrumentChordReadings(ukulele, g).front(), chordOf(G, "\u041C"));
    // F as 2 0 1 0 sounds its fifth, the open C, lowest: on the ukulele
    // that is F; with the G string tuned low the A below makes it no F.
    WideShape f = mutedShape();
    f[3] = 2, f[2] = 0, f[1] = 1, f[0] = 0;
    EXPECT_EQ(voicingProblem(ukulele, chordOf(F, "\u041C"), f), "");
    const Instrument lowG = *strunova::parseTuning(QStringLiteral("G3 C4 E4 A4"));
    EXPECT_FALSE(lowG.reentrant());
    EXPECT_EQ(voicingProblem(lowG, chordOf(F, "\u041C"), f), "нижняя нота не F");
}

TEST(InstrumentVoicings, ATuningOfOnesOwnGetsGeneratedShapesWithinReach)
{
    // Mandola-like fifths, a tuning no book covers.
    const Instrument fifths = *strunova::parseTuning(QStringLiteral("C3 G3 D4 A4"));
    const std::vector<InstrumentVoicing> variants = instrumentVariants(fifths, chordOf(C, "\u041C"));
    ASSERT_FALSE(variants.empty());
    for (const InstrumentVoicing &voicing : variants) {
        EXPECT_EQ(voicingProblem(fifths, chordOf(C, "\u041C"), voicing.shape), "") << tablatureOf(fifths, voicing.shape).toStdString();
        EXPECT_FALSE(voicing.fromBook);
    }
    // A player's own name for a tuning of the table keeps its book.
    Instrument mine = instrument("ukulele");
    mine.name = QStringLiteral("Моя укулеле");
    mine.alias.clear();
    EXPECT_EQ(tablatureOf(mine, instrumentVariants(mine, chordOf(C, "\u041C")).front().shape), QStringLiteral("0 0 0 3"));
}

TEST(InstrumentChords, KeepsEachInstrumentsChordsApart)
{
    strunova::InstrumentChords cache;
    const ChordId c = chordOf(C, "\u041C");
    const auto ukulele = cache.variants(instrument("ukulele"), c);
    const auto seven = cache.variants(instrument("seven-string"), c);
    ASSERT_FALSE(ukulele.empty());
    ASSERT_FALSE(seven.empty());
    EXPECT_EQ(tablatureOf(instrument("ukulele"), ukulele.front().shape), QStringLiteral("0 0 0 3"));
    EXPECT_EQ(tablatureOf(instrument("seven-string"), seven.front().shape), QStringLiteral("X X 1 2 0 1 2"));
    EXPECT_EQ(cache.variants(instrument("ukulele"), c).front().shape, ukulele.front().shape);
}

TEST(ChordTablePreparer, WalksEverySelectableChordOnceTheCommonChordsOverTheirRootFirst)
{
    std::vector<ChordId> walk = strunova::ChordTablePreparer::walkOrder();
    std::vector<ChordId> selectable = strunova::theory::selectableChords();
    ASSERT_EQ(walk.size(), selectable.size());
    // The twelve majors over their own root lead, then the minors.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(walk[size_t(i)], chordOf(i, "\u041C"));
        EXPECT_EQ(walk[size_t(12 + i)], chordOf(i, "m"));
    }
    // No slash chord comes before a chord over its own root.
    const auto firstSlash = std::find_if(walk.begin(), walk.end(), [](const ChordId &c) { return c.bass != c.root; });
    EXPECT_TRUE(std::all_of(firstSlash, walk.end(), [](const ChordId &c) { return c.bass != c.root; }));
    std::sort(walk.begin(), walk.end());
    std::sort(selectable.begin(), selectable.end());
    EXPECT_EQ(walk, selectable);
}

TEST(ChordTablePreparer, FillsTheInstrumentsTableAndEndsWhenAskedOrReplaced)
{
    strunova::InstrumentChords cache;
    const size_t total = strunova::ChordTablePreparer::walkOrder().size();
    {
        strunova::ChordTablePreparer preparer(cache);
        // A walk replaced at once by another ends; the second one finishes.
        preparer.prepare(instrument("seven-string"));
        preparer.prepare(instrument("ukulele"));
        // A lookup while the walk runs gets the same answer as the generator.
        const ChordId am = chordOf(A, "m");
        EXPECT_EQ(cache.variants(instrument("ukulele"), am).front().shape,
                  instrumentVariants(instrument("ukulele"), am).front().shape);
        preparer.wait();
        EXPECT_EQ(size_t(preparer.prepared()), total);
        for (const ChordId &chord : strunova::ChordTablePreparer::walkOrder())
            ASSERT_TRUE(cache.holds(instrument("ukulele"), chord));

        // Stopped, the seven-string walk counts no further and the
        // preparer is free for the next one; the destructor waits.
        preparer.prepare(instrument("seven-string"));
        preparer.stop();
        const int stoppedAt = preparer.prepared();
        EXPECT_LE(size_t(stoppedAt), total);
        EXPECT_EQ(preparer.prepared(), stoppedAt);
        // Another walk after the stop runs to its end: the ukulele a tone up.
        Instrument dTuned = instrument("ukulele");
        for (int &note : dTuned.openNotes)
            note += 2;
        preparer.prepare(dTuned);
        preparer.wait();
        EXPECT_EQ(size_t(preparer.prepared()), total);
    }
    EXPECT_GE(cache.size(), 2 * total);
}
