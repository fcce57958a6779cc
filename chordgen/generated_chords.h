#pragma once

// Chords the base does not hold, generated when a song or a command names
// them: a slash over a kind that takes no bass (Dsus2/F#, Fmaj7/C), and in
// time other tunings and instruments. The voicings, the book shapes and the
// choice of variants are the generator's own, so a generated chord reads
// exactly as a base line would: its line text, fret mask, fingers and
// fingering, variant 1 first.

#include "chords/chord_id.h"
#include "chords/chord_record.h"

#include <QStringList>

#include <map>
#include <mutex>
#include <vector>

namespace strunova {

// Whether the window can select the chord, so that the base lists it: its
// root in the bass, or a kind that takes another bass note. A base lacks
// such a chord only when it was made without it (a test's small base), and
// is then taken at its word; the other chords are generated.
bool baseListsChord(const ChordId &chord);

// The base lines of one chord as the generator writes them, variant 1
// first; none when no hand can finger it or it is no chord of the kind list.
QStringList generatedChordLines(const ChordId &chord);

// The chords generated so far in this session. Safe to ask from several
// threads at once; a chord is generated once.
class GeneratedChords {
public:
    // The chord's variants as parsed base lines, variant 1 first; empty
    // when no hand can finger it.
    std::vector<TChordRecord> variants(const ChordId &chord);
    // Variant 1, or nothing.
    std::optional<TChordRecord> first(const ChordId &chord);

    // The one cache the program and the tool share.
    static GeneratedChords &session();

private:
    std::mutex m_mutex;
    std::map<ChordId, std::vector<TChordRecord>> m_chords;
};

} // namespace strunova
