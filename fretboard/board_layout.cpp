#include "fretboard/board_layout.h"

namespace strunova {

std::string fretNumberCaption()
{
    // The gaps shrink towards the body as the frets do.
    static constexpr std::array<int, 17> Gaps{9, 14, 13, 13, 11, 11, 10, 10, 8, 7, 6, 6, 4, 5, 3, 4, 3};
    std::string caption = "0";
    for (std::size_t i = 0; i < Gaps.size(); ++i) {
        caption.append(static_cast<std::size_t>(Gaps[i]), ' ');
        caption += std::to_string(i + 1);
    }
    return caption;
}

} // namespace strunova
