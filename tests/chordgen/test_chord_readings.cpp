// Naming a shape from its notes: every reading as a chord over its bass,
// most usual first.
#include "chordgen/base_rules.h"
#include "chordgen/chord_theory.h"

#include <gtest/gtest.h>

using namespace strunova;
using namespace strunova::theory;

namespace {

Shape shapeOf(const char *tab61)
{
    Shape shape{};
    const QStringList tokens = QString::fromUtf8(tab61).split(u' ');
    for (int i = 0; i < Strings; ++i)
        shape[Strings - 1 - i] = tokens[i] == u'X' ? Muted : tokens[i].toInt();
    return shape;
}

QStringList namesOf(const std::vector<ChordId> &readings)
{
    QStringList names;
    for (const ChordId &chord : readings)
        names.append(chordDisplayName(chord));
    return names;
}

} // namespace

TEST(ChordReadings, ListEveryReadingMostUsualFirst)
{
    struct Case {
        const char *tab;
        QStringList readings;
    } cases[]{
        // A chord over a foreign bass before an inversion of a rarer kind.
        {"3 0 2 2 1 0", {"Am/G", "Am7/G", "C6/G"}},
        // The root in the bass before an inversion.
        {"X 0 2 0 1 0", {"Am7", "C/A", "C6/A"}},
        {"X 0 2 2 1 0", {"Am", "C6/A"}},
        // Power chords only over their root: C E A is no A5 over C.
        {"X 3 2 2 1 0", {"C6", "Am/C"}},
        {"0 3 2 0 1 0", {"C/E"}},
        {"2 X 0 2 3 2", {"D/F#"}},
        // Kinds that take no other bass are named over it all the same.
        {"X 0 2 2 3 0", {"Asus4", "Dsus2/A", "E7sus4/A"}},
        {"0 2 2 X X X", {"E5"}},
        {"X 0 2 X X X", {"A5"}},
        {"0 1 2 0 X X", {"Edim", "Gm6/E"}},
        {"0 3 2 1 1 0", {"Eaug", "Caug/E", "G#aug/E"}},
        // A chord whose every tone sounds over its root comes before any
        // reading over another bass.
        {"X 3 2 0 3 0", {"Cadd9", "Em7/C", "D11/C", "D9sus4/C"}},
        {"X 3 2 0 0 0", {"Cmaj7", "Em/C", "G6/C"}},
        {"X X 1 2 1 2", {"D#dim7", "Am6/D#", "Cdim7/D#", "F#dim7/D#", "Adim7/D#", "F#dim/D#"}},
        {"5 4 2 0 0 0", {"A9", "Em6/A", "C#m7b5/A"}},
        {"X 2 3 2 3 X", {"Bm7b5", "Dm/B", "Dm6/B", "F6/B"}},
        {"X 3 2 2 3 3", {"C6/9", "A7sus4/C", "D11/C", "D9sus4/C", "Am11/C", "Em11/C"}},
        // Nothing to name.
        {"X X X X X X", {}},
        {"X X X X X 0", {}},
        {"0 1 2 X X X", {}}, // E and B flat: a tritone is no chord of ours
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tab);
        EXPECT_EQ(namesOf(chordReadings(shapeOf(c.tab))), c.readings);
    }
}

TEST(ChordReadings, EveryReadingIsAVoicingOfItsChord)
{
    // The readings and the generator's rules agree on which notes a chord allows.
    for (const char *tab : {"3 0 2 2 1 0", "X 0 2 0 1 0", "0 3 2 1 1 0", "X X 0 2 1 1", "3 3 0 0 1 1", "X X 1 2 1 2",
                            "0 2 0 1 2 0"}) {
        SCOPED_TRACE(tab);
        const Shape shape = shapeOf(tab);
        const auto readings = chordReadings(shape);
        ASSERT_FALSE(readings.empty());
        for (const ChordId &chord : readings)
            EXPECT_EQ(voicingProblem(chord, shape), "") << chordDisplayName(chord).toStdString();
    }
}
