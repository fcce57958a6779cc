#pragma once

#include "sound/midi_output.h"

#include <vector>

namespace strunova {

class Clock;

// A MIDI output that keeps every word it is sent, with the clock's time of
// sending. Tests read the message order and the pauses between messages.
class RecordingMidiOutput final : public MidiOutput {
public:
    struct Message {
        quint32 word = 0;
        qint64 timeMs = 0;
        bool operator==(const Message &) const = default;
    };

    explicit RecordingMidiOutput(const Clock &clock) : m_clock(clock) {}
    void sendShortMessage(quint32 word) override;

    const std::vector<Message> &messages() const { return m_messages; }
    std::vector<quint32> words() const;
    void clear() { m_messages.clear(); }

private:
    const Clock &m_clock;
    std::vector<Message> m_messages;
};

} // namespace strunova
