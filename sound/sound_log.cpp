/*
 * Defines the sound category, which only shows warnings and above unless rules enable it.
 */
#include "sound/sound_log.h"

namespace strunova {

Q_LOGGING_CATEGORY(soundLog, "strunova.sound", QtWarningMsg)

} // namespace strunova
