#pragma once

#include <QImage>
#include <QRegion>
#include <optional>

namespace strunova {

// The region of a picture's pixels that differ from its top-left pixel,
// built row by row from runs. Nothing when every pixel has that colour.
std::optional<QRegion> RegionFromBitmap(const QImage &bitmap);

} // namespace strunova
