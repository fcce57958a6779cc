#pragma once

// Where every part of the program gets a chord's fingerings on an
// instrument: the window, the print list, the song sheet, practice, the capo
// advice and the chord-base tool ask it and never ask which instrument it
// is. An instrument may have a book written out, the lines of the shipped
// base for the standard guitar; what its book lacks, and every chord of an
// instrument without one, is generated, through the session's caches and
// the background table.

#include "chords/chord_id.h"
#include "chords/chord_record.h"
#include "chords/fingering.h"
#include "chords/instrument.h"

#include <optional>
#include <vector>

namespace strunova {

class ChordTablePreparer;
class TChordBase;

class VoicingSource {
public:
    // book: the base as loaded, the standard guitar's book. The source
    // keeps a reference; the base outlives it.
    explicit VoicingSource(const TChordBase &book) : m_book(book) {}

    // The chord's variants on the instrument as records, variant 1 first:
    // the book's lines (the first line of each variant number), or the
    // generated variants for a chord the book cannot hold or an instrument
    // without a book. A generated record carries the chord's indexes as
    // text, the fingering, its tablature and fingers as a base line writes
    // them, and no fret mask. Empty when no hand can finger the chord.
    std::vector<TChordRecord> variants(const Instrument &instrument, const ChordId &chord) const;
    // Variant 1, or nothing.
    std::optional<TChordRecord> first(const Instrument &instrument, const ChordId &chord) const;

    // The instrument's written book, which the window's lookup scans line by
    // line (tablature key, variant buttons, diagram names); nothing for an
    // instrument whose chords are all generated.
    const TChordBase *book(const Instrument &instrument) const;

    // The record for a shape on the instrument: the book's line with these
    // frets (the chord's own when it is given, else the last line with
    // them, as the print list always took it); nothing when the book holds
    // none or the instrument has no book.
    std::optional<TChordRecord> bookLine(const Instrument &instrument, const Fingering &shape,
                                         const std::optional<ChordId> &chord = std::nullopt) const;

    // Every reading of a shape on the instrument as a chord, the most usual
    // first; nothing when its strings are not the instrument's.
    static std::vector<ChordId> readings(const Instrument &instrument, const Fingering &shape);

    // Whether the instrument's chords are the book's lines, so that a chord
    // on it is kept, written and read as a base line with no instrument
    // named beside it.
    static bool keepsBookLines(const Instrument &instrument);

    // Starts generating the instrument's whole table on the preparer's
    // thread, so that lookups after a switch find it ready; for an
    // instrument with a book it only ends the walk under way.
    static void prepare(ChordTablePreparer &preparer, const Instrument &instrument);

    // A generated variant as a record: the chord's indexes as text, the
    // fingering with its tablature and fingers, variant number of count.
    static TChordRecord generatedRecord(const ChordId &chord, const Fingering &fingering, int number, int count);

private:
    const TChordBase &m_book;
};

} // namespace strunova
