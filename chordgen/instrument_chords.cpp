/*
 * Keeps generated instrument voicings for the session and fills that cache ahead of use on a
 * background thread. variants() looks the key up under the mutex, generates with the lock
 * released, then inserts under it again; first() and holds() read through the same map. The
 * preparer walks the selectable chords through variants(), and its single thread member means an
 * earlier walk must be stopped and joined before a new one starts.
 */
#include "chordgen/instrument_chords.h"

#include "chordgen/voicing_generator.h"
#include "chords/vocabulary.h"

#include <algorithm>

namespace strunova {

InstrumentChords::Key InstrumentChords::keyOf(const Instrument &instrument, const ChordId &chord)
{
    // Two instruments with the same open notes, highest fret and reach share one entry, whatever
    // their names or aliases.
    return {instrument.openNotes, instrument.highestFret, instrument.reach, chord};
}

std::vector<theory::InstrumentVoicing> InstrumentChords::variants(const Instrument &instrument, const ChordId &chord)
{
    Key key = keyOf(instrument, chord);
    {
        const std::lock_guard lock(m_mutex);
        const auto known = m_chords.find(key);
        if (known != m_chords.end())
            return known->second;
    }
    // Two threads asking for the same new chord both generate it; the
    // generator gives both the same answer, and the first one kept stays.
    std::vector<theory::InstrumentVoicing> generated = theory::instrumentVariants(instrument, chord);
    const std::lock_guard lock(m_mutex);
    return m_chords.try_emplace(std::move(key), std::move(generated)).first->second;
}

std::optional<Fingering> InstrumentChords::first(const Instrument &instrument, const ChordId &chord)
{
    const std::vector<theory::InstrumentVoicing> found = variants(instrument, chord);
    if (found.empty())
        return std::nullopt;
    return theory::toFingering(instrument, found.front());
}

bool InstrumentChords::holds(const Instrument &instrument, const ChordId &chord)
{
    const std::lock_guard lock(m_mutex);
    return m_chords.count(keyOf(instrument, chord)) != 0;
}

size_t InstrumentChords::size()
{
    const std::lock_guard lock(m_mutex);
    return m_chords.size();
}

InstrumentChords &InstrumentChords::session()
{
    static InstrumentChords chords;
    return chords;
}

std::vector<ChordId> ChordTablePreparer::walkOrder()
{
    std::vector<ChordId> chords = theory::selectableChords();
    // The commonest kinds over their own root first, the slash chords last.
    const auto rank = [](const ChordId &chord) {
        const int rarity = vocabulary::ChordKinds[size_t(chord.kind)].rarity;
        // Tuples compare field by field, so chords over their own root (false) sort before slash
        // chords (true), then lower rarity first, with kind, root and bass breaking ties.
        return std::tuple(chord.bass != chord.root, rarity, chord.kind, chord.root, chord.bass);
    };
    std::stable_sort(chords.begin(), chords.end(),
                     [&rank](const ChordId &a, const ChordId &b) { return rank(a) < rank(b); });
    return chords;
}

void ChordTablePreparer::prepare(const Instrument &instrument)
{
    // A joinable thread must be joined before m_thread is assigned again; assigning over it would
    // call std::terminate.
    stop();
    m_stop = false;
    m_prepared = 0;
    // The instrument is captured by copy, so the walk keeps working after the caller's object is
    // gone.
    m_thread = std::thread([this, instrument] {
        for (const ChordId &chord : walkOrder()) {
            if (m_stop.load())
                return;
            m_chords.variants(instrument, chord);
            ++m_prepared;
        }
    });
}

void ChordTablePreparer::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void ChordTablePreparer::wait()
{
    // Unlike stop(), this leaves m_stop unset, so the walk runs to its last chord before the join
    // returns.
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace strunova
