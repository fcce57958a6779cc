#include "tools/resgen/pictures.h"

#include <QDir>
#include <QHash>
#include <QImageWriter>

#include <algorithm>
#include <limits>
#include <utility>

namespace strunova::pictures {

std::vector<NamedPicture> fixedPictures()
{
    std::vector<NamedPicture> set;
    auto add = [&](const char *name, QImage image) { set.push_back({QString::fromLatin1(name), std::move(image)}); };

    add("SPLASH", drawSplash());
    add("BANNER", drawBanner());
    for (int step = 1; step <= HintCount; ++step)
        set.push_back({QStringLiteral("HINT%1").arg(step), drawHint(step)});
    add("gref1", drawFretboard(BoardSide::Normal));
    add("gref2", drawFretboard(BoardSide::Turned));
    add("diez1", drawAccidental(Accidental::Sharp, true));
    add("diez2", drawAccidental(Accidental::Sharp, false));
    add("beemol1", drawAccidental(Accidental::Flat, true));
    add("beemol2", drawAccidental(Accidental::Flat, false));
    add("audioon", drawSpeaker(true));
    add("audiooff", drawSpeaker(false));
    add("SPEED_UP", drawButtonGlyph(ButtonGlyph::SpeedUp));
    add("SPEED_DOWN", drawButtonGlyph(ButtonGlyph::SpeedDown));
    add("FLIP", drawButtonGlyph(ButtonGlyph::Flip));
    add("MENU_PRINT", drawMenuIcon(MenuIcon::Print));
    add("MENU_EXIT", drawMenuIcon(MenuIcon::Exit));
    add("MENU_RULER", drawMenuIcon(MenuIcon::Ruler));
    add("MENU_HINTS", drawMenuIcon(MenuIcon::Hints));
    add("MENU_TAB", drawMenuIcon(MenuIcon::Tab));
    add("MENU_SETTINGS", drawMenuIcon(MenuIcon::Settings));
    add("MENU_ABOUT", drawMenuIcon(MenuIcon::About));
    add("MENU_SONG", drawMenuIcon(MenuIcon::Song));
    add("ICON", drawAppIcon(256));
    return set;
}

QImage reduceToPalette(const QImage &image)
{
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    counts.reserve(1024);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x)
            ++counts[line[x] | 0xFF000000];
    }
    std::vector<std::pair<int, QRgb>> byCount;
    byCount.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byCount.push_back({it.value(), it.key()});
    std::sort(byCount.begin(), byCount.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    const size_t kept = std::min<size_t>(byCount.size(), 256);
    QList<QRgb> palette;
    QHash<QRgb, uchar> index;
    for (size_t i = 0; i < kept; ++i) {
        palette.append(byCount[i].second);
        index.insert(byCount[i].second, static_cast<uchar>(i));
    }
    for (size_t i = kept; i < byCount.size(); ++i) {
        const QRgb colour = byCount[i].second;
        int best = 0;
        int bestDistance = std::numeric_limits<int>::max();
        for (int p = 0; p < palette.size(); ++p) {
            const int dr = qRed(colour) - qRed(palette[p]);
            const int dg = qGreen(colour) - qGreen(palette[p]);
            const int db = qBlue(colour) - qBlue(palette[p]);
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = p;
            }
        }
        index.insert(colour, static_cast<uchar>(best));
    }
    QImage reduced(source.size(), QImage::Format_Indexed8);
    reduced.setColorTable(palette);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uchar *out = reduced.scanLine(y);
        for (int x = 0; x < source.width(); ++x)
            out[x] = index.value(in[x] | 0xFF000000);
    }
    return reduced;
}

bool savePicture(const QString &folder, const QString &name, const QImage &image)
{
    QImageWriter writer(QDir(folder).filePath(name + QStringLiteral(".png")), "png");
    // Thousands of diagrams are written on every build of the base: zlib's
    // fastest level (the PNG writer's quality 85) keeps that quick, and the
    // bundle itself is not compressed again.
    writer.setQuality(85);
    return writer.write(image);
}

QString saveWindowPicture(const QString &folder, const QString &name, const QImage &image)
{
    // The windows' own pictures (the splash first of all) are decoded while
    // the user waits for the program. An opaque one is stored as BMP, which
    // decodes by a copy; PNG's row filters cost the splash alone some 30
    // million instructions. Pictures with transparency stay PNG.
    const bool opaque = !image.hasAlphaChannel();
    const QString file = name + (opaque ? QStringLiteral(".bmp") : QStringLiteral(".png"));
    if (!opaque)
        return savePicture(folder, name, image) ? file : QString();
    QImageWriter writer(QDir(folder).filePath(file), "bmp");
    return writer.write(image.convertToFormat(QImage::Format_RGB32)) ? file : QString();
}

} // namespace strunova::pictures
