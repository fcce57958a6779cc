#include "chordgen/instrument_chords.h"

namespace strunova {

std::vector<theory::InstrumentVoicing> InstrumentChords::variants(const Instrument &instrument, const ChordId &chord)
{
    const std::lock_guard lock(m_mutex);
    Key key{instrument.openNotes, instrument.highestFret, instrument.reach, chord};
    const auto known = m_chords.find(key);
    if (known != m_chords.end())
        return known->second;
    return m_chords.emplace(std::move(key), theory::instrumentVariants(instrument, chord)).first->second;
}

InstrumentChords &InstrumentChords::session()
{
    static InstrumentChords chords;
    return chords;
}

} // namespace strunova
