/*
 * Generates the base lines of chords the base lacks and keeps them parsed for the session.
 * generatedChordLines() picks the variants from the generator's voicings and formats each as a
 * base line numbered from 1. GeneratedChords::variants() parses those lines once per chord and
 * serves later calls from its map, and first() takes variant 1 from that list.
 */
#include "chordgen/generated_chords.h"

#include "chordgen/base_rules.h"
#include "chordgen/voicing_generator.h"

namespace strunova {

bool baseListsChord(const ChordId &chord)
{
    // A kind index outside the kind list never counts as listed, even when the bass is the root.
    return chord.kind >= 0 && chord.kind < theory::kindCount() && (chord.bass == chord.root || theory::kinds()[chord.kind].takesBass);
}

QStringList generatedChordLines(const ChordId &chord)
{
    const std::vector<theory::Voicing> variants = theory::pickVariants(chord, theory::chordVoicings(chord));
    QStringList lines;
    const int count = static_cast<int>(variants.size());
    for (int k = 0; k < count; ++k)
        lines << formatBaseLine(chord, variants[size_t(k)], count, k + 1);
    return lines;
}

std::vector<TChordRecord> GeneratedChords::variants(const ChordId &chord)
{
    // The lock is held through generation and parsing, so a caller waits while another caller's
    // chord is being made.
    const std::lock_guard lock(m_mutex);
    const auto known = m_chords.find(chord);
    if (known != m_chords.end())
        return known->second;
    std::vector<TChordRecord> records;
    for (const QString &line : generatedChordLines(chord))
        records.push_back(ParseChordLine(line));
    return m_chords.emplace(chord, std::move(records)).first->second;
}

std::optional<TChordRecord> GeneratedChords::first(const ChordId &chord)
{
    std::vector<TChordRecord> records = variants(chord);
    if (records.empty())
        return std::nullopt;
    return std::move(records.front());
}

GeneratedChords &GeneratedChords::session()
{
    static GeneratedChords chords;
    return chords;
}

} // namespace strunova
