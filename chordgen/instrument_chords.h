#pragma once

// The chords of the instruments other than the standard guitar, generated
// when asked and kept for the session: the base file holds the standard
// guitar alone.

#include "chordgen/instrument_voicings.h"

#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace strunova {

class InstrumentChords {
public:
    // The chord's variants on the instrument, variant 1 first; empty when
    // no hand can finger it. Safe to ask from several threads at once; a
    // chord is generated once per instrument.
    std::vector<theory::InstrumentVoicing> variants(const Instrument &instrument, const ChordId &chord);

    // The one cache the program and the tool share.
    static InstrumentChords &session();

private:
    // What makes the chords differ: the tuning, the frets and the reach.
    using Key = std::tuple<std::vector<int>, int, int, ChordId>;
    std::mutex m_mutex;
    std::map<Key, std::vector<theory::InstrumentVoicing>> m_chords;
};

} // namespace strunova
