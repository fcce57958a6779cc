#include "sound/recording_output.h"

#include "chords/clock.h"

namespace strunova {

void RecordingMidiOutput::sendShortMessage(quint32 word)
{
    m_messages.push_back({word, m_clock.nowMs()});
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
