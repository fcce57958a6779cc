// Composed pages compared pixel by pixel with what must be on them.
#include "diagram/diagram_picture.h"
#include "print/sheet_composer.h"

#include "app/resource_library.h"
#include "chords/chord_base.h"
#include "chords/error.h"
#include "print/print_list.h"
#include "print/sheet_layout.h"
#include "print_test_support.h"
#include "qstring_printer.h"

#include <QFontInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace strunova {
namespace {

using testing::allWhite;
using testing::coloursIn;

// Item text in the form a list file gives, a name and then the tablature in brackets; expectedPage
// cuts the caption at " (" and hard-codes this tablature's spaced form.
const QString AmItem = QStringLiteral("Am (X 0 2 2 1 0)");
using testing::Blue;
using testing::Green;
using testing::Red;
using testing::Yellow;

// Progress sink that records what the composer reports, so tests can check the count announced,
// each position set and whether the gauge was closed.
class RecordingGauge : public SheetProgress {
public:
    void begin(int maximum) override
    {
        // -1 until begin runs, so a check for 0 tells an empty list apart from a gauge never
        // begun.
        this->maximum = maximum;
        visible = true;
        // Cleared on each begin, so positions holds only the latest composition even when a
        // fixture composes twice.
        positions.clear();
    }
    void setPosition(int position) override { positions.push_back(position); }
    void end() override { visible = false; }

    // Set by begin; the tests expect it to be the number of items, gaps included.
    int maximum = -1;
    bool visible = false;
    std::vector<int> positions;
};

// Each test composes into one composer that draws on a resource library loaded from a bundle
// written into a temporary directory.
class ComposeTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ensureApplication(); }

    // The hand-written test base: its Am line gets a diagram in four
    // coloured quarters, every other line a picture of one colour.
    void useSmallBase()
    {
        base.load(QStringLiteral(STRUNOVA_TEST_DATA "/small_base.zarnik"));
        ASSERT_TRUE(base.problems().empty());
        usePictures(testing::basePictures(base));
    }

    void usePictures(const QMap<QString, QImage> &pictures)
    {
        // The bundle file is written into dir, which lives as long as the fixture, so the library
        // can read it while the test runs.
        const QString bundle = testing::makeResourceBundle(dir, pictures);
        ASSERT_FALSE(bundle.isEmpty());
        resources.load(bundle);
    }

    // Item texts as a list file gives them: each finds its base line by its
    // tablature when it is read.
    void fill(PrintListModel &list, const QStringList &items) { list.setEntries(entriesFromTexts(items, base), -1); }
    // The reference points into the composer, so read it before the next ComposeSheet call.
    const QImage &compose(const QStringList &items)
    {
        PrintListModel list;
        fill(list, items);
        // false is the non-preview mode: the event pump is not called (PreviewProcessesEvents…
        // expects zero pumps for it).
        composer.ComposeSheet(list, &gauge, false);
        return composer.page();
    }

    // Declared first, so it is destroyed last, after the library and composer that use the bundle
    // inside it.
    QTemporaryDir dir;
    ResourceLibrary resources;
    TChordBase base;
    // Built from resources, which is declared above it, so by member order the library exists
    // before the composer gets it.
    SheetComposer composer{resources};
    RecordingGauge gauge;
};

// A page drawn from the placement rules alone: heading, contact line, and
// the texts of the given cells; diagrams are copied from actual.
QImage expectedPage(const QImage &actual, const std::vector<std::pair<int, QString>> &cells, const QString &fingers)
{
    // Starts from a plain white page of the sheet's size, so every pixel the composer draws
    // anywhere else makes the comparison fail.
    QImage page(Sheet::Width, Sheet::Height, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    drawSheetText(painter, {50, 23}, Sheet::HeadingText, SheetComposer::headingFont());
    drawSheetText(painter, {50, 1092}, Sheet::ContactText, SheetComposer::headingFont());
    for (const auto &[k, item] : cells) {
        // Cells run 11 to a row, each 69 wide and 87 high: for k = 131, x0 = 69 * 10 = 690 and y0
        // = 87 * 11 = 957.
        const int x0 = 69 * (k % 11);
        const int y0 = 87 * (k / 11);
        // "Am (X 0 2 2 1 0)" gives "Am"; a text without " (" gives indexOf -1, and QString::left
        // of a negative count keeps the whole text.
        const QString name = item.left(item.indexOf(QStringLiteral(" (")));
        painter.setFont(SheetComposer::captionFont());
        const double w = painter.fontMetrics().horizontalAdvance(name);
        // Centres the caption on x0 + 59; trunc rounds toward zero, so w = 20 gives x0 + 49, and w
        // = 59 gives 27 - 29.5 = -2.5, then -2, so x0 + 30.
        const int left = x0 + 32 + static_cast<int>(std::trunc(27 - w / 2));
        drawSheetText(painter, {left, y0 + 51}, name, SheetComposer::captionFont());
        const QRect diagram(x0 + 25, y0 + 63, 54, 54);
        // The diagram pixels come from the page under test, so the page comparison leaves them
        // out; expectQuarteredDiagram checks them on its own.
        painter.drawImage(diagram.topLeft(), actual.copy(diagram));
        drawSheetText(painter, {x0 + 33, y0 + 117}, fingers, SheetComposer::fingersFont());
        // The tablature line is fixed to Am's, so this helper fits only pages whose filled cells
        // all hold AmItem.
        drawSheetText(painter, {x0 + 31, y0 + 127}, QStringLiteral(" X  0  2  2  1  0 "), SheetComposer::tabFont());
    }
    return page;
}

void expectQuarteredDiagram(const QImage &page, int k)
{
    // For k = 131 the diagram's top-left is (690 + 25, 957 + 63) = (715, 1020), so its 54 rows end
    // above the contact line at 1092.
    const QRect diagram = cellLayout(k).diagram;
    SCOPED_TRACE(k);
    // Plain pixel picking: only the picture's own four colours, no blends,
    // nothing from outside its top-left 135 x 130 pixels.
    QList<QRgb> colours = coloursIn(page, diagram);
    // Both lists are sorted so the test checks the set of colours and ignores the order coloursIn
    // returns them in.
    std::sort(colours.begin(), colours.end());
    QList<QRgb> quarters{Red.rgb(), Green.rgb(), Blue.rgb(), Yellow.rgb()};
    std::sort(quarters.begin(), quarters.end());
    EXPECT_EQ(colours, quarters);
    const QPoint corner = diagram.topLeft();
    // The pairs (24,24)/(29,24) and (24,24)/(29,29) lie on either side of the split between
    // quarters, so a shifted or blurred scaling changes at least one of them.
    EXPECT_EQ(page.pixel(corner + QPoint(0, 0)), Red.rgb());
    EXPECT_EQ(page.pixel(corner + QPoint(24, 24)), Red.rgb());
    EXPECT_EQ(page.pixel(corner + QPoint(53, 0)), Green.rgb());
    EXPECT_EQ(page.pixel(corner + QPoint(29, 24)), Green.rgb());
    EXPECT_EQ(page.pixel(corner + QPoint(0, 53)), Blue.rgb());
    EXPECT_EQ(page.pixel(corner + QPoint(53, 53)), Yellow.rgb());
    EXPECT_EQ(page.pixel(corner + QPoint(29, 29)), Yellow.rgb());
    // Right and bottom edges are exclusive.
    EXPECT_EQ(page.pixel(corner + QPoint(54, 30)), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(corner + QPoint(30, 54)), qRgb(255, 255, 255));
}

TEST_F(ComposeTest, FontsAreTheSheetsTypefacesOrTheirFreeTwins)
{
    // QFontInfo gives the family actually matched. Checking the start of the name accepts either
    // the sheet's typeface or its named substitute on machines without it.
    const QString heading = QFontInfo(SheetComposer::headingFont()).family();
    EXPECT_TRUE(heading.startsWith(QStringLiteral("Monotype Corsiva")) || heading.startsWith(QStringLiteral("Z003")))
        << qPrintable(heading);
    for (const QFont &font : {SheetComposer::captionFont(), SheetComposer::fingersFont(), SheetComposer::tabFont()}) {
        const QString family = QFontInfo(font).family();
        EXPECT_TRUE(family.startsWith(QStringLiteral("Arial")) || family.startsWith(QStringLiteral("Liberation Sans")))
            << qPrintable(family);
    }
    // Pixel sizes that the boxes in the other tests follow: 19 high for heading and contact line,
    // 9 for fingers, 8 for tablature.
    EXPECT_EQ(SheetComposer::headingFont().pixelSize(), 19);
    EXPECT_EQ(SheetComposer::captionFont().pixelSize(), 12);
    EXPECT_EQ(SheetComposer::fingersFont().pixelSize(), 9);
    EXPECT_EQ(SheetComposer::tabFont().pixelSize(), 8);
}

TEST_F(ComposeTest, TextSitsOnAnOpaqueWhiteBoxFromItsTopLeftCorner)
{
    QImage canvas(200, 60, QImage::Format_RGB32);
    // The canvas is dark grey, not white, so the opaque white box drawSheetText lays down shows
    // against it.
    canvas.fill(Qt::darkGray);
    const QFont font = SheetComposer::captionFont();
    {
        QPainter painter(&canvas);
        drawSheetText(painter, {10, 20}, QStringLiteral("Am"), font);
    }
    const QFontMetrics metrics(font);
    // The box the test expects: horizontal advance by font height, from the point given as the
    // top-left corner, not as a baseline.
    const QRect box(10, 20, metrics.horizontalAdvance(QStringLiteral("Am")), metrics.height());
    EXPECT_TRUE(coloursIn(canvas, box).contains(qRgb(255, 255, 255)));
    const QList<QRgb> inBox = coloursIn(canvas, box);
    EXPECT_TRUE(std::any_of(inBox.cbegin(), inBox.cend(), [](QRgb c) { return qGray(c) < 32; })) << "black ink";
    // No grey may remain inside the box, so the white backing must cover all of it.
    EXPECT_FALSE(coloursIn(canvas, box).contains(QColor(Qt::darkGray).rgb()));
    // Nothing outside the box.
    for (const QRect &outside : {QRect(0, 0, 200, 20), QRect(0, box.bottom() + 1, 200, 60 - box.bottom() - 1),
                                 QRect(0, 20, 10, box.height()), QRect(box.right() + 1, 20, 200 - box.right() - 1, box.height())})
        EXPECT_EQ(coloursIn(canvas, outside), QList<QRgb>{QColor(Qt::darkGray).rgb()});
}

TEST_F(ComposeTest, AmCellsAtTheFirstTwelfthAndLastPlace)
{
    useSmallBase();
    // 132 items fill all 12 rows of 11 cells; 0 is the first cell, 11 starts the second row, 131
    // is the bottom-right cell.
    QStringList items(132, GapItem);
    for (int k : {0, 11, 131})
        items[k] = AmItem;
    const QImage &page = compose(items);
    ASSERT_EQ(page.size(), QSize(800, 1120));
    for (int k : {0, 11, 131})
        expectQuarteredDiagram(page, k);
    const QImage expected = expectedPage(page, {{0, AmItem}, {11, AmItem}, {131, AmItem}},
                                         QStringLiteral("      2 3 1    "));
    EXPECT_TRUE(page == expected);
    EXPECT_EQ(gauge.maximum, 132);
    // One position per item, counted from 1, so the last one equals the maximum, 132.
    EXPECT_EQ(gauge.positions.size(), 132u);
    EXPECT_EQ(gauge.positions.back(), 132);
    EXPECT_FALSE(gauge.visible);
}

TEST_F(ComposeTest, EmptyListGivesHeadingAndContactLineOnly)
{
    useSmallBase();
    const QImage &page = compose({});
    EXPECT_TRUE(page == expectedPage(page, {}, QString()));
    // 300 by 19 is wide enough to catch heading ink at the 19-pixel heading size; the band from
    // row 50 to the contact line must stay white.
    EXPECT_FALSE(allWhite(page, QRect(50, 23, 300, 19)));
    EXPECT_FALSE(allWhite(page, QRect(50, 1092, 300, 19)));
    EXPECT_TRUE(allWhite(page, QRect(0, 50, 800, 1092 - 50)));
    EXPECT_EQ(gauge.maximum, 0);
    EXPECT_FALSE(gauge.visible);
}

TEST_F(ComposeTest, GapLeavesItsCellEmptyAndStillAdvancesTheGauge)
{
    useSmallBase();
    const QString e = QStringLiteral("E (0 2 2 1 0 0)");
    const QImage &page = compose({AmItem, GapItem, e});
    expectQuarteredDiagram(page, 0);
    const CellLayout gap = cellLayout(1);
    // From 25 right and 45 down, 44 by 95 spans caption, diagram, fingers and tablature of the
    // gap's cell.
    EXPECT_TRUE(allWhite(page, QRect(gap.origin + QPoint(25, 45), QSize(44, 95))));
    // The small base gives E a picture of one colour, so one non-white colour shows E's diagram
    // was drawn in its own cell.
    EXPECT_EQ(coloursIn(page, cellLayout(2).diagram).size(), 1);
    EXPECT_NE(coloursIn(page, cellLayout(2).diagram).first(), qRgb(255, 255, 255));
    // The gap still reports position 2, so the gauge ends at the item count.
    EXPECT_EQ(gauge.positions, (std::vector<int>{1, 2, 3}));
}

// Two lines share a tablature. A chord added from the window carries the
// line it was found on, and the cell shows that line's picture and fingers;
// an item text alone takes the last line with its tablature, as a list file
// always has.
TEST_F(ComposeTest, EntryLineDecidesPictureAndFingersAndTextTakesTheLastLine)
{
    base.setLines({testing::baseLine(9, QStringLiteral("m"), 9, QStringLiteral("0 1 2 2 0 X"), 2, 1, QStringLiteral("013200")),
                   testing::baseLine(0, QStringLiteral("7"), 0, QStringLiteral("0 1 2 2 0 X"), 2, 2, QStringLiteral("024300")),
                   testing::baseLine(4, QStringLiteral("m"), 4, QStringLiteral("0 0 0 2 2 0"), 1, 1, QStringLiteral("000230"))});
    QImage red(135, 130, QImage::Format_RGB32), blue(135, 130, QImage::Format_RGB32), green(135, 130, QImage::Format_RGB32);
    red.fill(Red);
    blue.fill(Blue);
    green.fill(Green);
    // One picture of one colour per line, so the colour in the cell shows which line was used.
    usePictures({{QStringLiteral("D9DmD9D2D1"), red}, {QStringLiteral("D0D7D0D2D2"), blue}, {QStringLiteral("D4DmD4D1D1"), green}});
    const QImage &page = compose({AmItem});
    // Blue is the second line's picture: the text lookup took the later of the two lines that
    // share the tablature.
    EXPECT_EQ(coloursIn(page, cellLayout(0).diagram), QList<QRgb>{Blue.rgb()});
    const QImage expected = expectedPage(page, {{0, AmItem}}, QStringLiteral("      3 4 2    "));
    EXPECT_TRUE(page == expected);

    PrintListModel list;
    // An entry built from the first line's record keeps that line even though its tablature
    // matches the second line too.
    list.setEntries({PrintEntry::fromLine(QStringLiteral("Am"), base.entries().front().record)}, 0);
    composer.ComposeSheet(list, &gauge, false);
    EXPECT_EQ(coloursIn(composer.page(), cellLayout(0).diagram), QList<QRgb>{Red.rgb()});
    EXPECT_TRUE(composer.page() == expectedPage(composer.page(), {{0, AmItem}}, QStringLiteral("      2 3 1    ")));
}

TEST_F(ComposeTest, UnknownTablatureDrawsNoDiagramAndNoFingers)
{
    useSmallBase();
    // A tablature the base does not have, placed right after an Am cell, so any diagram still left
    // over from cell 0 would show.
    const QImage &page = compose({AmItem, QStringLiteral("Xx (3 3 3 3 3 3)")});
    const CellLayout cell = cellLayout(1);
    EXPECT_TRUE(allWhite(page, cell.diagram)) << "no picture left over from the cell before";
    EXPECT_TRUE(allWhite(page, QRect(cell.fingersPlace, QSize(40, 9))));
    EXPECT_FALSE(allWhite(page, QRect(cell.tabPlace, QSize(40, 8))));
    // Caption and tablature are still written for the unknown chord; only diagram and fingers stay
    // blank.
    EXPECT_FALSE(allWhite(page, QRect(cell.origin + QPoint(30, 51), QSize(30, 12))));
}

// A diagram the bundle lacks is painted from its line, with the pixels the
// build gives the bundle's pictures; the page goes on to its end.
TEST_F(ComposeTest, MissingPictureIsPaintedFromItsLine)
{
    base.setLines({testing::baseLine(9, QStringLiteral("m"), 9, QStringLiteral("0 1 2 2 0 X"), 3, 1, QStringLiteral("013200")),
                   testing::baseLine(4, QStringLiteral("m"), 4, QStringLiteral("0 0 0 2 2 0"), 1, 1, QStringLiteral("000230"))});
    // The bundle holds only the first line's picture; Em's line has none, so its cell must be
    // painted from the record.
    usePictures({{QStringLiteral("D9DmD9D3D1"), testing::quarteredDiagram(Red, Green, Blue, Yellow)}});
    compose({AmItem, QStringLiteral("Em (0 2 2 0 0 0)"), AmItem});
    const QImage &page = composer.page();
    expectQuarteredDiagram(page, 0);
    // Cell 2 checks that a picture from the bundle is still used after a painted one.
    expectQuarteredDiagram(page, 2);
    const QRect box = cellLayout(1).diagram;
    const QImage painted = pictures::diagramPicture(base.entries()[1].record);
    // Expected pixels: the painted picture cropped to the sheet's source area, then scaled to the
    // cell box with nearest-pixel sampling.
    const QImage expected = painted.copy(Sheet::DiagramSource)
                                .convertToFormat(QImage::Format_RGB32)
                                .scaled(box.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_TRUE(page.copy(box).convertToFormat(QImage::Format_RGB32) == expected);
    // Ink on the contact line shows the composition ran to the end after the missing picture.
    EXPECT_FALSE(allWhite(page, QRect(0, 1092, 800, 28))) << "the contact line ends the page";
}

TEST_F(ComposeTest, PreviewProcessesEventsAfterEveryItemAndRereadsTheList)
{
    useSmallBase();
    PrintListModel list;
    fill(list, {AmItem, AmItem});
    int pumps = 0;
    // The pump is the hook called in preview mode; here it appends an item on its first call to
    // check the list is read again on every step.
    composer.setEventPump([&] {
        // The user adds an item while the page is drawn.
        if (++pumps == 1)
            list.append(PrintEntry::fromText(AmItem, base));
    });
    composer.ComposeSheet(list, &gauge, false);
    EXPECT_EQ(pumps, 0);
    composer.ComposeSheet(list, &gauge, true);
    // Three pumps: one after each of the two original items and one after the appended item, which
    // was drawn too.
    EXPECT_EQ(pumps, 3);
    expectQuarteredDiagram(composer.page(), 2);
    // begin cleared the positions of the first, non-preview composition, so these come only from
    // the preview run over three items.
    EXPECT_EQ(gauge.positions, (std::vector<int>{1, 2, 3}));
}

TEST_F(ComposeTest, CompositionStartedMeanwhileReplacesThePage)
{
    useSmallBase();
    PrintListModel first;
    fill(first, {AmItem, AmItem, AmItem});
    PrintListModel second;
    fill(second, {GapItem, AmItem});
    bool started = false;
    composer.setEventPump([&] {
        if (!started) {
            started = true;
            // A second composition started from inside the first one's pump; the assertions below
            // expect the page to show only the second list.
            composer.ComposeSheet(second, &gauge, true);
        }
    });
    composer.ComposeSheet(first, &gauge, true);
    const QImage &page = composer.page();
    // Cell 0 is the second list's gap, and cell 2 stays white although the first list had an Am
    // there.
    EXPECT_TRUE(allWhite(page, cellLayout(0).diagram));
    expectQuarteredDiagram(page, 1);
    EXPECT_TRUE(allWhite(page, cellLayout(2).diagram));
    // The contact line is drawn, so the inner composition finished its page; the gauge is closed
    // afterwards as well.
    EXPECT_FALSE(allWhite(page, QRect(50, 1092, 300, 19)));
    EXPECT_FALSE(gauge.visible);
}

// The preview's page of a known list, pixel for pixel as it was composed
// before printing learned to draw the sheet on its own.
TEST_F(ComposeTest, KnownListPageIsUnchangedPixelForPixel)
{
    base.load(QStringLiteral(STRUNOVA_TEST_DATA "/small_base.zarnik"));
    usePictures(testing::drawnBasePictures(base));
    const QImage &page = compose(testing::knownSheetList());
    const QImage reference = QImage(QStringLiteral(STRUNOVA_TEST_DATA "/sheet_known_list.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.size(), page.size());
    // Counting differing pixels gives a number to read when it fails; the == check below compares
    // the whole image, format included.
    int differing = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            differing += page.pixel(x, y) != reference.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(page == reference);
}

// A sheet of one song names it at the right end of the heading line, and
// nothing else on the page moves; a sheet of hand-picked chords, or of
// chords from two songs, is the known page pixel for pixel.
TEST_F(ComposeTest, ASheetOfOneSongNamesItOnTheHeadingLine)
{
    base.load(QStringLiteral(STRUNOVA_TEST_DATA "/small_base.zarnik"));
    usePictures(testing::drawnBasePictures(base));
    const QImage reference = QImage(QStringLiteral(STRUNOVA_TEST_DATA "/sheet_known_list.png")).convertToFormat(QImage::Format_RGB32);
    const std::vector<PrintEntry> known = entriesFromTexts(testing::knownSheetList(), base);
    const auto fromSong = [](PrintEntry entry, const char *title, int capo) {
        entry.songTitle = QString::fromUtf8(title);
        entry.songCapo = capo;
        return entry;
    };
    // The right part of the heading line, above the first row's captions.
    const QRect nameBox(Sheet::HeadingPlace.x() + 200, Sheet::HeadingPlace.y(),
                        Sheet::SongNameRight - Sheet::HeadingPlace.x() - 200, cellLayout(0).captionPlace(0).y() - Sheet::HeadingPlace.y());
    struct Case {
        const char *what;
        std::vector<PrintEntry> entries;
        QString name;
    } cases[] = {
        {"hand-picked", known, QString()},
        {"one song with a capo", {}, QStringLiteral("Дорога домой — каподастр на 2-м ладу")},
        {"one song without a capo, a chord picked by hand among it", {}, QStringLiteral("Дорога домой")},
        {"two songs", {}, QString()},
        {"one song at two capos", {}, QString()},
    };
    for (size_t i = 0; i < known.size(); ++i) {
        const bool gap = known[i].gap;
        // Gap entries are left as they are; only chord entries are given a song, so a gap never
        // makes the sheet mixed.
        cases[1].entries.push_back(gap ? known[i] : fromSong(known[i], "Дорога домой", 2));
        // Entry 3 stays hand-picked, and the expected name is still the song's, without the capo
        // part because the capo is 0.
        cases[2].entries.push_back(gap || i == 3 ? known[i] : fromSong(known[i], "Дорога домой", 0));
        // Entries before 4 come from one song and the rest from another, so no single song name is
        // expected.
        cases[3].entries.push_back(gap ? known[i] : fromSong(known[i], i < 4 ? "Дорога домой" : "Кукушка", 0));
        // Same song, but capo 0 for the first entries and 2 for the rest, which also gives no
        // name.
        cases[4].entries.push_back(gap ? known[i] : fromSong(known[i], "Дорога домой", i < 4 ? 0 : 2));
    }
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sheetSongName(c.entries), c.name);
        PrintListModel list;
        list.setEntries(std::vector<PrintEntry>(c.entries), -1);
        composer.ComposeSheet(list, &gauge, false);
        const QImage &page = composer.page();
        ASSERT_EQ(page.size(), reference.size());
        int differingOutside = 0;
        int differingInside = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.pixel(x, y) != reference.pixel(x, y))
                    ++(nameBox.contains(x, y) ? differingInside : differingOutside);
        // Outside the name box nothing may change in any case, so the name must not push the rest
        // of the page.
        EXPECT_EQ(differingOutside, 0);
        if (c.name.isEmpty()) {
            EXPECT_EQ(differingInside, 0);
            EXPECT_TRUE(page == reference);
        } else {
            EXPECT_GT(differingInside, 0);
            // The name ends at the right margin, on the heading's line, in smaller type.
            const auto mark = std::find_if(composer.drawing().marks().cbegin(), composer.drawing().marks().cend(),
                                           [&c](const SheetMark &m) { return m.text == c.name; });
            ASSERT_NE(mark, composer.drawing().marks().cend());
            // QRect::right() is left + width - 1, so right() + 1 is the box's exclusive right
            // edge, which must lie on SongNameRight.
            EXPECT_EQ(mark->box.right() + 1, Sheet::SongNameRight);
            EXPECT_LT(mark->font.pixelSize(), SheetComposer::headingFont().pixelSize());
            EXPECT_TRUE(nameBox.contains(mark->box)) << mark->box.x() << ',' << mark->box.y() << ' '
                                                     << mark->box.width() << 'x' << mark->box.height();
            // Its white box leaves the heading whole.
            const SheetMark &headingMark = composer.drawing().marks().front();
            ASSERT_EQ(headingMark.text, Sheet::HeadingText);
            // The name's white backing box must not overlap the heading, or it would blank part of
            // it.
            EXPECT_FALSE(mark->box.intersects(headingMark.box));
        }
    }
}

// A sheet meant only for a printer skips the page, not the layout: the same
// marks in the same places, and the same refusal of a missing picture.
TEST_F(ComposeTest, WithoutThePageTheDrawingIsTheSame)
{
    base.load(QStringLiteral(STRUNOVA_TEST_DATA "/small_base.zarnik"));
    usePictures(testing::drawnBasePictures(base));
    compose(testing::knownSheetList());
    // A copy, because the next compose makes drawing() hold the second run's marks.
    const std::vector<SheetMark> withPage = composer.drawing().marks();

    composer.setPagePainted(false);
    // With page painting off, the page the composer returns is a null image.
    EXPECT_TRUE(compose(testing::knownSheetList()).isNull());
    const std::vector<SheetMark> &withoutPage = composer.drawing().marks();
    ASSERT_EQ(withoutPage.size(), withPage.size());
    for (size_t i = 0; i < withPage.size(); ++i) {
        SCOPED_TRACE(i);
        // Each field is compared apart from the others, so a failure shows which field moved and,
        // through the trace, at which mark.
        EXPECT_EQ(withoutPage[i].kind, withPage[i].kind);
        EXPECT_EQ(withoutPage[i].box, withPage[i].box);
        EXPECT_EQ(withoutPage[i].text, withPage[i].text);
        EXPECT_EQ(withoutPage[i].baseline, withPage[i].baseline);
        EXPECT_EQ(withoutPage[i].record.tab, withPage[i].record.tab);
    }

    // Without the page a line whose picture the bundle lacks is drawn from
    // the line as every other is.
    base.setLines({testing::baseLine(4, QStringLiteral("m"), 4, QStringLiteral("0 0 0 2 2 0"), 1, 1, QStringLiteral("000230"))});
    compose({QStringLiteral("Em (0 2 2 0 0 0)")});
    const std::vector<SheetMark> &painted = composer.drawing().marks();
    // The diagram mark is still recorded for Em's line, with its record's tablature, although no
    // picture exists for it.
    EXPECT_TRUE(std::any_of(painted.begin(), painted.end(), [](const SheetMark &mark) {
        return mark.kind == SheetMark::Kind::Diagram && mark.record.tab == QStringLiteral("0 0 0 2 2 0");
    }));
}

} // namespace
} // namespace strunova
