#pragma once

// A fretted instrument as chords are fingered on it: the open notes of its
// strings and the frets a fingering may use. The guitar in standard tuning
// is one such value; the other tunings and instruments a player picks are
// rows of one table, and a tuning of one's own is read from its notes.

#include <QString>

#include <optional>
#include <vector>

namespace strunova {

// The most strings a fingering holds: the Russian seven-string guitar.
inline constexpr int MaxStrings = 7;
// The fewest strings a tuning of one's own may have: the ukulele's four.
inline constexpr int MinStrings = 4;

struct Instrument {
    QString name;
    // MIDI note numbers of the open strings in chord-book order: from the
    // string a tablature writes first (the guitar's low sixth) to string 1.
    std::vector<int> openNotes;
    int highestFret = 0; // frets 0 (open) .. highestFret
    // The Latin name a command line and the settings use ("drop-d"); empty
    // for a tuning of one's own.
    QString alias{};
    // The most frets a hand spans between its lowest and highest fretted
    // string: three on a guitar, four on the ukulele's short neck.
    int reach = 3;

    int stringCount() const { return static_cast<int>(openNotes.size()); }
    bool hasString(int string) const { return string >= 1 && string <= stringCount(); }
    // Strings are numbered as players number them: 1 is the last a
    // tablature writes (the guitar's high E), stringCount() the first.
    int openNote(int string) const { return openNotes[static_cast<size_t>(stringCount() - string)]; }
    int note(int string, int fret) const { return openNote(string) + fret; }
    // A string tuned higher than a thinner one after it (the ukulele's high
    // G): the lowest note of a chord need not lie on the first string written.
    bool reentrant() const;

    bool operator==(const Instrument &) const = default;
};

// The six-string guitar in standard tuning, E2 A2 D3 G3 B3 E4, frets 0 to 15:
// the instrument of the chord base.
const Instrument &standardGuitar();

// True when the instrument sounds as the standard guitar: six strings tuned
// E2 A2 D3 G3 B3 E4, whatever it is called. Its chords come from the base.
bool tunedAsStandardGuitar(const Instrument &instrument);

// The instruments a player picks from, the standard guitar first: the
// guitar in drop D, DADGAD, open G, open D and a semitone down, the Russian
// seven-string guitar and the ukulele.
const std::vector<Instrument> &instrumentTable();

// A note with its octave as tunings write it: "E2", "F#3", "Bb3", "E♭2",
// "C♯4"; a MIDI note number, or nothing for anything else.
std::optional<int> parseOctaveNote(const QString &text);
// "E2", "F#3": the note with sharps and its octave.
QString octaveNoteName(int midiNote);
// The open notes in chord-book order, separated by blanks: "D2 A2 D3 G3 B3 E4".
QString tuningNotesText(const Instrument &instrument);

// A tuning as a player names it: a table row by its name or alias (case
// does not matter), or the notes of the strings from the first written,
// "D2 G2 B2 D3 G3 B3 D4", 4 to 7 of them. Notes that make a table row give
// that row. Nothing when the text is none of these; problem then says why,
// in words.
std::optional<Instrument> parseTuning(const QString &text, QString *problem = nullptr);

} // namespace strunova
