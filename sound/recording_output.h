#pragma once

#include "sound/midi_output.h"

#include <vector>

namespace strunova {

class Clock;

// A MIDI output that keeps every word it is sent, with the clock's time of
// sending, or for a timed word the time it was placed at. Tests read the
// message order and the pauses between messages. Its timeline is the clock.
class RecordingMidiOutput final : public MidiOutput {
public:
    struct Message {
        quint32 word = 0;
        qint64 timeMs = 0;
        bool timed = false;
        bool operator==(const Message &) const = default;
    };

    explicit RecordingMidiOutput(const Clock &clock) : m_clock(clock) {}
    void sendShortMessage(quint32 word) override;
    qint64 timelineMs() const override;
    void sendShortMessageAt(quint32 word, qint64 timeMs) override;
    // Timed words placed after the clock's present are dropped, as a
    // sequencer drops what it has not played.
    void cancelTimed() override;

    const std::vector<Message> &messages() const { return m_messages; }
    std::vector<quint32> words() const;
    void clear() { m_messages.clear(); }

private:
    const Clock &m_clock;
    std::vector<Message> m_messages;
};

} // namespace strunova
