// The drawn pictures, checked pixel by pixel where the program relies on
// them: chord diagrams, the shaped splash and the fretboard under the strips.
#include "tools/resgen/pictures.h"

#include "chords/chord_record.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QHash>

#include <cstdlib>
#include <vector>

namespace {

using namespace strunova::pictures;

// Text and fonts need a GUI application; one serves every test.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (QGuiApplication::instance())
            return;
        static int argc = 1;
        static char name[] = "test_pictures";
        static char *argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
};
const auto *const guiEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// A base line with a mask built from (string, fret) pairs.
QString line(const char *head, std::initializer_list<std::pair<int, int>> sounding, const char *fingers)
{
    QString mask(96, u'0');
    for (const auto &[string, fret] : sounding)
        mask[(string - 1) * 16 + fret] = u'1';
    return QString::fromUtf8(head) + u'@' + QString::fromLatin1(fingers) + u'@' + mask;
}

// The most frequent colour in a small square: a finger dot's fill, whatever
// digit is written on it.
QRgb dominantColour(const QImage &image, int cx, int cy, int half = 5)
{
    QHash<QRgb, int> counts;
    for (int y = cy - half; y <= cy + half; ++y) {
        for (int x = cx - half; x <= cx + half; ++x)
            ++counts[image.pixel(x, y) | 0xFF000000];
    }
    QRgb best = 0;
    int bestCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    }
    return best;
}

bool isDark(QRgb pixel) { return qGray(pixel) < 90; }
bool isWhite(QRgb pixel) { return (pixel | 0xFF000000) == 0xFFFFFFFF; }

int darkPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += isDark(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

struct DotCase {
    int string;
    int row; // 1..5 in the box
    int finger;
};

struct DiagramCase {
    const char *name;
    QString line;
    int startFret;
    bool nut;
    std::vector<DotCase> dots;
    std::vector<int> muted;
    std::vector<int> open;
};

std::vector<DiagramCase> diagramCases()
{
    return {
        {"A minor at the nut",
         line("9@m@9@0 1 2 2 0 X@3.1", {{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 0}}, "013200"), 1, true,
         {{2, 1, 1}, {4, 2, 2}, {3, 2, 3}}, {6}, {1, 5}},
        {"A minor at the twelfth fret with a barre on strings 1 to 5",
         line("9@m@9@12 13 14 14 12 X@3.3", {{1, 12}, {2, 13}, {3, 14}, {4, 14}, {5, 12}}, "124310"), 12, false,
         {{1, 1, 1}, {3, 1, 1}, {5, 1, 1}, {2, 2, 2}, {4, 3, 3}, {3, 3, 4}}, {6}, {}},
        {"D over F sharp, a bass note fretted by the thumb side",
         line("2@\u041C@6@2 3 2 0 X 2@1.1", {{1, 2}, {2, 3}, {3, 2}, {4, 0}, {6, 2}}, "342001"), 1, true,
         {{1, 2, 3}, {2, 3, 4}, {3, 2, 2}, {6, 2, 1}}, {5}, {4}},
        {"C major barre at the third fret still fits the first five rows",
         line("0@\u041C@0@3 5 5 5 3 X@2.2", {{1, 3}, {2, 5}, {3, 5}, {4, 5}, {5, 3}}, "143210"), 1, true,
         {{4, 5, 2}, {3, 5, 3}, {2, 5, 4}, {1, 3, 1}, {5, 3, 1}}, {6}, {}},
    };
}

TEST(ChordDiagram, DrawsDotsMarkersNutAndStartFretWhereTheyBelong)
{
    const DiagramGeometry &g = diagramGeometry();
    for (const DiagramCase &c : diagramCases()) {
        SCOPED_TRACE(c.name);
        const strunova::TChordRecord record = strunova::ParseChordLine(c.line);
        const DiagramLayout layout = layoutDiagram(record);
        EXPECT_EQ(layout.startFret, c.startFret);
        EXPECT_EQ(layout.nut, c.nut);

        const QImage drawn = drawChordDiagram(record);
        ASSERT_EQ(drawn.size(), QSize(DiagramWidth, DiagramHeight));
        // The palette copy that goes into the bundle must show the same.
        for (const QImage &image : {drawn, reduceToPalette(drawn)}) {
            for (const DotCase &dot : c.dots) {
                SCOPED_TRACE(testing::Message() << "string " << dot.string << " row " << dot.row);
                EXPECT_EQ(dominantColour(image, g.stringX(dot.string), g.rowCentreY(dot.row)),
                          fingerColour(dot.finger).rgb());
            }
            // X: its centre is inked. O: hollow, with ink on its ring.
            for (int string : c.muted)
                EXPECT_TRUE(isDark(image.pixel(g.stringX(string), g.markerY()))) << "X over string " << string;
            for (int string : c.open) {
                EXPECT_TRUE(isWhite(image.pixel(g.stringX(string), g.markerY()))) << "O over string " << string;
                EXPECT_TRUE(isDark(image.pixel(g.stringX(string) + 5, g.markerY()))) << "O over string " << string;
            }
            // The nut: a thick dark band above the top line, between the strings.
            const int betweenStrings = (g.stringX(4) + g.stringX(3)) / 2;
            EXPECT_EQ(isDark(image.pixel(betweenStrings, g.fretLineY(0) - 4)), c.nut);
            // The start-fret number beside the first row, only without the nut.
            const QRect numberArea(0, g.rowCentreY(1) - 9, g.fretNumberRight(), 19);
            if (c.nut)
                EXPECT_EQ(darkPixels(image, numberArea), 0);
            else
                EXPECT_GT(darkPixels(image, numberArea), 20);
            // Nothing runs into the picture's edge.
            for (int x = 0; x < DiagramWidth; ++x) {
                EXPECT_TRUE(isWhite(image.pixel(x, 0)));
                EXPECT_TRUE(isWhite(image.pixel(x, DiagramHeight - 1)));
            }
            for (int y = 0; y < DiagramHeight; ++y)
                EXPECT_TRUE(isWhite(image.pixel(DiagramWidth - 1, y)));
        }
    }
}

TEST(ChordDiagram, BarreIsOneBarAcrossTheStringsItHolds)
{
    const DiagramGeometry &g = diagramGeometry();
    const auto record = strunova::ParseChordLine(diagramCases()[1].line);
    const QImage image = drawChordDiagram(record);
    // Between strings 2 and 3 at the barre's row there is no string line, only the bar.
    const int between = (g.stringX(2) + g.stringX(3)) / 2;
    EXPECT_EQ(image.pixel(between, g.rowCentreY(1) + 5) | 0xFF000000, fingerColour(1).rgb());
    // Outside the bar (left of string 5) the row stays white.
    EXPECT_TRUE(isWhite(image.pixel((g.stringX(5) + g.stringX(6)) / 2, g.rowCentreY(1) + 5)));
}

TEST(ChordDiagram, StaysReadableShrunkToTheSheetCell)
{
    // The sheet copies the diagram into 54 x 54 without smoothing: every
    // string and every fret line must survive the nearest-pixel sampling.
    const auto record = strunova::ParseChordLine(diagramCases()[0].line);
    const QImage small = drawChordDiagram(record).scaled(54, 54, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const DiagramGeometry &g = diagramGeometry();
    const int belowDots = g.fretLineY(3) + 8; // a row crossed by strings only
    const int y = belowDots * 54 / DiagramHeight;
    int lines = 0;
    bool inLine = false;
    for (int x = 0; x < 54; ++x) {
        const bool dark = isDark(small.pixel(x, y));
        lines += dark && !inLine ? 1 : 0;
        inLine = dark;
    }
    EXPECT_EQ(lines, 6);
    // Down a column between strings 5 and 6, where no dot or marker lies.
    const int x = (g.stringX(5) + g.stringX(6)) / 2 * 54 / DiagramWidth;
    lines = 0;
    inLine = false;
    for (int row = 0; row < 54; ++row) {
        const bool dark = isDark(small.pixel(x, row));
        lines += dark && !inLine ? 1 : 0;
        inLine = dark;
    }
    EXPECT_EQ(lines, 6); // the nut with the top line, then five fret lines
}

TEST(Splash, KeyColourSurroundsTheShapeAndNeverAppearsInside)
{
    const QImage splash = drawSplash();
    ASSERT_EQ(splash.size(), QSize(SplashWidth, SplashHeight));
    const QRgb key = splash.pixel(0, 0);
    EXPECT_EQ(key, SplashKeyColour);
    for (const QPoint corner : {QPoint(SplashWidth - 1, 0), QPoint(0, SplashHeight - 1),
                                QPoint(SplashWidth - 1, SplashHeight - 1)})
        EXPECT_EQ(splash.pixel(corner), key);

    // The middle of the card, the title and the gauge's place are all inside the shape.
    const QRect inside(90, 60, 640, 200);
    int keyInside = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            keyInside += splash.pixel(x, y) == key ? 1 : 0;
    }
    EXPECT_EQ(keyInside, 0);

    // No blended fringe: a shape pixel next to the surround is not a tint of magenta.
    int fringe = 0;
    for (int y = 1; y < SplashHeight - 1; ++y) {
        for (int x = 1; x < SplashWidth - 1; ++x) {
            const QRgb p = splash.pixel(x, y);
            if (p == key)
                continue;
            const bool bordersKey = splash.pixel(x - 1, y) == key || splash.pixel(x + 1, y) == key ||
                                    splash.pixel(x, y - 1) == key || splash.pixel(x, y + 1) == key;
            // Red and blue both well above green: the key colour mixed in. No
            // colour of the drawing (navy, snow, wood, brass) looks like that.
            const bool magentaTint = qRed(p) - qGreen(p) > 30 && qBlue(p) - qGreen(p) > 30;
            fringe += bordersKey && magentaTint ? 1 : 0;
        }
    }
    EXPECT_EQ(fringe, 0);

    // The gauge's place is one plain colour, free for the gauge drawn over it.
    const QRgb track = splash.pixel(GaugeLeft, GaugeTop);
    for (int y = GaugeTop; y < GaugeTop + GaugeHeight; ++y) {
        for (int x = GaugeLeft; x < GaugeLeft + GaugeWidth; ++x)
            ASSERT_EQ(splash.pixel(x, y), track) << x << "," << y;
    }
}

// Wood is a warm yellow; the nickel strings are grey.
bool isWood(QRgb p) { return qRed(p) - qBlue(p) > 35; }
bool isString(QRgb p) { return std::abs(qRed(p) - qBlue(p)) <= 30 && qGray(p) > 60; }

TEST(Fretboard, StringsLieUnderTheHoverStripsInBothOrientations)
{
    // Strip tops in the main window, strings 1..6, and the board's own top.
    const int normal[6] = {423, 444, 466, 487, 506, 527};
    const int turned[6] = {527, 506, 487, 466, 444, 423};
    const int boardTop = 418;
    for (const BoardSide side : {BoardSide::Normal, BoardSide::Turned}) {
        SCOPED_TRACE(side == BoardSide::Normal ? "gref1" : "gref2");
        const QImage board = drawFretboard(side);
        ASSERT_EQ(board.size(), QSize(BoardWidth, BoardHeight));
        const int *tops = side == BoardSide::Normal ? normal : turned;
        // Sample a column in the middle of fret space 2, clear of wires and inlays.
        const int x = (boardFretWireX(1) + boardFretWireX(2)) / 2;
        for (int string = 1; string <= 6; ++string) {
            SCOPED_TRACE(testing::Message() << "string " << string);
            const int strip = tops[string - 1] - boardTop; // the strip covers this row and the next
            EXPECT_EQ(boardStringY(side, string), strip + 1);
            EXPECT_TRUE(isString(board.pixel(x, strip)));
            EXPECT_TRUE(isString(board.pixel(x, strip + 1)));
        }
        // Between neighbouring strings lies wood.
        for (int upper = 0; upper < 5; ++upper) {
            const int y = (tops[upper] + tops[upper + 1]) / 2 - boardTop + 1;
            EXPECT_TRUE(isWood(board.pixel(x, y))) << "between rows " << tops[upper] << " and " << tops[upper + 1];
        }
        // The low E string is the thickest: count its grey rows against string 1's.
        auto thickness = [&](int string) {
            int rows = 0;
            for (int dy = -4; dy <= 4; ++dy)
                rows += isString(board.pixel(x, boardStringY(side, string) + dy)) ? 1 : 0;
            return rows;
        };
        EXPECT_GT(thickness(6), thickness(1));
    }
}

TEST(Fretboard, EveryNoteNameSitsInItsOwnFretSpace)
{
    constexpr int TextWidth = 28; // a note name such as "C#"
    for (int fret = 0; fret < BoardFrets; ++fret) {
        SCOPED_TRACE(testing::Message() << "fret " << fret);
        const int text = boardLabelLeft(fret) + BoardLabelTextInset;
        if (fret > 0) {
            EXPECT_LT(boardFretWireX(fret - 1) + 2, text); // the wire (or the nut) before the name
        }
        EXPECT_GT(boardFretWireX(fret) - 2, text + TextWidth); // the wire after it
    }
    // The open-string names lie left of the nut, on the picture.
    EXPECT_GE(boardLabelLeft(0) + BoardLabelTextInset, 0);
}

} // namespace
