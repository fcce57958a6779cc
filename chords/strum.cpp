/*
 * Plays a chord shape one string at a time through a StrumPort. For each sounding cell, Strum::run
 * marks the cell, sends its note-on and waits the port's step delay, then sweeps note-offs over
 * the whole board. Strum records each note it starts, so when a step throws, strumChord silences
 * those notes before passing the exception on.
 */
#include "chords/strum.h"

#include "chords/chord_record.h"
#include "chords/clock.h"
#include "chords/error.h"
#include "chords/fingering.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace strunova {

quint32 noteWord(const OpenStringWords &openStringNotes, int string, int fret)
{
    // The fret is added to the second byte, so fret 3 on an open word 0x1000 gives 0x1300; at()
    // throws std::out_of_range for string 0 or a string past the table.
    return (static_cast<quint32>(openStringNotes.at(static_cast<size_t>(string - 1))) + static_cast<quint32>(fret) * 256)
           & 0xFFFF;
}

namespace {

class Strum {
public:
    Strum(const Fingering &shape, const QString &fingerDigits, const OpenStringWords &openStringNotes,
          StringWords &currentNotes, StrumPort &port)
        : m_shape(shape), m_fingers(fingerDigits), m_open(openStringNotes), m_current(currentNotes), m_port(port)
    {
    }

    void run()
    {
        const int strings = m_shape.stringCount();
        m_port.hideAllCells();
        if (m_port.playsOneToSix()) {
            for (int string = 1; string <= strings; ++string)
                sound(string);
        }
        // This sweep runs even when the forward pass is off, so each string's frets are silenced
        // before any backward pass.
        releaseSweep(true);
        if (m_port.playsSixToOne()) {
            for (int string = strings; string >= 1; --string)
                sound(string);
            releaseSweep(false);
        }
    }

    // Silences what this strum started and is still sounding.
    void releaseStarted()
    {
        for (quint32 word : m_started)
            m_port.noteOff(word);
        m_started.clear();
    }

private:
    void sound(int string)
    {
        const int fret = m_shape.fret(string);
        if (fret < 0 || fret >= FretCount)
            return;
        // A non-digit finger throws from strictToInt; strumChord then releases what m_started
        // holds.
        const int finger = strictToInt(m_fingers.mid(string - 1, 1));
        if (finger < 0 || finger >= static_cast<int>(FingerColors.size()))
            return;
        m_port.showCell(string, fret, FingerColors[static_cast<size_t>(finger)]);
        // Events are processed so that the mark shows before its note sounds.
        m_port.clock().processEvents();
        const quint32 word = noteWord(m_open, string, fret);
        m_current.at(static_cast<size_t>(string - 1)) = word;
        m_port.noteOn(word);
        m_started.push_back(word);
        m_port.clock().sleepMs(m_port.stepDelayMs());
    }

    // Twice the step delay, then a note-off for every cell of the board.
    void releaseSweep(bool oneToSix)
    {
        const int strings = m_shape.stringCount();
        m_port.clock().sleepMs(2 * m_port.stepDelayMs());
        for (int i = 0; i < strings; ++i) {
            const int string = oneToSix ? i + 1 : strings - i;
            for (int j = 0; j < FretCount; ++j)
                m_port.noteOff(noteWord(m_open, string, oneToSix ? j : FretCount - 1 - j));
        }
        // Every note of the board is off now, so a later throw needs to release only notes started
        // after this point.
        m_started.clear();
    }

    const Fingering &m_shape;
    const QString &m_fingers;
    const OpenStringWords &m_open;
    StringWords &m_current;
    StrumPort &m_port;
    std::vector<quint32> m_started;
};

// The frets of a line's tablature, string 1 first, whatever its fingers:
// a token that is no fret mutes its string.
Fingering fretsOfTab(const QString &tab)
{
    // "3 2 0 x" gives frets 3, 2 and 0 and a muted fourth string; an empty token from a double
    // blank also mutes its string, and tokens past MaxStrings are dropped.
    const QStringList tokens = tab.split(u' ');
    Fingering frets(static_cast<int>(std::min<qsizetype>(tokens.size(), MaxStrings)));
    for (int string = 1; string <= frets.stringCount(); ++string) {
        bool number = false;
        const int fret = tokens.at(string - 1).toInt(&number);
        frets.setFret(string, number && fret >= 0 && fret < FretCount ? fret : Fingering::Muted);
    }
    return frets;
}

} // namespace

void strumChord(const Fingering &shape, const QString &fingerDigits, const OpenStringWords &openStringNotes,
                StringWords &currentNotes, StrumPort &port)
{
    Strum strum(shape, fingerDigits, openStringNotes, currentNotes, port);
    // Rethrowing after the release hands the error to the caller with no note left sounding.
    try {
        strum.run();
    } catch (...) {
        strum.releaseStarted();
        throw;
    }
}

void strumChord(const TChordRecord &record, const OpenStringWords &openStringNotes, StringWords &currentNotes,
                StrumPort &port)
{
    const Fingering shape = record.fingering.stringCount() > 0 ? record.fingering : fretsOfTab(record.tab);
    strumChord(shape, record.fingers, openStringNotes, currentNotes, port);
}

} // namespace strunova
