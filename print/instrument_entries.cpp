#include "print/instrument_entries.h"

#include "chordgen/instrument_chords.h"
#include "chords/chord_base.h"

namespace strunova {

std::vector<PrintEntry> chordPrintEntries(const Instrument &instrument, const ChordId &chord, const QString &caption,
                                          const TChordBase &base)
{
    std::vector<PrintEntry> entries;
    if (tunedAsStandardGuitar(instrument)) {
        for (int number = 1;; ++number) {
            const TChordRecord *line = base.variantLine(chord, number, TChordBase::Occurrence::First);
            if (!line)
                break;
            entries.push_back(PrintEntry::fromLine(caption, *line));
        }
        return entries;
    }
    for (const theory::InstrumentVoicing &voicing : InstrumentChords::session().variants(instrument, chord))
        entries.push_back(PrintEntry::onInstrument(caption, instrument, theory::toFingering(instrument, voicing)));
    return entries;
}

PrintEntry printEntryFor(const Instrument &instrument, const QString &caption, const Fingering &fingering,
                         const TChordBase &base, const std::optional<ChordId> &chord)
{
    if (!tunedAsStandardGuitar(instrument))
        return PrintEntry::onInstrument(caption, instrument, fingering);
    const TChordRecord *line = chord ? base.chordLineWithTab(*chord, fingering) : nullptr;
    if (!line)
        line = base.lineWithTab(fingering, TChordBase::Occurrence::Last);
    return PrintEntry::makeChord(caption, fingering.tablature(), line ? std::optional(*line) : std::nullopt);
}

} // namespace strunova
