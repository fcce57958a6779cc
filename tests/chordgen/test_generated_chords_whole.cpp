// Every chord of the base generated one at a time gives the voicings the
// whole-base pass finds for it, in the same order, and the same lines.
#include "generated_base.h"

#include "chordgen/generated_chords.h"
#include "chordgen/voicing_generator.h"

#include <gtest/gtest.h>

using namespace strunova;

TEST(GeneratedChordsWholeBase, EveryChordAloneAsInTheWholeBase)
{
    std::map<ChordId, QStringList> baseLines;
    for (const auto &entry : generatedBase().entries())
        baseLines[*chordIdOf(entry.record)] << generatedBase().line(entry.lineIndex);
    int checked = 0;
    for (const theory::ChordVoicings &group : theory::allVoicings()) {
        const std::vector<theory::Voicing> alone = theory::chordVoicings(group.chord);
        ASSERT_EQ(alone.size(), group.variants.size()) << qPrintable(chordDisplayName(group.chord));
        for (size_t i = 0; i < alone.size(); ++i) {
            ASSERT_EQ(alone[i].shape, group.variants[i].shape) << qPrintable(chordDisplayName(group.chord));
            ASSERT_EQ(alone[i].fingers, group.variants[i].fingers);
            ASSERT_EQ(alone[i].cost, group.variants[i].cost);
            ASSERT_EQ(alone[i].position, group.variants[i].position);
        }
        ASSERT_EQ(generatedChordLines(group.chord), baseLines[group.chord]) << qPrintable(chordDisplayName(group.chord));
        ++checked;
    }
    EXPECT_EQ(checked, int(baseLines.size()));
}
