#pragma once

// The chord base as the generator writes it and the rules every generated
// line keeps, checked on any base file.

#include "chordgen/instrument_voicings.h"
#include "chordgen/voicing_generator.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace strunova {

// One base line: root@kind@bass@tab@count.number@fingers@mask.
QString formatBaseLine(const theory::ChordId &chord, const theory::Voicing &voicing, int variantCount,
                       int variantNumber);

// The same line for a shape on any instrument: one tab token, one finger
// digit and one 16-character fret mask row per string, string 1 first.
QString formatInstrumentLine(const Instrument &instrument, const theory::ChordId &chord,
                             const theory::InstrumentVoicing &voicing, int variantCount, int variantNumber);

// The instrument's whole table in that format: every selectable chord with
// its variants, in base order.
QStringList instrumentTableLines(const Instrument &instrument);

// Every line of the base in order: each chord's variants numbered from 1.
QStringList chordBaseLines(const std::vector<theory::ChordVoicings> &base);

// The file's bytes: Windows-1251, every line ended by CR LF.
QByteArray chordBaseBytes(const QStringList &lines);

// Generates the whole base and returns the file's bytes.
QByteArray generateChordBase();

// A chord's name for messages, with sharps: "Am", "C/E", "F#7sus4".
QString chordDisplayName(const theory::ChordId &chord);

// A problem found in a base: the 1-based line number (0 for the base as a
// whole, such as a chord that is missing) and the reason.
struct RuleProblem {
    int lineNumber = 0;
    QString reason;
};

// Checks the lines: the line format, every rule a generated line keeps,
// variants numbered 1..n with the count n on every line of the chord, no
// shape listed twice for one chord, a shape that is another with strings
// left out only after it and only when books teach it or it is easier to
// hold, and every selectable chord present.
std::vector<RuleProblem> checkChordBaseLines(const QStringList &lines);
// The same checks on an instrument's table, its lines as
// instrumentTableLines() writes them.
std::vector<RuleProblem> checkInstrumentLines(const Instrument &instrument, const QStringList &lines);

} // namespace strunova
