// Every chord the window can select, on every instrument of the table
// other than the standard guitar (whose base its own tests check): every
// listed variant keeps the hard rules. Some seconds optimised, far longer
// under the sanitizers, which skip it.
#include "chordgen/instrument_voicings.h"
#include "chordgen/voicing_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace strunova::theory;

TEST(InstrumentRulesWhole, EveryVariantOfEveryInstrumentKeepsTheHardRules)
{
    for (const strunova::Instrument &instrument : strunova::instrumentTable()) {
        if (strunova::tunedAsStandardGuitar(instrument))
            continue;
        SCOPED_TRACE(instrument.alias.toStdString());
        std::vector<std::string> unplayable;
        for (const ChordId &chord : selectableChords()) {
            const std::vector<InstrumentVoicing> variants = instrumentVariants(instrument, chord);
            if (variants.empty())
                unplayable.push_back(std::to_string(chord.root) + kinds()[chord.kind].text + "/" + std::to_string(chord.bass));
            ASSERT_LE(variants.size(), size_t(MaxVariants));
            std::set<WideShape> seen;
            const NoteSet allowed = allowedTones(chord);
            const NoteSet required = requiredTones(chord.root, chord.kind);
            for (size_t k = 0; k < variants.size(); ++k) {
                const InstrumentVoicing &voicing = variants[k];
                // A book's short form, the root's string left out of the
                // full shape before it (the small Bm), keeps every rule but
                // the bass, as in the base.
                const bool shortForm = voicing.fromBook && k > 0
                                       && std::any_of(variants.begin(), variants.begin() + long(k), [&](const InstrumentVoicing &v) {
                                              for (int s = 0; s < strunova::MaxStrings; ++s)
                                                  if (voicing.shape[size_t(s)] != Muted && voicing.shape[size_t(s)] != v.shape[size_t(s)])
                                                      return false;
                                              return true;
                                          });
                const std::string tab = tablatureOf(instrument, voicing.shape).toStdString();
                SCOPED_TRACE(std::to_string(chord.root) + "/" + kinds()[chord.kind].text + "/" + std::to_string(chord.bass) + " " + tab);
                EXPECT_TRUE(seen.insert(voicing.shape).second) << "listed twice";
                if (!shortForm) {
                    EXPECT_EQ(voicingProblem(instrument, chord, voicing.shape), "");
                }
                EXPECT_EQ(fingeringProblem(voicing.shape, voicing.fingers), "");
                // The rules spelt out once more, independently of voicingProblem.
                NoteSet sounding = 0;
                int lowestNote = 1000, lowFret = 1000, highFret = 0;
                for (int s = 1; s <= instrument.stringCount(); ++s) {
                    const int fret = voicing.shape[size_t(s - 1)];
                    if (fret == Muted)
                        continue;
                    EXPECT_LE(fret, instrument.highestFret);
                    const int note = instrument.note(s, fret);
                    sounding |= noteBit(note % NoteCount);
                    lowestNote = std::min(lowestNote, note);
                    if (fret > 0) {
                        lowFret = std::min(lowFret, fret);
                        highFret = std::max(highFret, fret);
                    }
                }
                for (int s = instrument.stringCount(); s < strunova::MaxStrings; ++s)
                    EXPECT_EQ(voicing.shape[size_t(s)], Muted);
                EXPECT_EQ(sounding & ~allowed, 0) << "a note outside the chord";
                EXPECT_EQ(required & ~sounding, 0) << "a required tone missing";
                const bool fifthUnder = alternatesBass(instrument) && chord.bass == chord.root
                                        && lowestNote % NoteCount == (chord.root + 7) % NoteCount;
                if (!instrument.reentrant() && !fifthUnder && !shortForm) {
                    EXPECT_EQ(lowestNote % NoteCount, chord.bass) << "the bass is not lowest";
                } else {
                    EXPECT_NE(sounding & noteBit(chord.bass), 0);
                }
                if (highFret > 0) {
                    EXPECT_LE(highFret - lowFret, instrument.reach) << "out of reach";
                }
            }
        }
        // A rare chord may find no shape in a tuning; the common ones all do.
        std::string list;
        for (const std::string &chord : unplayable)
            list += chord + " ";
        EXPECT_LE(unplayable.size(), instrument.stringCount() >= 6 ? 2u : 60u) << list;
    }
}
