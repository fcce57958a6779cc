// The instruments' view of the one generator (voicing_engine.h): an
// instrument's rules looked up once per question.
#include "chordgen/instrument_voicings.h"

#include "chordgen/voicing_engine.h"

namespace strunova::theory {

bool alternatesBass(const Instrument &instrument)
{
    return rulesOf(instrument).alternatingBass;
}

int maxInnerMutes(const Instrument &instrument)
{
    return rulesOf(instrument).maxInnerMutes;
}

std::string voicingProblem(const Instrument &instrument, const ChordId &chord, const WideShape &shape)
{
    return voicingProblem(rulesOf(instrument), chord, shape);
}

std::vector<InstrumentVoicing> instrumentVoicings(const Instrument &instrument, const ChordId &chord)
{
    return searchVoicings(rulesOf(instrument), chord);
}

std::vector<InstrumentVoicing> instrumentVariants(const Instrument &instrument, const ChordId &chord)
{
    return variantsOf(rulesOf(instrument), chord);
}

std::vector<ChordId> instrumentChordReadings(const Instrument &instrument, const WideShape &shape)
{
    const InstrumentRules rules = rulesOf(instrument);
    const int lowest = lowestMidi(rules, shape);
    const int count = soundingCount(rules, shape);
    if (lowest < 0 || count < 2)
        return {};
    // On a re-entrant tuning no string holds the bass: the chord is read
    // over its root, as it is over a seven-string fifth under the root.
    std::array<int, NoteCount> bassOfRoot;
    for (int root = 0; root < NoteCount; ++root)
        bassOfRoot[size_t(root)] = rules.bassFree || fifthUnderRoot(rules, shape, root) ? root : pitchClass(lowest);
    return readingsOf(soundingNotes(rules, shape), count, bassOfRoot);
}

} // namespace strunova::theory
