/*
 * Records every MIDI word with a time: the clock's present for a plain send, the asked-for time
 * for a timed one. Cancelling drops only the timed words still ahead of the clock.
 */
#include "sound/recording_output.h"

#include "chords/clock.h"

namespace strunova {

void RecordingMidiOutput::sendShortMessage(quint32 word)
{
    m_messages.push_back({word, m_clock.nowMs()});
}

qint64 RecordingMidiOutput::timelineMs() const
{
    return m_clock.nowMs();
}

void RecordingMidiOutput::sendShortMessageAt(quint32 word, qint64 timeMs)
{
    m_messages.push_back({word, timeMs, true});
}

void RecordingMidiOutput::cancelTimed()
{
    const qint64 now = m_clock.nowMs();
    // Only timed words strictly after now are removed; one placed exactly at now stays, as does
    // every plain send.
    std::erase_if(m_messages, [now](const Message &message) { return message.timed && message.timeMs > now; });
}

std::vector<quint32> RecordingMidiOutput::words() const
{
    std::vector<quint32> result;
    result.reserve(m_messages.size());
    for (const Message &message : m_messages)
        result.push_back(message.word);
    return result;
}

} // namespace strunova
