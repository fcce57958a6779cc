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
