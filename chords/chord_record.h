#pragma once

#include "chords/chord_id.h"
#include "chords/fingering.h"
#include "chords/vocabulary.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace strunova {

// The chord kinds in the order of the kind list. Index 0 is the major kind,
// written with the Cyrillic capital Em, never the Latin M.
inline constexpr int KindCount = vocabulary::KindCount;
const QStringList &chordKinds();
// The twelve note names with sharps, note index order: the root and bass lists' items.
const QStringList &sharpNoteNames();
inline const QString MajorKind = QString::fromUtf8(vocabulary::ChordKinds[0].text.data(),
                                                   static_cast<qsizetype>(vocabulary::ChordKinds[0].text.size()));

inline constexpr int StringCount = vocabulary::StringCount;
inline constexpr int FretCount = vocabulary::FretCount; // frets 0 (open) to 15
inline constexpr int MaskLength = StringCount * FretCount;

// One line of the chord base, split into its seven fields.
struct TChordRecord {
    QString root;          // note index 0..11 as text
    QString kind;          // one of chordKinds()
    QString bass;          // note index 0..11 as text
    QString tab;           // six tokens, string 1 first
    quint8 variantCount = 0;
    quint8 variantNumber = 0;
    QString fingers;       // six digits, string 1 first
    QString fretMask;      // everything after the sixth "@"; 96 characters when well formed
    // The tablature and fingers read on the standard guitar; a fingering of
    // no strings when the line's tablature or fingers are malformed.
    Fingering fingering;

    // string 1..6, fret 0..15: from the mask, or the fingering when there is none.
    bool sounds(int string, int fret) const;
    bool operator==(const TChordRecord &) const = default;
};

// Splits a base line at "@". Missing separators give empty fields; field 5 is
// converted strictly and a failure throws "'TEXT' is not a valid integer value".
TChordRecord ParseChordLine(const QString &line);

// The index of a kind text in the kind list, -1 for a text that is none of them.
int kindIndex(const QString &kind);

// A line's chord as indexes; nothing when its root or bass is no note index
// 0..11 or its kind is not one of the kind list's.
std::optional<ChordId> chordIdOf(const TChordRecord &record);

// The resource name of a line's diagram: "D" root "D" kind "D" bass "D" count
// "D" number, a slash in the kind written as "-" ("D0D6-9D0D8D1").
QString diagramName(const TChordRecord &record);
QString diagramName(const QString &root, const QString &kind, const QString &bass,
                    int variantCount, int variantNumber);

} // namespace strunova
