#pragma once

namespace strunova {

// How sharpened and flattened notes are written: "C#" or "Db".
enum class Spelling { Sharps, Flats };

} // namespace strunova
