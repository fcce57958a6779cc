#pragma once

// Print entries for a chord on the instrument the window shows: what the
// window calls when the user adds the shown chord to the print list, and
// what lists a chord's variants for printing, whatever the instrument.

#include "chords/chord_id.h"
#include "chords/fingering.h"
#include "chords/instrument.h"
#include "print/print_entry.h"

#include <QString>
#include <vector>

namespace strunova {

class TChordBase;

// The chord's variants on the instrument as print entries under caption,
// variant 1 first: the base's lines on the standard guitar (the first line
// of each variant number), the instrument's own variants on any other.
// Empty when no hand can finger the chord.
std::vector<PrintEntry> chordPrintEntries(const Instrument &instrument, const ChordId &chord, const QString &caption,
                                          const TChordBase &base);

// The entry for a fingering shown on the instrument under caption. On the
// standard guitar it takes the base line of the chord with these frets (any
// line with them when the chord is not known), as adding the shown chord
// always did; on another instrument it keeps the fingering with its fingers.
PrintEntry printEntryFor(const Instrument &instrument, const QString &caption, const Fingering &fingering,
                         const TChordBase &base, const std::optional<ChordId> &chord = std::nullopt);

} // namespace strunova
