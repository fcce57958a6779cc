/*
 * Paints a label's text over a blurred, coloured copy of that text and keeps the finished pictures
 * in one process-wide cache. paintEvent asks cachedPicture for a picture at the widget's device
 * pixel ratio. On a miss, drawPicture renders the text layer, glowOf blurs its alpha with three
 * horizontal and vertical boxBlur passes, and the halo goes GlowOffset down and right, under the
 * text. setText, setAutoSize, setTopMargin and font or palette changes go through fitToText, which
 * resizes when the size follows the text and then schedules a repaint.
 */
#include "fretboard/glow_label.h"

#include <QCache>
#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace strunova {

namespace {

// Strength 25 gives a halo of a few pixels, wide enough to read as a glow
// around 13-point letters without smearing neighbouring cells together.
constexpr double BlurRadiusPerStrength = 0.14;
// The blurred coverage is thin at the edges; lift it so the halo shows.
constexpr int GlowGain = 3;

// The cache holds rendered pictures up to this many kilobytes.
constexpr int CacheKilobytes = 32 * 1024;

QCache<QString, QImage> &glowCache()
{
    // The cost unit is kilobytes, so the capacity is 32 MB of pictures; the cache owns the images
    // inserted into it and deletes them on eviction.
    static QCache<QString, QImage> cache(CacheKilobytes);
    return cache;
}

// Counts only pictures drawn from scratch; cache hits never touch it.
quint64 picturesDrawn = 0;

// One pass of a running-sum box blur over rows (or columns) of an alpha plane.
void boxBlur(std::vector<int> &plane, int width, int height, int radius, bool horizontal)
{
    // With radius 0 the window would be one sample, so the plane stays as it is.
    if (radius < 1)
        return;
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    const auto at = [&](int line, int i) -> int & {
        return horizontal ? plane[static_cast<size_t>(line * width + i)]
                          : plane[static_cast<size_t>(i * width + line)];
    };
    // A copy of the line, because writing results in place would corrupt the samples the running
    // sum still has to subtract.
    std::vector<int> source(static_cast<size_t>(length));
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < length; ++i)
            source[static_cast<size_t>(i)] = at(line, i);
        int sum = 0;
        // Samples outside the line count as zero, and the sum is always divided by the full
        // window. For radius 2 and a lone 255 at i=0, i=0..2 become 51 and i=3 becomes 0.
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? source[static_cast<size_t>(i)] : 0;
        // After writing i the window slides: sample i-radius leaves and i+radius+1 enters.
        for (int i = 0; i < length; ++i) {
            at(line, i) = sum / window;
            const int leaving = i - radius;
            const int entering = i + radius + 1;
            if (leaving >= 0)
                sum -= source[static_cast<size_t>(leaving)];
            if (entering < length)
                sum += source[static_cast<size_t>(entering)];
        }
    }
}

// The glow: the text's coverage blurred (three box passes approximate a
// Gaussian) and painted in the glow colour.
QImage glowOf(const QImage &text, const QColor &colour, int radius)
{
    const int width = text.width();
    const int height = text.height();
    std::vector<int> alpha(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(text.constScanLine(y));
        for (int x = 0; x < width; ++x)
            alpha[static_cast<size_t>(y * width + x)] = qAlpha(line[x]);
    }
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, width, height, radius, true);
        boxBlur(alpha, width, height, radius, false);
    }
    QImage glow(text.size(), QImage::Format_ARGB32_Premultiplied);
    glow.setDevicePixelRatio(text.devicePixelRatio());
    const int red = colour.red();
    const int green = colour.green();
    const int blue = colour.blue();
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(glow.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Blurred coverage is tripled and clamped: 60 becomes 180, and anything from 86 up
            // becomes 255. The colour channels are scaled by alpha because the image is
            // premultiplied.
            const int a = std::min(255, alpha[static_cast<size_t>(y * width + x)] * GlowGain);
            line[x] = qRgba(red * a / 255, green * a / 255, blue * a / 255, a);
        }
    }
    return glow;
}

} // namespace

GlowLabel::GlowLabel(QWidget *parent) : QLabel(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

GlowLabel::GlowLabel(const QString &text, QWidget *parent) : GlowLabel(parent)
{
    setText(text);
}

void GlowLabel::setGlowColour(const QColor &colour)
{
    // An unchanged colour skips the repaint; the colour is part of the cache key either way.
    if (colour == m_glowColour)
        return;
    m_glowColour = colour;
    update();
}

void GlowLabel::setText(const QString &text)
{
    QLabel::setText(text);
    fitToText();
}

void GlowLabel::setAutoSize(bool on)
{
    m_autoSize = on;
    fitToText();
}

void GlowLabel::setTopMargin(int pixels)
{
    m_topMargin = pixels;
    fitToText();
}

QSize GlowLabel::sizeHint() const
{
    // The text's size plus margin on the left, right and bottom and topMargin above. With the
    // defaults (25 and 25) a 40x20 text gives 90x70.
    const QSize textSize = fontMetrics().size(0, text());
    return textSize + QSize(2 * margin(), topMargin() + margin());
}

QSize GlowLabel::minimumSizeHint() const
{
    // Layouts may not shrink the label below the room its glow needs.
    return sizeHint();
}

void GlowLabel::fitToText()
{
    if (m_autoSize)
        resize(sizeHint());
    update();
}

void GlowLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        fitToText();
}

QColor GlowLabel::textColour() const
{
    // Dark text vanishes in a black glow (the open strings of a chord), so
    // there the letters turn white; every other glow keeps the skin's colour.
    const QColor skinColour = palette().color(foregroundRole());
    if (m_glowColour.lightness() < 60 && skinColour.lightness() < 128)
        return Qt::white;
    return skinColour;
}

QString GlowLabel::cacheKey(qreal pixelRatio) const
{
    const QColor textColour = this->textColour();
    // Fields are split by \x1f so neighbouring values cannot run together. The two margins are
    // packed as margin*1000+topMargin, so 25 and 34 give 25034. Width and height are included
    // because alignment places the text by size.
    return QStringLiteral("%1\x1f%2\x1f%3\x1f%4\x1f%5x%6\x1f%7\x1f%8\x1f%9")
        .arg(text(), font().key(), QString::number(m_glowColour.rgba(), 16), QString::number(textColour.rgba(), 16))
        .arg(width())
        .arg(height())
        .arg(int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0))
        .arg(margin() * 1000 + topMargin())
        .arg(pixelRatio);
}

QImage GlowLabel::drawPicture(qreal pixelRatio) const
{
    // The image is in device pixels, so 90x70 at ratio 1.5 becomes 135x105.
    const QSize pixels = (QSizeF(size()) * pixelRatio).toSize();
    QImage textLayer(pixels, QImage::Format_ARGB32_Premultiplied);
    textLayer.setDevicePixelRatio(pixelRatio);
    textLayer.fill(Qt::transparent);
    {
        QPainter painter(&textLayer);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font());
        painter.setPen(textColour());
        const int m = margin();
        const QRect textRect = rect().adjusted(m, topMargin(), -m, -m);
        const int flags = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
        painter.drawText(textRect, flags, text());
    }
    // 25 times 0.14 is 3.5, which rounds to 4 at ratio 1 and gives 7 at ratio 2. The radius is
    // never below 1.
    const int radius = std::max(1, int(std::lround(BlurStrength * BlurRadiusPerStrength * pixelRatio)));
    const QImage glow = glowOf(textLayer, m_glowColour, radius);

    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // The glow is drawn first so the sharp text covers it.
    painter.drawImage(QPointF(GlowOffset, GlowOffset), glow);
    painter.drawImage(QPointF(0, 0), textLayer);
    ++picturesDrawn;
    return picture;
}

QImage GlowLabel::cachedPicture(qreal pixelRatio) const
{
    const QString key = cacheKey(pixelRatio);
    if (const QImage *found = glowCache().object(key))
        return *found;
    // The copy is taken before insert, because the cache may delete the object at once when its
    // cost exceeds the capacity.
    auto *picture = new QImage(drawPicture(pixelRatio));
    // Every picture costs at least 1 kB, so small ones still count toward the capacity.
    const int kilobytes = std::max<int>(1, int(picture->sizeInBytes() / 1024));
    const QImage result = *picture;
    glowCache().insert(key, picture, kilobytes);
    return result;
}

QImage GlowLabel::renderedPicture() const
{
    return cachedPicture(devicePixelRatioF());
}

void GlowLabel::paintEvent(QPaintEvent *)
{
    // An empty text or zero size has nothing to draw, so no picture is made or cached.
    if (text().isEmpty() || width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), cachedPicture(devicePixelRatioF()));
}

quint64 GlowLabel::glowPicturesDrawn()
{
    return picturesDrawn;
}

void GlowLabel::clearGlowCache()
{
    glowCache().clear();
}

} // namespace strunova
