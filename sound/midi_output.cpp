/*
 * Supplies MidiOutput's defaults for outputs without a timeline of their own: milliseconds from a
 * steady clock, and a timed word sent at once with its time ignored. outputStateText gives each
 * state's log words.
 */
#include "sound/midi_output.h"

#include <chrono>

namespace strunova {

QString outputStateText(OutputState state)
{
    switch (state) {
    case OutputState::Loading:
        return QStringLiteral("loading");
    case OutputState::Ready:
        return QStringLiteral("ready");
    case OutputState::NoSoundFont:
        return QStringLiteral("no soundfont");
    case OutputState::NoAudioDevice:
        return QStringLiteral("no audio device");
    case OutputState::Failed:
        return QStringLiteral("failed");
    }
    return QString();
}

qint64 MidiOutput::timelineMs() const
{
    using namespace std::chrono;
    // The steady clock never goes backwards, but its epoch is unspecified, so only differences
    // between two values are meaningful.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void MidiOutput::sendShortMessageAt(quint32 word, qint64)
{
    sendShortMessage(word);
}

} // namespace strunova
