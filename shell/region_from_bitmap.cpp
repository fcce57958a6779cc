/*
 * Builds a window mask from a picture. It scans each row for runs of pixels unlike the top-left
 * pixel and joins those one-pixel-high rectangles into a single region.
 */
#include "shell/region_from_bitmap.h"

#include <QVector>

namespace strunova {

std::optional<QRegion> RegionFromBitmap(const QImage &bitmap)
{
    if (bitmap.isNull())
        return std::nullopt;
    // In RGB32 every pixel is one 32-bit QRgb, so a row can be read as an array and compared with
    // a single value.
    const QImage image = bitmap.convertToFormat(QImage::Format_RGB32);
    const QRgb transparent = image.pixel(0, 0);
    QVector<QRect> runs;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int start = -1;
        for (int x = 0; x < image.width(); ++x) {
            const bool opaque = row[x] != transparent;
            if (start < 0 && opaque) {
                start = x;
            } else if (start >= 0 && !opaque) {
                runs.append(QRect(start, y, x - start, 1));
                start = -1;
            }
        }
        // A run still open at the row's end reaches the right edge: with width 10 and a start at
        // 7, this gives a rectangle 3 wide.
        if (start >= 0)
            runs.append(QRect(start, y, image.width() - start, 1));
    }
    if (runs.isEmpty())
        return std::nullopt;
    QRegion region;
    region.setRects(runs.constData(), static_cast<int>(runs.size()));
    return region;
}

} // namespace strunova
