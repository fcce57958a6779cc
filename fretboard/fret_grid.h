#pragma once

namespace strunova {

// The 6 x 16 note grid (filled in by the fretboard work).
class TFretGrid {
};

} // namespace strunova
