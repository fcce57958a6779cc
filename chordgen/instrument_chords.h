#pragma once

// The chords of the instruments other than the standard guitar, generated
// when asked and kept for the session: the base file holds the standard
// guitar alone.

#include "chordgen/instrument_voicings.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

namespace strunova {

class InstrumentChords {
public:
    // The chord's variants on the instrument, variant 1 first; empty when
    // no hand can finger it. Safe to ask from several threads at once; a
    // chord is kept once per instrument. The generation runs outside the
    // lock, so a caller never waits for another caller's chord.
    std::vector<theory::InstrumentVoicing> variants(const Instrument &instrument, const ChordId &chord);
    // Variant 1 as a fingering on the instrument, fingers included; none
    // when no hand can finger the chord.
    std::optional<Fingering> first(const Instrument &instrument, const ChordId &chord);
    // Whether the chord's variants are kept already.
    bool holds(const Instrument &instrument, const ChordId &chord);
    // How many chords are kept, over every instrument.
    size_t size();

    // The one cache the program and the tool share.
    static InstrumentChords &session();

private:
    // What makes the chords differ: the tuning, the frets and the reach.
    using Key = std::tuple<std::vector<int>, int, int, ChordId>;
    static Key keyOf(const Instrument &instrument, const ChordId &chord);
    std::mutex m_mutex;
    std::map<Key, std::vector<theory::InstrumentVoicing>> m_chords;
};

// Generates every chord the window can select on one instrument, on a
// thread of its own, into the cache, so that the lookups after a switch of
// instrument find them ready instead of generating while the window waits.
// The chords over their own root come first, the commonest kinds (major,
// minor, seventh) leading, then the slash chords. A new prepare() ends the walk under
// way first; so does the destructor, which waits for the thread.
class ChordTablePreparer {
public:
    explicit ChordTablePreparer(InstrumentChords &chords = InstrumentChords::session()) : m_chords(chords) {}
    ~ChordTablePreparer() { stop(); }
    ChordTablePreparer(const ChordTablePreparer &) = delete;
    ChordTablePreparer &operator=(const ChordTablePreparer &) = delete;

    void prepare(const Instrument &instrument);
    // Ends the walk under way, if any, and waits for its thread.
    void stop();
    // Waits until the walk under way has gone through every chord.
    void wait();
    // The chords the current walk has generated or found kept so far.
    int prepared() const { return m_prepared.load(); }

    // The order of the walk.
    static std::vector<ChordId> walkOrder();

private:
    InstrumentChords &m_chords;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_prepared{0};
};

} // namespace strunova
