#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <vector>

namespace strunova {

class Clock;
class Fingering;
struct TChordRecord;

// Shadow colours of the marked cells, by finger digit, as colour words
// 0x00BBGGRR: open string black, then red, blue, green, orange.
inline constexpr std::array<quint32, 5> FingerColors = {0, 255, 16711680, 32768, 33023};

// What the strum needs from the window and the player. The window answers
// the direction and delay questions from its controls at the moment they are
// asked, so a change made during a strum applies from the next step.
class StrumPort {
public:
    virtual ~StrumPort() = default;
    virtual void hideAllCells() = 0;
    virtual void showCell(int string, int fret, quint32 colourWord) = 0;
    virtual bool playsOneToSix() const = 0;
    virtual bool playsSixToOne() const = 0;
    virtual int stepDelayMs() const = 0;
    virtual void noteOn(quint32 word) = 0;  // the player adds the velocity
    virtual void noteOff(quint32 word) = 0; // word is the note word, not its note-off form
    virtual Clock &clock() = 0;
};

// The open strings' note words and the words last sounded on each string,
// index 0 = string 1, one a string of the instrument.
using OpenStringWords = std::vector<quint16>;
using StringWords = std::vector<quint32>;

// The note word of string s (1..) at fret k (0..15): the open string's word
// with the note number raised by k, in 16 bits. Throws std::out_of_range for
// a string the instrument lacks.
quint32 noteWord(const OpenStringWords &openStringNotes, int string, int fret);

// Marks a fingering on the grid and plays it, one sounded string at a time
// (string 1 first, or the last string first, as the port says when each
// pass begins), then releases every note of the board: each string's
// frets 0 to 15. It plays any instrument's fingering; openStringNotes and
// currentNotes hold one word a string of that instrument (index 0 = string
// 1), and currentNotes ends holding the last word sounded on each string.
//
// fingerDigits are the fingers as a line writes them, string 1 first, read
// strictly: a non-digit finger on a sounding string throws "'X' is not a
// valid integer value" after the notes started since the last release
// sweep have been released; the marks made so far stay. Finger digits 5 to
// 9 have no colour and their strings are skipped, as are frets past the
// board.
void strumChord(const Fingering &shape, const QString &fingerDigits, const OpenStringWords &openStringNotes,
                StringWords &currentNotes, StrumPort &port);

// A chord line or record: its fingering with its finger digits as written.
// A line whose fingers are malformed has no fingering; its frets are then
// read from its tablature, so that the strum reports the bad finger.
void strumChord(const TChordRecord &record, const OpenStringWords &openStringNotes, StringWords &currentNotes,
                StrumPort &port);

} // namespace strunova
