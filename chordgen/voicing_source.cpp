/*
 * Routes every chord query either to the written book or to the generators, and the instrument
 * alone decides which. keepsBookLines is true for instruments tuned as the standard guitar; for
 * those, variants, first, bookLine and book read m_book's lines. A chord the base cannot list goes
 * to GeneratedChords instead. Every other instrument gets its voicings from the InstrumentChords
 * session cache, and generatedRecord turns each into a record through toFingering. prepare follows
 * the same split for the background table.
 */
#include "chordgen/voicing_source.h"

#include "chordgen/generated_chords.h"
#include "chordgen/instrument_chords.h"
#include "chordgen/instrument_voicings.h"
#include "chords/chord_base.h"

namespace strunova {

bool VoicingSource::keepsBookLines(const Instrument &instrument)
{
    // The base is written for the standard guitar; any instrument that
    // sounds as it does plays its lines.
    return tunedAsStandardGuitar(instrument);
}

const TChordBase *VoicingSource::book(const Instrument &instrument) const
{
    // A null result is the signal every other method uses to switch to generated chords.
    return keepsBookLines(instrument) ? &m_book : nullptr;
}

TChordRecord VoicingSource::generatedRecord(const ChordId &chord, const Fingering &fingering, int number, int count)
{
    TChordRecord record;
    record.root = QString::number(chord.root);
    record.kind = chordKinds().value(chord.kind);
    record.bass = QString::number(chord.bass);
    record.fingering = fingering;
    record.tab = fingering.baseTab();
    record.fingers = fingering.fingerDigits();
    record.variantNumber = quint8(number);
    record.variantCount = quint8(count);
    return record;
}

std::vector<TChordRecord> VoicingSource::variants(const Instrument &instrument, const ChordId &chord) const
{
    std::vector<TChordRecord> records;
    if (const TChordBase *lines = book(instrument)) {
        // A chord the window cannot select is no book's: the generator
        // writes it by the same rules. A book made without a chord it could
        // hold (a test's small base) is taken at its word.
        if (!baseListsChord(chord))
            return GeneratedChords::session().variants(chord);
        // Variant numbers are walked from 1 upward until the first number with no line, so lines
        // for variants 1, 2 and 4 yield only 1 and 2.
        for (int number = 1;; ++number) {
            // When the book holds several lines with one variant number, only the first in file
            // order is taken.
            const TChordRecord *line = lines->variantLine(chord, number, TChordBase::Occurrence::First);
            if (!line)
                break;
            records.push_back(*line);
        }
        return records;
    }
    const std::vector<theory::InstrumentVoicing> voicings = InstrumentChords::session().variants(instrument, chord);
    const int count = int(voicings.size());
    // k is 1-based, so three voicings give records numbered 1, 2 and 3, each with count 3.
    for (int k = 1; k <= count; ++k)
        records.push_back(generatedRecord(chord, theory::toFingering(instrument, voicings[size_t(k - 1)]), k, count));
    return records;
}

std::optional<TChordRecord> VoicingSource::first(const Instrument &instrument, const ChordId &chord) const
{
    if (const TChordBase *lines = book(instrument)) {
        // The same split as variants(), so a chord the base cannot list is answered by the
        // generator here too.
        if (!baseListsChord(chord))
            return GeneratedChords::session().first(chord);
        if (const TChordRecord *line = lines->variantLine(chord, 1, TChordBase::Occurrence::First))
            return *line;
        return std::nullopt;
    }
    // One look in the cache; only variant 1 becomes a record.
    const std::vector<theory::InstrumentVoicing> voicings = InstrumentChords::session().variants(instrument, chord);
    if (voicings.empty())
        return std::nullopt;
    // The count is the number of all voicings, though only the first is turned into a record.
    return generatedRecord(chord, theory::toFingering(instrument, voicings.front()), 1, int(voicings.size()));
}

std::optional<TChordRecord> VoicingSource::bookLine(const Instrument &instrument, const Fingering &shape,
                                                    const std::optional<ChordId> &chord) const
{
    const TChordBase *lines = book(instrument);
    if (!lines)
        return std::nullopt;
    // With a chord given, its own line with these frets is tried first; with no chord, or when
    // that chord has no such line, the last line anywhere in the book with these frets is taken.
    const TChordRecord *line = chord ? lines->chordLineWithTab(*chord, shape) : nullptr;
    if (!line)
        line = lines->lineWithTab(shape, TChordBase::Occurrence::Last);
    return line ? std::optional(*line) : std::nullopt;
}

std::vector<ChordId> VoicingSource::readings(const Instrument &instrument, const Fingering &shape)
{
    // A shape whose string count differs from the instrument's yields no readings before any wide
    // shape is built.
    if (shape.stringCount() != instrument.stringCount())
        return {};
    return theory::instrumentChordReadings(instrument, theory::wideShape(shape));
}

void VoicingSource::prepare(ChordTablePreparer &preparer, const Instrument &instrument)
{
    // An instrument with a book needs no generated table, so the preparer only stops whatever walk
    // is under way.
    if (keepsBookLines(instrument))
        preparer.stop();
    else
        preparer.prepare(instrument);
}

} // namespace strunova
