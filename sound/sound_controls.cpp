/*
 * Muting stores the volume position in the player and unmuting gives it back; speed steps stop at
 * the range ends.
 */
#include "sound/sound_controls.h"

#include "sound/midi_player.h"

#include <algorithm>

namespace strunova {

int ToggleMute(TMidiPlayer &player, int volumePosition)
{
    if (!player.muted) {
        // The position is clamped to -127..0 so it fits the qint8; for example, -200 is saved as
        // -127.
        player.savedVolume = static_cast<qint8>(std::clamp(volumePosition, VolumeMinimum, VolumeMaximum));
        player.muted = true;
        return VolumeMaximum;
    }
    player.muted = false;
    return player.savedVolume;
}

int StepSpeed(int position, int delta)
{
    // For example, 998 + 5 gives 1000 and 3 - 5 gives 0.
    return std::clamp(position + delta, SpeedMinimum, SpeedMaximum);
}

} // namespace strunova
