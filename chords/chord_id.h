#pragma once

#include <compare>

namespace strunova {

// A chord as indexes rather than text: root and bass are note indexes 0..11
// (C to B), kind an index into the kind list (0 is the major kind).
struct ChordId {
    int root = 0;
    int kind = 0;
    int bass = 0;
    bool operator==(const ChordId &) const = default;
    auto operator<=>(const ChordId &) const = default;
};

} // namespace strunova
