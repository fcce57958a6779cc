#pragma once

#include <QLoggingCategory>

namespace strunova {

// The answer to "why is there no sound": the MIDI output's state, logged
// once when it settles. Quiet unless asked for, e.g.
// QT_LOGGING_RULES="strunova.sound.info=true".
Q_DECLARE_LOGGING_CATEGORY(soundLog)

} // namespace strunova
