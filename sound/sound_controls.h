#pragma once

namespace strunova {

class TMidiPlayer;

// The rules behind the sound and speed buttons, apart from the widgets.

inline constexpr int VolumeMinimum = -127; // loudest
inline constexpr int VolumeMaximum = 0;    // silent
inline constexpr int SpeedMinimum = 0;     // milliseconds per step
inline constexpr int SpeedMaximum = 1000;
inline constexpr int SpeedStep = 5;

// The sound on/off click: muting remembers the volume position and returns
// 0 (silence); unmuting returns the remembered position, whatever the bar
// was moved to in the meantime.
int ToggleMute(TMidiPlayer &player, int volumePosition);

// The speed buttons: the position moves by delta and stops at either end.
int StepSpeed(int position, int delta);

} // namespace strunova
