#pragma once

// A fretted instrument as chords are fingered on it: the open notes of its
// strings and the frets a fingering may use. The guitar in standard tuning
// is one such value; nothing else in the program needs to know how many
// strings it has.

#include <QString>

#include <vector>

namespace strunova {

// The most strings a fingering holds: the Russian seven-string guitar.
inline constexpr int MaxStrings = 7;

struct Instrument {
    QString name;
    // MIDI note numbers of the open strings in chord-book order: from the
    // string a tablature writes first (the guitar's low sixth) to string 1.
    std::vector<int> openNotes;
    int highestFret = 0; // frets 0 (open) .. highestFret

    int stringCount() const { return static_cast<int>(openNotes.size()); }
    bool hasString(int string) const { return string >= 1 && string <= stringCount(); }
    // Strings are numbered as players number them: 1 is the last a
    // tablature writes (the guitar's high E), stringCount() the first.
    int openNote(int string) const { return openNotes[static_cast<size_t>(stringCount() - string)]; }
    int note(int string, int fret) const { return openNote(string) + fret; }

    bool operator==(const Instrument &) const = default;
};

// The six-string guitar in standard tuning, E2 A2 D3 G3 B3 E4, frets 0 to 15:
// the instrument of the chord base.
const Instrument &standardGuitar();

} // namespace strunova
