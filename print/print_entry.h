#pragma once

#include "chords/chord_record.h"

#include <QString>
#include <array>
#include <optional>

namespace strunova {

class TChordBase;

// An empty cell, inserted only in the preview list.
inline const QString GapItem = QStringLiteral("---[Пробел]---");

// One entry of a print list: a chord as it was shown when it was added, with
// the base line it was found on, or a gap. The caption keeps the spelling
// and naming of that moment; the line decides the sheet's diagram and
// fingers, so two lines that share a tablature never stand in for each other.
struct PrintEntry {
    bool gap = false;
    QString caption;  // the chord name as shown, "Am"
    QString shownTab; // the tablature as shown, string 6 first, "X 0 2 2 1 0"
    // The shown tablature read on the standard guitar; none when the text is
    // no tablature (a list file may hold anything between the brackets).
    std::optional<Fingering> shape;
    // The base line of the chord; none for a gap and for a tablature that no
    // line of the base has.
    std::optional<TChordRecord> line;
    // The song the entry was taken from and the capo fret its shape is
    // fingered for; an empty title for a chord picked by hand.
    QString songTitle;
    int songCapo = 0;

    // What a list box shows and a list file holds: "Am (X 0 2 2 1 0)", or
    // GapItem for a gap.
    QString text() const;

    static PrintEntry makeGap();
    // A chord shown under caption with its tablature as shown, which is read
    // into the entry's shape; line is the base line it was found on, when known.
    static PrintEntry makeChord(const QString &caption, const QString &shownTab,
                                std::optional<TChordRecord> line);
    // A base line under caption, its tablature shown string 6 first.
    static PrintEntry fromLine(const QString &caption, const TChordRecord &line);
    // Splits an item text into caption and tablature at " (" and ")"; the
    // entry has no line yet. GapItem gives a gap.
    static PrintEntry parse(const QString &text);
    // An item text with the base line that a text alone can name: the last
    // line in file order with its frets.
    static PrintEntry fromText(const QString &text, const TChordBase &base);
};

} // namespace strunova
