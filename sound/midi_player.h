#pragma once

namespace strunova {

// The program's one MIDI player (filled in by the sound work).
class TMidiPlayer {
};

} // namespace strunova
