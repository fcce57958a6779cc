#include "sound/midi_output.h"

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

} // namespace strunova
