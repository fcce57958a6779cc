#pragma once

// The options that say how a song is read, shared by "sheet" and "song":
// --names, --flats, --transpose N, --capo K|auto, --b natural|flat|auto.

#include "print/song_sheet.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace strunova {
class TChordBase;
}

namespace chordbase {

struct SongReading {
    // How a song's chords are named: the naming system 0 "США", 1 "Европа",
    // 2 "Рус", and sharps or flats, as in the window.
    int notation = 0;
    strunova::Spelling spelling = strunova::Spelling::Sharps;
    int transpose = 0;
    bool transposeGiven = false;
    int capo = 0;
    bool capoGiven = false;
    bool capoAuto = false; // the capo fret the advisor picks
    std::optional<strunova::LetterB> letterB; // what a plain B means; none: the song decides
    // --tuning: the instrument the chords are fingered on, when it is not
    // the standard guitar.
    std::optional<strunova::Instrument> instrument;

    // Whether anything but the naming was asked for.
    bool movesChords() const { return transpose != 0 || capo != 0 || capoAuto || letterB; }
};

// What one argument was to the song reading.
enum class ReadingOption {
    NotOne,   // not a reading option: the command's own
    Taken,    // taken, with its value (i moved past it)
    Wrong,    // a reading option with a wrong or missing value: usage already printed
};

// Reads the reading option at arguments[i], if it is one, into reading.
ReadingOption takeReadingOption(const QStringList &arguments, int &i, SongReading &reading, const char *command);

// The options for song: its own {capo} and {transpose} unless the command
// line says otherwise, and the capo the advisor picks for --capo auto. What
// was decided about B and the capo is printed, prefixed with label.
strunova::SongOptions songReadingOptions(const strunova::ChordProSong &song, const SongReading &reading,
                                         const strunova::TChordBase &base, const QString &label);

// "США", "Европа", "Рус", their Latin shorthands or the item number; -1 for none.
int parseNotation(const QString &text);

// A whole number from min to max, or nothing.
std::optional<int> parseNumber(const QString &text, int min, int max);

} // namespace chordbase
