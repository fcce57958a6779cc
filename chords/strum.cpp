#include "chords/strum.h"

#include "chords/chord_record.h"
#include "chords/clock.h"
#include "chords/error.h"

#include <vector>

namespace strunova {

quint32 noteWord(const OpenStringWords &openStringNotes, int string, int fret)
{
    return (static_cast<quint32>(openStringNotes.at(static_cast<size_t>(string - 1))) + static_cast<quint32>(fret) * 256)
           & 0xFFFF;
}

namespace {

class Strum {
public:
    Strum(const TChordRecord &record, const OpenStringWords &openStringNotes, StringWords &currentNotes,
          StrumPort &port)
        : m_record(record), m_open(openStringNotes), m_current(currentNotes), m_port(port)
    {
    }

    void run()
    {
        m_port.hideAllCells();
        if (m_port.playsOneToSix()) {
            for (int string = 1; string <= StringCount; ++string) {
                for (int fret = 0; fret < FretCount; ++fret) {
                    const int position = (string - 1) * FretCount + fret + 1;
                    if (maskHasOne(position))
                        sound(string, fret);
                }
            }
        }
        releaseSweep(true);
        if (m_port.playsSixToOne()) {
            // The position counts down from the end of the mask, whatever
            // its length: a mask with trailing characters lands shifted.
            qsizetype position = m_record.fretMask.size() + 1;
            for (int string = StringCount; string >= 1; --string) {
                for (int fret = FretCount - 1; fret >= 0; --fret) {
                    --position;
                    if (maskHasOne(position))
                        sound(string, fret);
                }
            }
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
    bool maskHasOne(qsizetype position) const
    {
        return position >= 1 && position <= m_record.fretMask.size() && m_record.fretMask.at(position - 1) == u'1';
    }

    void sound(int string, int fret)
    {
        const int finger = strictToInt(m_record.fingers.mid(string - 1, 1));
        if (finger < 0 || finger >= static_cast<int>(FingerColors.size()))
            return;
        m_port.showCell(string, fret, FingerColors[static_cast<size_t>(finger)]);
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
        m_port.clock().sleepMs(2 * m_port.stepDelayMs());
        for (int i = 0; i < StringCount; ++i) {
            const int string = oneToSix ? i + 1 : StringCount - i;
            for (int j = 0; j < FretCount; ++j)
                m_port.noteOff(noteWord(m_open, string, oneToSix ? j : FretCount - 1 - j));
        }
        m_started.clear();
    }

    const TChordRecord &m_record;
    const OpenStringWords &m_open;
    StringWords &m_current;
    StrumPort &m_port;
    std::vector<quint32> m_started;
};

} // namespace

void strumChord(const TChordRecord &record, const OpenStringWords &openStringNotes, StringWords &currentNotes,
                StrumPort &port)
{
    Strum strum(record, openStringNotes, currentNotes, port);
    try {
        strum.run();
    } catch (...) {
        strum.releaseStarted();
        throw;
    }
}

} // namespace strunova
