/*
 * Adapts the six-string guitar's entry points to the engine in voicing_engine.h. Each call widens
 * its six-string Shape to a WideShape padded with muted strings and runs the engine with
 * guitarRules(). Voicings come back narrowed to the first Strings strings, so searching, scoring
 * and picking all happen in the engine and this layer only converts.
 */
#include "chordgen/voicing_generator.h"

#include "chordgen/voicing_engine.h"

#include <algorithm>

// The six-string guitar's view of the one generator (voicing_engine.h):
// shapes of six strings in, shapes of six strings out.
namespace strunova::theory {
namespace {

WideShape widen(const Shape &shape)
{
    // Starting from a fully muted wide shape keeps every string past the sixth muted, so the
    // engine sees only the six given strings sounding.
    WideShape wide = mutedShape();
    std::copy(shape.begin(), shape.end(), wide.begin());
    return wide;
}

Voicing narrow(const InstrumentVoicing &wide)
{
    Voicing voicing;
    // Only the first Strings entries of shape and fingers are kept; whatever the wide voicing
    // holds past the sixth string is dropped.
    std::copy(wide.shape.begin(), wide.shape.begin() + Strings, voicing.shape.begin());
    std::copy(wide.fingers.begin(), wide.fingers.begin() + Strings, voicing.fingers.begin());
    voicing.cost = wide.cost;
    voicing.position = wide.position;
    return voicing;
}

std::vector<Voicing> narrow(const std::vector<InstrumentVoicing> &wide)
{
    std::vector<Voicing> voicings;
    voicings.reserve(wide.size());
    for (const InstrumentVoicing &voicing : wide)
        voicings.push_back(narrow(voicing));
    return voicings;
}

} // namespace

std::string voicingProblem(const ChordId &chord, const Shape &shape)
{
    return voicingProblem(guitarRules(), chord, widen(shape));
}

bool isCleanShape(const ChordId &chord, const Shape &shape)
{
    return isCleanShape(guitarRules(), chord, widen(shape));
}

int hardInnerMutes(const Shape &shape)
{
    return hardInnerMutes(guitarRules(), widen(shape));
}

bool isOpenPosition(const Shape &shape)
{
    return isOpenPosition(guitarRules(), widen(shape));
}

bool isBarreShape(const Fingers &fingers)
{
    // Value-initialised, so every finger entry past the sixth string is left at its zero value.
    WideFingers wide{};
    std::copy(fingers.begin(), fingers.end(), wide.begin());
    return isBarreShape(wide);
}

double playabilityCost(const ChordId &chord, const Shape &shape, const Fingering &fingering)
{
    return playabilityCost(guitarRules(), chord, widen(shape), fingering.cost);
}

// Each chord is searched afresh through chordVoicings, in the order selectableChords() gives.
std::vector<ChordVoicings> allVoicings()
{
    std::vector<ChordVoicings> result;
    for (const ChordId &chord : selectableChords())
        result.push_back({chord, chordVoicings(chord)});
    return result;
}

std::vector<Voicing> chordVoicings(const ChordId &chord)
{
    return narrow(searchVoicings(guitarRules(), chord));
}

std::vector<Voicing> pickVariants(const ChordId &chord, const std::vector<Voicing> &voicings)
{
    std::vector<InstrumentVoicing> wide;
    wide.reserve(voicings.size());
    for (const Voicing &voicing : voicings) {
        // The wide voicing starts with empty fingers, and the six fingers are copied in on the
        // next line; cost and position pass through unchanged.
        InstrumentVoicing shape{widen(voicing.shape), {}, voicing.cost, voicing.position, false};
        std::copy(voicing.fingers.begin(), voicing.fingers.end(), shape.fingers.begin());
        wide.push_back(shape);
    }
    return narrow(pickVariants(guitarRules(), chord, wide));
}

std::vector<ChordVoicings> generateVariants()
{
    std::vector<ChordVoicings> base;
    for (const ChordId &chord : selectableChords())
        base.push_back({chord, narrow(variantsOf(guitarRules(), chord))});
    return base;
}

} // namespace strunova::theory
