/*
 * Builds print entries for chords. Where VoicingSource keeps book lines, entries carry the base's
 * lines; on any other instrument they carry the fingering itself.
 */
#include "print/instrument_entries.h"

#include "chordgen/voicing_source.h"

namespace strunova {

std::vector<PrintEntry> chordPrintEntries(const Instrument &instrument, const ChordId &chord, const QString &caption,
                                          const TChordBase &base)
{
    const VoicingSource source(base);
    std::vector<PrintEntry> entries;
    // Keeps the source's variant order. Each variant becomes a line entry or an instrument entry
    // by the same test printEntryFor uses.
    for (const TChordRecord &variant : source.variants(instrument, chord))
        entries.push_back(VoicingSource::keepsBookLines(instrument)
                              ? PrintEntry::fromLine(caption, variant)
                              : PrintEntry::onInstrument(caption, instrument, variant.fingering));
    return entries;
}

PrintEntry printEntryFor(const Instrument &instrument, const QString &caption, const Fingering &fingering,
                         const TChordBase &base, const std::optional<ChordId> &chord)
{
    if (!VoicingSource::keepsBookLines(instrument))
        return PrintEntry::onInstrument(caption, instrument, fingering);
    // The shown tablature is the fingering's own, while the book line handed to makeChord is
    // optional and may be absent.
    return PrintEntry::makeChord(caption, fingering.tablature(), VoicingSource(base).bookLine(instrument, fingering, chord));
}

} // namespace strunova
