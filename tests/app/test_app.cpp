/*
 * Tests two things. The first is turning a picture into a window region, keyed on its top-left
 * pixel's colour. The second is finding pictures in a compiled resource bundle by name, where
 * Latin letters match in any case and other letters only as written, and a missing picture or
 * unreadable bundle raises an Error that names it. Pictures are built from rows of characters, so
 * each expected region can be read straight off the test table.
 */
#include "shell/region_from_bitmap.h"
#include "app/resource_library.h"
#include "chords/error.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace strunova;

namespace {

// Pictures are drawn from rows of characters: '.' is the key colour of the
// top-left pixel, '#' anything else.
QImage pictureFrom(const std::vector<std::string> &rows)
{
    // Width comes from the first row, so every row must be as long. '.' becomes one fixed colour
    // and every other character a second one.
    QImage image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '.' ? qRgb(255, 0, 255)
                                                                                               : qRgb(10, 20, 30));
    return image;
}

// Each pixel must be inside the region exactly when its character is not '.'; a mismatch reports
// its coordinates.
void expectRegionMatches(const QRegion &region, const std::vector<std::string> &rows)
{
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[0].size()); ++x)
            EXPECT_EQ(region.contains(QPoint(x, y)), rows[static_cast<size_t>(y)][static_cast<size_t>(x)] != '.')
                << "pixel " << x << "," << y;
}

} // namespace

TEST(RegionFromBitmap, KeepsOnlyThePixelsThatDifferFromTheTopLeftOne)
{
    const std::vector<std::vector<std::string>> pictures{
        {"......", ".##.#.", "..###.", "......"},
        {"....", ".###", "..##"},                // runs reaching the right edge
        {".#.#.", "#.#.#"},                      // single-pixel runs
    };
    for (const auto &rows : pictures) {
        // Each picture starts with '.', so the key colour is the '.' colour and the region should
        // be the '#' cells.
        const auto region = RegionFromBitmap(pictureFrom(rows));
        // ASSERT stops the test before the optional is dereferenced when it is empty.
        ASSERT_TRUE(region.has_value());
        expectRegionMatches(*region, rows);
    }
}

TEST(RegionFromBitmap, OneColourPictureHasNoRegion)
{
    EXPECT_FALSE(RegionFromBitmap(pictureFrom({"...", "..."})).has_value());
    // The key colour is whatever the top-left pixel holds, even an "opaque" one.
    EXPECT_FALSE(RegionFromBitmap(pictureFrom({"###", "###"})).has_value());
    // A null image has no top-left pixel and also yields no region.
    EXPECT_FALSE(RegionFromBitmap(QImage()).has_value());
}

TEST(ResourceLibrary, FindsPicturesByNameIgnoringOnlyLatinCase)
{
    int argc = 1;
    char name[] = "test";
    char *argv[] = {name};
    // The library's pictures are made under a running QGuiApplication. Its argc is taken by
    // reference, so it is a local that outlives the application.
    QGuiApplication application(argc, argv);

    ResourceLibrary library;
    // The macro is a string literal, joined with the file name at compile time.
    library.load(QStringLiteral(STRUNOVA_TEST_PROGRAM_DIR "/res.rcc"));
    library.load(QStringLiteral(STRUNOVA_TEST_PROGRAM_DIR "/res.rcc")); // a second load changes nothing

    EXPECT_FALSE(library.picture(QStringLiteral("HINT1")).isNull());
    // The same name in lower case is found, so Latin case is ignored.
    EXPECT_FALSE(library.picture(QStringLiteral("hint1")).isNull());
    EXPECT_FALSE(library.picture(QStringLiteral("d9dmd9d3d1")).isNull());
    // A Cyrillic capital in the name is found as written; its lower-case form and a Latin
    // look-alike are among the missing names below.
    EXPECT_FALSE(library.picture(QStringLiteral("D0D\u041CD0D2D1")).isNull());
    EXPECT_TRUE(library.contains(QStringLiteral("SPLASH")));

    // A library whose bundle failed to load finds nothing, not even the
    // pictures of another library's bundle.
    const ResourceLibrary unloaded;
    EXPECT_FALSE(unloaded.contains(QStringLiteral("HINT1")));
    EXPECT_THROW(unloaded.picture(QStringLiteral("HINT1")), Error);

    struct Case {
        QString name;
    } missing[] = {{QStringLiteral("D0D\u043CD0D2D1")}, // lower-case Cyrillic м
                   {QStringLiteral("D0DMD0D2D1")},      // Latin M
                   {QStringLiteral("HINT9")},
                   {QString()}};
    // Each name must throw; reaching ADD_FAILURE means picture returned. The message must be
    // exactly "Resource <name> not found", the empty name included.
    for (const Case &c : missing) {
        try {
            library.picture(c.name);
            ADD_FAILURE() << qPrintable(c.name);
        } catch (const Error &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Resource %1 not found").arg(c.name));
        }
    }
}

TEST(ResourceLibrary, UnreadableBundleNamesTheFile)
{
    QTemporaryDir dir;
    // A file with bytes that are not a bundle, and a path where no file exists.
    const QString notABundle = dir.filePath(QStringLiteral("res.rcc"));
    QFile file(notABundle);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a resource bundle");
    file.close();
    for (const QString &path : {notABundle, dir.filePath(QStringLiteral("missing.rcc"))}) {
        ResourceLibrary library;
        try {
            library.load(path);
            ADD_FAILURE() << qPrintable(path);
        } catch (const Error &error) {
            // Either failure must throw an Error whose message contains the path, and leave the
            // library unloaded.
            EXPECT_TRUE(error.message().contains(path)) << qPrintable(error.message());
        }
        EXPECT_FALSE(library.isLoaded());
    }
}
