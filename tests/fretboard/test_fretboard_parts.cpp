// The fretboard's parts on their own: tables, the glow label, the hover band.
#include "chords/strum.h"
#include "chords/instrument.h"
#include "fretboard/board_layout.h"
#include "fretboard/board_picture.h"
#include "fretboard/fret_grid.h"
#include "fretboard/glow_label.h"
#include "chords/note_names.h"
#include "fretboard/string_strip.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

using namespace strunova;

namespace {

// Creates the one QApplication the widget and image tests need, on the offscreen platform so no
// display is required; later calls find the instance and return at once, so every test may call it
// freely.
void ensureApplication()
{
    if (QApplication::instance())
        return;
    // argc and argv are static because QApplication keeps referring to them for its whole life;
    // locals would dangle once this function returns.
    static int argc = 1;
    static char name[] = "test_fretboard";
    static char *argv[] = {name, nullptr};
    // The platform variable is set before the application is built, because QApplication reads it
    // while it starts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The instance is never deleted, so it stays alive for every later test in the run.
    new QApplication(argc, argv);
}

} // namespace

// Each row gives a spelling, a notation and a pitch class from 0 to 11 and expects noteName to
// give that text or nothing. With notation -1, Sharps still names 10 but not 11, and Flats names 9
// but not 10.
TEST(NoteNames, UnnamedSystemLeavesOutOnlyTheSystemDependentNotes)
{
    struct Case {
        Spelling spelling;
        int notation;
        int note;
        std::optional<std::string_view> name;
    } cases[] = {
        {Spelling::Sharps, -1, 10, "A#"}, {Spelling::Sharps, -1, 11, std::nullopt},
        {Spelling::Flats, -1, 9, "A"},    {Spelling::Flats, -1, 10, std::nullopt},
        {Spelling::Flats, 3, 11, std::nullopt}, {Spelling::Flats, 3, 1, "Db"},
        {Spelling::Flats, 1, 10, "B"},    {Spelling::Flats, 2, 10, "Hb"},
        {Spelling::Sharps, 1, 11, "H"},   {Spelling::Sharps, 0, 11, "B"},
    };
    // The streamed message identifies the failing row, because a failure report does not show the
    // table.
    for (const Case &c : cases)
        EXPECT_EQ(noteName(c.spelling, c.notation, c.note), c.name)
            << "spelling " << int(c.spelling) << " notation " << c.notation << " note " << c.note;
}

TEST(BoardLayout, FretCaptionNumbersEighteenFretsInOneLineOf163Characters)
{
    const std::string caption = fretNumberCaption();
    EXPECT_EQ(caption.size(), 163u);
    // The first two numbers sit ten characters apart: "0", nine spaces, then "1".
    EXPECT_EQ(caption.substr(0, 11), "0         1");
    EXPECT_EQ(caption.substr(caption.size() - 7), "16   17");
    int expected = 0;
    std::size_t at = 0;
    // Walks the caption one number at a time. find_first_not_of finds a number's start and find('
    // ') finds its end. For the last number, end is npos, so substr takes the rest and the next
    // search also returns npos, which ends the loop.
    while ((at = caption.find_first_not_of(' ', at)) != std::string::npos) {
        const std::size_t end = caption.find(' ', at);
        EXPECT_EQ(std::stoi(caption.substr(at, end - at)), expected++);
        at = end;
    }
    // Eighteen numbers read in order means the caption runs from 0 to 17 with none skipped or
    // repeated.
    EXPECT_EQ(expected, 18);
}

TEST(BoardLayout, CellNotesFollowTheOpenStringsAndRepeatAfterTwelveFrets)
{
    // Cells run string by string, sixteen frets each. String 6, fret 15 is (6 − 1) × 16 + 15 = 95,
    // the last of 96 cells.
    EXPECT_EQ(CellIndex(1, 0), 0);
    EXPECT_EQ(CellIndex(6, 15), 95);
    EXPECT_EQ(CellNote(1, 0), 4);  // E
    EXPECT_EQ(CellNote(2, 0), 11); // B
    // A cell's note is the open string's pitch class plus the fret, wrapped at 12: low E is 4, and
    // 4 + 15 = 19 gives 7.
    EXPECT_EQ(CellNote(6, 15), 7); // G
    for (int string = 1; string <= StringCount; ++string) {
        // The loop stops where fret + 12 would fall off the board, so each fret is compared with
        // the one an octave up.
        for (int fret = 0; fret + 12 < FretCount; ++fret)
            EXPECT_EQ(CellNote(string, fret), CellNote(string, fret + 12));
    }
}

TEST(BoardLayout, TurnedBoardPutsEachStringOnTheMirroredRow)
{
    // Turning the board swaps string s with string 7 − s, so string 1 takes string 6's row and
    // strip.
    for (int string = 1; string <= StringCount; ++string) {
        EXPECT_EQ(StringRowTop(BoardOrientation::Turned, string), StringRowTop(BoardOrientation::Normal, 7 - string));
        EXPECT_EQ(StripTop(BoardOrientation::Turned, string), StripTop(BoardOrientation::Normal, 7 - string));
    }
    // 423 is the Normal strip top of string 1 and 494 the Normal row top of string 6, as in the
    // table of the next test.
    EXPECT_EQ(StripTop(BoardOrientation::Turned, 6), 423);
    EXPECT_EQ(StringRowTop(BoardOrientation::Turned, 1), 494);
}

TEST(BoardLayout, RowsStripsBoardAndWindowFollowTheStringCountSixGivingTheGuitarsPlaces)
{
    // Each row gives, for one string count, the Normal row and strip tops per string and the sizes
    // that follow from the count. The Turned positions are the same lists read backwards.
    struct Case {
        int strings;
        std::vector<int> rowTops, stripTops; // Normal, string 1 first
        int boardHeight, clientHeight, lowerCaptionTop, sideCaptionHeight;
        const char *numbers;
    } cases[] = {
        {4, {392, 412, 432, 453}, {423, 444, 466, 487}, 77, 517, 495, 90, "1 2 3 4"},
        {5, {392, 412, 432, 453, 473}, {423, 444, 466, 487, 506}, 96, 536, 514, 109, "1 2 3 4 5"},
        {6, {392, 412, 432, 453, 473, 494}, {423, 444, 466, 487, 506, 527}, 117, 557, 535, 130, "1 2 3 4 5 6"},
        {7, {392, 412, 432, 453, 473, 494, 515}, {423, 444, 466, 487, 506, 527, 548}, 138, 578, 556, 151,
         "1 2 3 4 5 6 7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.strings);
        for (int string = 1; string <= c.strings; ++string) {
            // Turned takes its value from the mirrored slot. With 6 strings, string 2 reads index
            // 1 when Normal and index 6 − 2 = 4 when Turned.
            const auto normal = size_t(string - 1), turned = size_t(c.strings - string);
            EXPECT_EQ(rowTop(c.strings, BoardOrientation::Normal, string), c.rowTops[normal]);
            EXPECT_EQ(rowTop(c.strings, BoardOrientation::Turned, string), c.rowTops[turned]);
            EXPECT_EQ(stripTop(c.strings, BoardOrientation::Normal, string), c.stripTops[normal]);
            EXPECT_EQ(stripTop(c.strings, BoardOrientation::Turned, string), c.stripTops[turned]);
            // Each strip lies on its string's line, inside the board picture.
            EXPECT_EQ(boardStringLine(c.strings, BoardOrientation::Normal, string), c.stripTops[normal] - BoardTop + 1);
            // With BoardTop at 418, string 1 of six strings has its line at 423 − 418 + 1 = 6 in
            // the picture. Its strip's lower edge must stay above 418 + 117 = 535.
            EXPECT_LT(c.stripTops[normal] + StripHeight, BoardTop + c.boardHeight);
        }
        // The figures tie together. For 6 strings, 535 − 117 = 418 is the same board top as 495 −
        // 77 for 4 strings, so the lower caption begins right at the board's bottom edge.
        EXPECT_EQ(boardHeight(c.strings), c.boardHeight);
        EXPECT_EQ(clientHeight(c.strings), c.clientHeight);
        EXPECT_EQ(lowerFretCaptionTop(c.strings), c.lowerCaptionTop);
        EXPECT_EQ(stringCaptionHeight(c.strings), c.sideCaptionHeight);
        EXPECT_EQ(stringNumberCaption(c.strings, BoardOrientation::Normal), c.numbers);
        // Reversing the whole text works while every number has one digit, so "1 2 3 4" becomes "4
        // 3 2 1".
        std::string reversed(c.numbers);
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(stringNumberCaption(c.strings, BoardOrientation::Turned), reversed);
        // The lower fret numbers keep their distance below the board.
        EXPECT_EQ(lowerFretCaptionTop(c.strings) - (BoardTop + boardHeight(c.strings)), 0);
    }
    // The guitar's six-string names and constants agree with the counted ones.
    for (int string = 1; string <= StringCount; ++string) {
        EXPECT_EQ(rowTop(StringCount, BoardOrientation::Turned, string), StringRowTop(BoardOrientation::Turned, string));
        EXPECT_EQ(stripTop(StringCount, BoardOrientation::Normal, string), StripTop(BoardOrientation::Normal, string));
        EXPECT_EQ(stripLeft(string), StripLeft[size_t(string - 1)]);
    }
    EXPECT_EQ(stringNumberCaption(StringCount, BoardOrientation::Turned), stringNumberCaption(BoardOrientation::Turned));
}

TEST(BoardLayout, CellNotesComeFromTheInstrumentsOpenStrings)
{
    const Instrument *sevenString = nullptr, *ukulele = nullptr;
    // Looks the instruments up by alias in the table. A pointer stays null if its alias is absent,
    // which the assertion below catches before any case dereferences it.
    for (const Instrument &instrument : instrumentTable()) {
        if (instrument.alias == QLatin1String("seven-string"))
            sevenString = &instrument;
        if (instrument.alias == QLatin1String("ukulele"))
            ukulele = &instrument;
    }
    ASSERT_TRUE(sevenString && ukulele);
    const struct {
        const Instrument *instrument;
        int string, fret, note;
    } cases[] = {
        {&standardGuitar(), 1, 0, 4}, {&standardGuitar(), 6, 15, 7}, // E; G on the low E's 15th fret
        {sevenString, 7, 0, 2},       {sevenString, 7, 1, 3},        // D, D#
        {sevenString, 1, 0, 2},       {sevenString, 5, 1, 0},        // D; C on the B string
        {ukulele, 4, 0, 7},           {ukulele, 1, 0, 9},            // the high G, A
        {ukulele, 3, 12, 0},
    };
    // The ukulele's string 3 at fret 12 expects 0, so its open string is also pitch class 0, since
    // twelve frets make a full octave.
    for (const auto &c : cases)
        EXPECT_EQ(cellNote(*c.instrument, c.string, c.fret), c.note) << c.instrument->alias.toStdString() << " " << c.string << "," << c.fret;
    // For the standard guitar, the lookup driven by the instrument must match the fixed CellNote
    // table on every cell.
    for (int string = 1; string <= StringCount; ++string)
        for (int fret = 0; fret < FretCount; ++fret)
            EXPECT_EQ(cellNote(standardGuitar(), string, fret), CellNote(string, fret));
}

// Wood is a warm yellow; the nickel strings are grey.
static bool isWoodPixel(QRgb p) { return qRed(p) - qBlue(p) > 35; }
// A string pixel is near-neutral, with red and blue within 30 of each other, and brighter than
// grey 60. Wood instead has red above blue by more than 35.
static bool isStringPixel(QRgb p) { return std::abs(qRed(p) - qBlue(p)) <= 30 && qGray(p) > 60; }

TEST(BoardPicture, EveryCountHasItsStringsUnderTheStripsAndWoodBetween)
{
    ensureApplication();
    // A column in the middle of fret space 2, clear of wires and inlays.
    const int x = (boardPictureFretWireX(1) + boardPictureFretWireX(2)) / 2;
    // Every string count from MinStrings to MaxStrings is drawn in both orientations and checked
    // at that one column.
    for (int strings = MinStrings; strings <= MaxStrings; ++strings) {
        for (const BoardOrientation orientation : {BoardOrientation::Normal, BoardOrientation::Turned}) {
            SCOPED_TRACE(::testing::Message() << strings << " strings, " << (orientation == BoardOrientation::Normal ? "normal" : "turned"));
            const QImage board = drawBoardPicture(strings, orientation);
            ASSERT_EQ(board.size(), QSize(BoardWidth, boardHeight(strings)));
            for (int string = 1; string <= strings; ++string) {
                // stripTop is in window coordinates, so subtracting BoardTop gives the picture's
                // row. Both that row and the one below must be string-coloured.
                const int strip = stripTop(strings, orientation, string) - BoardTop;
                EXPECT_TRUE(isStringPixel(board.pixel(x, strip))) << "string " << string;
                EXPECT_TRUE(isStringPixel(board.pixel(x, strip + 1))) << "string " << string;
            }
            // The gap rows come from the Normal layout in both orientations. Turned uses the same
            // strip tops in reverse order, so the midpoints between neighbours are the same rows.
            for (int row = 0; row + 1 < strings; ++row) {
                // The point midway between the strip tops of strings row + 1 and row + 2, shifted
                // by the same + 1 as boardStringLine, must be wood. With six strings the first gap
                // is (423 + 444) / 2 − 418 + 1 = row 16.
                const int y = (stripTop(strings, BoardOrientation::Normal, row + 1) + stripTop(strings, BoardOrientation::Normal, row + 2)) / 2 - BoardTop + 1;
                EXPECT_TRUE(isWoodPixel(board.pixel(x, y))) << "below row " << row;
            }
        }
    }
    // The board turned is the same strings mirrored: its string 1 lies where
    // the normal board's last string does.
    const QImage normal = drawBoardPicture(7, BoardOrientation::Normal);
    const QImage turned = drawBoardPicture(7, BoardOrientation::Turned);
    // boardStringLine puts Normal string 7 and Turned string 1 on the same row, so the comparison
    // below sets the two strings against each other at one spot.
    const int lowest = boardStringLine(7, BoardOrientation::Normal, 7);
    EXPECT_EQ(boardStringLine(7, BoardOrientation::Turned, 1), lowest);
    EXPECT_NE(normal.pixel(x, lowest), turned.pixel(x, lowest)) << "the thick seventh string against the thin first";
}

// Colour words hold red in the low byte, then green, then blue. 33023 is 0x0080FF, giving red 255
// and green 128, and green 128 alone is 0x008000 = 32768.
TEST(ColourWords, RedLivesInTheLowByte)
{
    EXPECT_EQ(colourFromWord(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(colourFromWord(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(colourFromWord(33023), QColor(255, 128, 0));
    EXPECT_EQ(wordFromColour(QColor(0, 128, 0)), 32768u);
}

// Fixture for GlowLabel: SetUp makes sure an application exists before any widget is built.
class GlowLabelTest : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }

    // Counts pixels whose colour is mostly the given hue (the glow), far
    // from the black text.
    static int glowPixels(const QImage &picture, const QColor &hue)
    {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = QColor::fromRgba(picture.pixel(x, y));
                // Nearly transparent pixels are skipped, as their colour says little.
                if (c.alpha() < 40)
                    continue;
                // Each channel is divided by alpha, treating the pixel as premultiplied, so a
                // faint glow edge still shows its full colour.
                const QColor plain = QColor::fromRgbF(c.redF() / c.alphaF(), c.greenF() / c.alphaF(), c.blueF() / c.alphaF());
                // A pixel counts when its hue is within 10 degrees of the target and both
                // saturation and value exceed 150 of 255. The black text fails the value test.
                if (std::abs(plain.hue() - hue.hue()) < 10 && plain.saturation() > 150 && plain.value() > 150)
                    ++count;
            }
        }
        return count;
    }
};

TEST_F(GlowLabelTest, SizeFollowsTheTextWithRoomForTheGlow)
{
    GlowLabel label;
    label.setFont(TFretGrid::cellFont());
    label.setText(QStringLiteral("E"));
    // Nothing has switched sizing off yet, so changing the text alone resizes the label.
    const QSize narrow = label.size();
    label.setText(QStringLiteral("Hb"));
    EXPECT_GT(label.width(), narrow.width());
    const QSize text = label.fontMetrics().size(0, label.text());
    // The label is the text's size plus BlurStrength on each side, in both directions, leaving
    // room for the glow to spread.
    EXPECT_EQ(label.size(), text + QSize(2 * GlowLabel::BlurStrength, 2 * GlowLabel::BlurStrength));

    // With auto-size off, the geometry set by hand stays even when the new text would need more
    // room.
    label.setAutoSize(false);
    label.setGeometry(0, 0, 20, 130);
    label.setText(QStringLiteral("a much longer text"));
    EXPECT_EQ(label.size(), QSize(20, 130));
}

TEST_F(GlowLabelTest, GlowIsDrawnInTheGlowColourAndOnlyThereBackgroundStaysClear)
{
    GlowLabel label;
    label.setFont(TFretGrid::cellFont());
    label.setText(QStringLiteral("G#"));
    for (const QColor &colour : {QColor(255, 0, 0), QColor(0, 0, 255)}) {
        label.setGlowColour(colour);
        EXPECT_EQ(label.glowColour(), colour);
        // renderedPicture gives the label's drawn image, so pixels can be read without ever
        // showing the widget.
        const QImage picture = label.renderedPicture();
        EXPECT_GT(glowPixels(picture, colour), 20);
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "corner must stay transparent";
    }
    // After the switch to blue, no red glow may remain, so the picture drawn for the previous
    // colour must not be reused.
    label.setGlowColour(Qt::blue);
    EXPECT_EQ(glowPixels(label.renderedPicture(), QColor(255, 0, 0)), 0);
}

TEST_F(GlowLabelTest, EqualTextFontAndColourDrawTheGlowOnce)
{
    // Clears the shared cache first, so an F# red picture left by an earlier test cannot serve
    // both renders and leave the counter unchanged.
    GlowLabel::clearGlowCache();
    GlowLabel first;
    GlowLabel second;
    for (GlowLabel *label : {&first, &second}) {
        label->setFont(TFretGrid::cellFont());
        label->setText(QStringLiteral("F#"));
        label->setGlowColour(Qt::red);
    }
    // The first render draws and the second, with equal text, font and colour, reuses that picture
    // (+1). The green colour and then the new text each need a new picture, which reaches +3.
    const quint64 before = GlowLabel::glowPicturesDrawn();
    first.renderedPicture();
    second.renderedPicture();
    EXPECT_EQ(GlowLabel::glowPicturesDrawn(), before + 1);
    second.setGlowColour(Qt::green);
    second.renderedPicture();
    second.setText(QStringLiteral("Gb"));
    second.renderedPicture();
    EXPECT_EQ(GlowLabel::glowPicturesDrawn(), before + 3);
}

TEST_F(GlowLabelTest, AssistiveTechnologyReadsTheText)
{
    GlowLabel label;
    label.setText(QStringLiteral("Db"));
    // The label must have an accessible interface, and its name must be the label's text.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&label);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Db"));
}

class HoverBandTest : public ::testing::Test {
protected:
    // Builds a six-string layout by hand: an area widget holding a board at the board's place and
    // one strip per string at its Normal position. It then adds a hover band on the board that
    // knows all six strips.
    void SetUp() override
    {
        ensureApplication();
        // Destroying area when the fixture ends also destroys the board and strips, which are its
        // children.
        area = std::make_unique<QWidget>();
        board = new QWidget(area.get());
        board->setGeometry(BoardLeft, BoardTop, BoardWidth, BoardHeight);
        for (int string = 1; string <= StringCount; ++string) {
            auto *strip = new StringStrip(string, area.get());
            strip->setGeometry(StripLeft[size_t(string - 1)], StripTop(BoardOrientation::Normal, string), StripWidth,
                               StripHeight);
            // strips is indexed by string − 1, the order the band receives them in.
            strips[size_t(string - 1)] = strip;
        }
        band = new StringHoverBand(board, {strips.begin(), strips.end()});
    }

    // Returns the string number of the strip the band picks for an area point, or 0 when it picks
    // none.
    int pluckedAt(int x, int y) const
    {
        const StringStrip *strip = band->stripAt({x, y});
        return strip ? strip->string() : 0;
    }

    std::unique_ptr<QWidget> area;
    QWidget *board = nullptr;
    std::array<StringStrip *, 6> strips{};
    StringHoverBand *band = nullptr;
};

TEST_F(HoverBandTest, PointerNearAStringPlucksThatStringOnly)
{
    struct Case {
        int y;
        int string;
    } cases[] = {
        {423, 1}, {424, 1}, {419, 1}, {429, 1}, // on the strip and within reach
        {430, 0}, {434, 0},                     // between strings 1 and 2
        {441, 2}, {466, 3}, {487, 4}, {510, 5}, {527, 6}, {533, 6}, {534, 0},
    };
    // All cases use x = 500, inside the strips' span. For string 1, whose strip top is 423, points
    // from 419 to 429 pick it, while 430 already picks none.
    for (const Case &c : cases)
        EXPECT_EQ(pluckedAt(500, c.y), c.string) << "y " << c.y;
    EXPECT_EQ(pluckedAt(10, 423), 0) << "left of the strips";
}

TEST_F(HoverBandTest, MovesOverTheBoardReachTheStripsSignalAndHiddenStripsStayMute)
{
    // The spy records each mouseMoved of string 3's strip; the signal's first argument is the
    // string number.
    QSignalSpy plucks(strips[2], &StringStrip::mouseMoved);
    // (300, 464) is in the area's coordinates, just above string 3's strip top of 466.
    // mapFromParent turns it into board coordinates because the event goes to the board.
    const QPoint nearString3 = board->mapFromParent(QPoint(300, 464));
    QMouseEvent move(QEvent::MouseMove, nearString3, board->mapToGlobal(nearString3), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // The move is sent to the board, not the strip, so the signal can only reach the strip through
    // the hover band.
    QApplication::sendEvent(board, &move);
    ASSERT_EQ(plucks.count(), 1);
    EXPECT_EQ(plucks.at(0).at(0).toInt(), 3);

    // Once the strip is hidden, the same move must not emit again, leaving the count at 1.
    strips[2]->hide();
    QApplication::sendEvent(board, &move);
    EXPECT_EQ(plucks.count(), 1);
}

// The note grid as assistive technology reads it: every cell its string,
// fret, note and, once a fingering marks it, its finger; the board as a
// whole the chord it shows, and only the part its shown cells cover.
class GridAccessTest : public ::testing::Test {
protected:
    // Builds the grid into a window of 980 × 557, where 557 is the six-string client height from
    // the layout table, and shows the window before any test reads it.
    void SetUp() override
    {
        ensureApplication();
        window = std::make_unique<QWidget>();
        window->resize(980, 557);
        grid.BuildGrid(window.get());
        window->show();
    }
    static QString nameOf(QWidget *widget)
    {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<none>");
    }
    static QString descriptionOf(QWidget *widget)
    {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->text(QAccessible::Description) : QStringLiteral("<none>");
    }
    std::unique_ptr<QWidget> window;
    TFretGrid grid;
};

TEST_F(GridAccessTest, CellsSayStringFretNoteAndFinger)
{
    EXPECT_EQ(nameOf(grid.cell(5, 3)), QStringLiteral("струна 5, лад 3, C"));
    EXPECT_EQ(nameOf(grid.cell(1, 0)), QStringLiteral("струна 1, открытая, E"));

    // Marks a chord: all cells are hidden, then three are shown with a colour and a finger. The
    // open string's finger 0 adds nothing to its name.
    grid.HideAllCells();
    grid.ShowCell(5, 3, FingerColors[3], 3);
    grid.ShowCell(4, 2, FingerColors[2], 2);
    grid.ShowCell(1, 0, FingerColors[0], 0);
    EXPECT_EQ(nameOf(grid.cell(5, 3)), QStringLiteral("струна 5, лад 3, C, палец 3"));
    EXPECT_EQ(nameOf(grid.cell(4, 2)), QStringLiteral("струна 4, лад 2, E, палец 2"));
    EXPECT_EQ(nameOf(grid.cell(1, 0)), QStringLiteral("струна 1, открытая, E"));

    // A respelling keeps the finger; a new fingering forgets the old one.
    grid.SetCellText(5, 3, QStringLiteral("B#"));
    EXPECT_EQ(nameOf(grid.cell(5, 3)), QStringLiteral("струна 5, лад 3, B#, палец 3"));
    grid.HideAllCells();
    EXPECT_EQ(nameOf(grid.cell(4, 2)), QStringLiteral("струна 4, лад 2, E"));

    // The note ruler shows every note, none of them fingered.
    grid.ShowCell(4, 2, FingerColors[2], 2);
    grid.ShowAllCells(BlueWord);
    EXPECT_EQ(nameOf(grid.cell(4, 2)), QStringLiteral("струна 4, лад 2, E"));
}

TEST_F(GridAccessTest, TheBoardSaysWhichChordItShowsAndCoversOnlyItsShownCells)
{
    // The board is the window's child and each cell is the board's child, so assistive tools find
    // the cells under the board.
    QWidget *board = grid.board();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->parentWidget(), window.get());
    EXPECT_EQ(grid.cell(3, 5)->parentWidget(), board);
    EXPECT_EQ(nameOf(board), QStringLiteral("Гриф"));
    EXPECT_EQ(descriptionOf(board), QStringLiteral("Все ноты грифа"));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(board);
    ASSERT_NE(accessible, nullptr);
    // With every cell shown, the board reports all CellCount cells as children.
    EXPECT_EQ(accessible->childCount(), CellCount);

    // The chord text set here replaces the whole-board description once a fingering is shown, and
    // ShowAllCells brings the general description back.
    grid.setShownChord(QStringLiteral("Аккорд Am (X 0 2 2 1 0), вариант 1 из 3"));
    grid.HideAllCells();
    grid.ShowCell(2, 1, FingerColors[1], 1);
    EXPECT_EQ(descriptionOf(board), QStringLiteral("Аккорд Am (X 0 2 2 1 0), вариант 1 из 3"));
    const QRect cell = grid.cell(2, 1)->geometry();
    // The board's accessible rectangle shrinks to the one shown cell, placed in global coordinates
    // through the window.
    EXPECT_EQ(accessible->rect(), QRect(window->mapToGlobal(cell.topLeft()), cell.size()));
    // Pointing at the window outside the cell never lands on the board.
    QAccessibleInterface *top = QAccessible::queryAccessibleInterface(window.get());
    const QPoint elsewhere = window->mapToGlobal(QPoint(500, 100));
    // childAt takes global coordinates. The hit may be empty or some other widget, but never the
    // board.
    QAccessibleInterface *hit = top->childAt(elsewhere.x(), elsewhere.y());
    EXPECT_TRUE(hit == nullptr || hit->object() != board);

    grid.ShowAllCells(BlueWord);
    EXPECT_EQ(descriptionOf(board), QStringLiteral("Все ноты грифа"));
}

TEST_F(GridAccessTest, AnotherInstrumentGivesARowPerStringAndNoCellsForStringsItLacks)
{
    const Instrument *sevenString = nullptr, *ukulele = nullptr;
    for (const Instrument &instrument : instrumentTable()) {
        if (instrument.alias == QLatin1String("seven-string"))
            sevenString = &instrument;
        if (instrument.alias == QLatin1String("ukulele"))
            ukulele = &instrument;
    }
    ASSERT_TRUE(sevenString && ukulele);
    // The same accessible interface is kept across SetStrings calls, so its child count must
    // follow each change.
    QAccessibleInterface *board = QAccessible::queryAccessibleInterface(grid.board());
    ASSERT_NE(board, nullptr);
    const struct {
        const Instrument *instrument;
        int strings;
        const char *lowestOpen; // the last string's open cell as read aloud
    } cases[] = {
        {sevenString, 7, "струна 7, открытая, D"},
        {ukulele, 4, "струна 4, открытая, G"},
        {&standardGuitar(), 6, "струна 6, открытая, E"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.strings);
        grid.HideAllCells();
        // HideAllCells comes before SetStrings, so the checks below show that changing the
        // instrument shows every cell again.
        grid.SetStrings(*c.instrument);
        EXPECT_EQ(grid.stringCount(), c.strings);
        EXPECT_EQ(board->childCount(), c.strings * FretCount);
        EXPECT_EQ(nameOf(grid.cell(c.strings, 0)), QString::fromUtf8(c.lowestOpen));
        // Cells past the instrument's last string do not exist, so cell returns nullptr for them.
        EXPECT_EQ(grid.cell(c.strings + 1, 0), nullptr);
        // A fresh grid: every cell shown in red, the board saying so.
        for (int string = 1; string <= c.strings; ++string)
            for (int fret = 0; fret < FretCount; ++fret)
                EXPECT_FALSE(grid.cell(string, fret)->isHidden());
        EXPECT_EQ(descriptionOf(grid.board()), QStringLiteral("Все ноты грифа"));
        // A string the instrument lacks is passed over, not a crash.
        grid.ShowCell(c.strings + 1, 3, RedWord, 1);
        grid.SetCellText(c.strings + 1, 3, QStringLiteral("X"));
    }
    // Back on six strings the cells are the guitar's again, in order.
    EXPECT_EQ(board->childCount(), CellCount);
    EXPECT_EQ(board->child(0)->object(), grid.cell(1, 0));
    EXPECT_EQ(board->child(CellCount - 1)->object(), grid.cell(6, 15));
}
