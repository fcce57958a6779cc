#pragma once

#include "chords/chord_record.h"
#include "chords/instrument.h"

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
// A chord on another instrument (the ukulele, the seven-string guitar, a
// tuning of one's own) has no base line: its shape holds frets and fingers.
struct PrintEntry {
    bool gap = false;
    QString caption;  // the chord name as shown, "Am"
    QString shownTab; // the tablature as shown, the first written string first, "X 0 2 2 1 0"
    // The shown tablature read on the entry's instrument; none when the text
    // is no tablature (a list file may hold anything between the brackets).
    // On another instrument than the standard guitar it carries the fingers.
    std::optional<Fingering> shape;
    // The base line of the chord; none for a gap, for a tablature that no
    // line of the base has and for every chord on another instrument.
    std::optional<TChordRecord> line;
    // The instrument the chord is fingered on.
    Instrument instrument = standardGuitar();
    // The song the entry was taken from and the capo fret its shape is
    // fingered for; an empty title for a chord picked by hand.
    QString songTitle;
    int songCapo = 0;

    // What a list box shows and a list file holds: "Am (X 0 2 2 1 0)", or
    // GapItem for a gap. A chord on another instrument adds its alias, or
    // the notes of a tuning of one's own: "C (0 0 0 3) [ukulele]".
    QString text() const;
    // Whether the entry's instrument sounds as the standard guitar.
    bool onStandardGuitar() const;

    static PrintEntry makeGap();
    // A chord shown under caption with its tablature as shown, which is read
    // into the entry's shape; line is the base line it was found on, when known.
    static PrintEntry makeChord(const QString &caption, const QString &shownTab,
                                std::optional<TChordRecord> line);
    // A base line under caption, its tablature shown string 6 first.
    static PrintEntry fromLine(const QString &caption, const TChordRecord &line);
    // A fingering on an instrument other than the standard guitar, fingers
    // included, under caption.
    static PrintEntry onInstrument(const QString &caption, const Instrument &instrument, const Fingering &fingering);
    // Splits an item text into caption and tablature at " (" and ")"; the
    // entry has no line yet. GapItem gives a gap. An instrument named after
    // the tablature in square brackets is read, and its chord's fingers are
    // those a hand takes for its frets; a name no tuning has leaves the
    // entry on the standard guitar with the text as its tablature, so it
    // prints as written.
    static PrintEntry parse(const QString &text);
    // An item text with the base line that a text alone can name: the last
    // line in file order with its frets.
    static PrintEntry fromText(const QString &text, const TChordBase &base);
};

} // namespace strunova
