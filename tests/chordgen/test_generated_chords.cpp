// Chords generated on demand: the same lines the base would list, for the
// chords it holds and for those it lacks (a slash over a kind that takes no
// bass), cached for the session and safe to ask for from several threads.
#include "generated_base.h"

#include "chordgen/generated_chords.h"
#include "chordgen/voicing_generator.h"
#include "chords/chordpro.h"

#include <gtest/gtest.h>

#include <thread>

using namespace strunova;

namespace {

ChordId chordOf(const char *symbol)
{
    const std::optional<SongChord> chord = parseSongChord(QString::fromUtf8(symbol));
    EXPECT_TRUE(chord) << symbol;
    return chord ? ChordId{chord->root, kindIndex(chord->kind), chord->bass} : ChordId{};
}

QStringList baseLinesOf(const ChordId &chord)
{
    QStringList lines;
    for (const auto &entry : generatedBase().entries())
        if (chordIdOf(entry.record) == chord)
            lines << generatedBase().line(entry.lineIndex);
    return lines;
}

} // namespace

// A chord the base holds comes out as the base lists it, line for line.
TEST(GeneratedChords, ChordsOfTheBaseComeOutAsTheBaseListsThem)
{
    for (const char *symbol : {"Am", "C", "F", "Bm", "C/E", "G/B", "F#m7b5", "Cadd9", "E5", "Am7/G"}) {
        SCOPED_TRACE(symbol);
        const ChordId chord = chordOf(symbol);
        const QStringList expected = baseLinesOf(chord);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(generatedChordLines(chord), expected);
    }
}

// Slash chords over kinds that take no bass: the shape a chord book shows
// first leads, and every line keeps the base's format and rules. Where that
// book shape takes the bass with the hand's whole reach (the little finger
// three frets past the others), the compact shape a teacher shows leads and
// the book shape follows.
TEST(GeneratedChords, SlashOverAKindWithoutBassLeadsWithTheBookShape)
{
    struct Case {
        const char *symbol;
        const char *firstTab; // string 6 first
    } cases[] = {
        {"Dsus2/F#", "2 X 0 2 3 0"},
        {"Fmaj7/C", "X 3 3 2 1 0"},
        {"Cadd9/E", "0 3 2 0 3 0"},
        {"Asus4/E", "0 0 2 2 3 0"},
        {"Gmaj7/B", "X 2 0 0 0 2"},
        {"Bm9/A", "X 0 0 4 2 2"},    // not 5 2 0 2 2 X
        {"Aadd9/C#", "X 4 2 2 0 0"}, // not 9 12 11 9 12 X
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.symbol);
        const ChordId chord = chordOf(c.symbol);
        EXPECT_TRUE(baseLinesOf(chord).isEmpty()) << "the base holds no slash over this kind";
        const std::vector<TChordRecord> variants = GeneratedChords::session().variants(chord);
        ASSERT_FALSE(variants.empty());
        EXPECT_EQ(variants.front().fingering.tablature(), QString::fromUtf8(c.firstTab));
        const QStringList lines = generatedChordLines(chord);
        ASSERT_EQ(lines.size(), qsizetype(variants.size()));
        for (size_t k = 0; k < variants.size(); ++k) {
            EXPECT_EQ(TChordBase::checkLine(lines[qsizetype(k)]), std::nullopt) << qPrintable(lines[qsizetype(k)]);
            EXPECT_EQ(variants[k], ParseChordLine(lines[qsizetype(k)]));
            EXPECT_EQ(variants[k].variantNumber, k + 1);
            EXPECT_EQ(variants[k].variantCount, variants.size());
            EXPECT_EQ(chordIdOf(variants[k]), chord);
            EXPECT_EQ(variants[k].fingering.stringCount(), 6) << "the fingering is read as the base's lines are";
        }
    }
}

// Nothing to generate for a kind outside the kind list; the cache answers
// the same as the first time, from any thread.
TEST(GeneratedChords, CachedAndSafeFromSeveralThreads)
{
    EXPECT_TRUE(GeneratedChords::session().variants({0, -1, 0}).empty());
    EXPECT_TRUE(GeneratedChords::session().variants({0, theory::kindCount(), 0}).empty());
    EXPECT_FALSE(GeneratedChords::session().first({0, 0, 13}));

    GeneratedChords chords;
    const std::vector<ChordId> asked{chordOf("Dsus2/F#"), chordOf("Fmaj7/C"), chordOf("Cadd9/E"), chordOf("C11")};
    std::vector<std::vector<std::vector<TChordRecord>>> seen(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] {
            for (size_t i = 0; i < asked.size(); ++i)
                seen[t].push_back(chords.variants(asked[(i + t) % asked.size()]));
        });
    for (std::thread &thread : threads)
        thread.join();
    for (size_t t = 0; t < seen.size(); ++t)
        for (size_t i = 0; i < asked.size(); ++i)
            EXPECT_EQ(seen[t][i], chords.variants(asked[(i + t) % asked.size()]));
    EXPECT_EQ(chords.first(asked[0]), chords.variants(asked[0]).front());
}
