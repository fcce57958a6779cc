// Where a cell's parts lie and what its lines say.
#include "print/print_entry.h"
#include "print/print_list.h"
#include "print/sheet_layout.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

namespace strunova {
namespace {

// Checks the sheet geometry and a print item's text against fixed numbers. cellLayout maps an
// index to a row, a column and an origin, and places the diagram, fingers line and tablature at
// fixed offsets from that origin. captionPlace positions a caption of a given pixel width inside
// the cell. PrintEntry::parse splits an item into caption, shown tablature and an optional shape;
// fingersLineText and tabLineText render the lines printed under a diagram.
TEST(SheetLayout, CellsFillThePageRowByRow)
{
    // Cells step 69 pixels across and 87 down, eleven to a row, so index 131 = 11 × 11 + 10 is row
    // 11, column 10, origin (690, 957).
    struct Case {
        int k;
        int row, column;
        QPoint origin;
    } cases[] = {
        {0, 0, 0, {0, 0}},
        {10, 0, 10, {690, 0}},
        {11, 1, 0, {0, 87}},
        {131, 11, 10, {690, 957}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.k);
        const CellLayout cell = cellLayout(c.k);
        EXPECT_EQ(cell.row, c.row);
        EXPECT_EQ(cell.column, c.column);
        EXPECT_EQ(cell.origin, c.origin);
        EXPECT_EQ(cell.diagram, QRect(c.origin + QPoint(25, 63), QSize(54, 54)));
        EXPECT_EQ(cell.fingersPlace, c.origin + QPoint(33, 117));
        EXPECT_EQ(cell.tabPlace, c.origin + QPoint(31, 127));
    }
    // The last diagram ends at x = 769 (exclusive); the last tablature line
    // starts above the contact line.
    EXPECT_EQ(cellLayout(131).diagram.right() + 1, 769);
    // 957 + 127 = 1084 for the last cell's tablature line.
    EXPECT_EQ(cellLayout(131).tabPlace.y(), 1084);
    EXPECT_LT(cellLayout(131).tabPlace.y(), Sheet::ContactPlace.y());
}

TEST(SheetLayout, CaptionCentringTruncatesTowardsZero)
{
    struct Case {
        int width;
        int left; // relative to x0
    } cases[] = {
        {0, 59}, {20, 49}, {21, 48}, {54, 32}, {55, 32}, {60, 29}, {61, 29}, {62, 28}, {100, 9}, {101, 9},
    };
    // The caption's y stays 51 below the origin; only x moves with the width.
    const CellLayout cell = cellLayout(12); // x0 = 69, y0 = 87
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(cell.captionPlace(c.width), QPoint(69 + c.left, 87 + 51));
    }
}

TEST(SheetLayout, TypeSizesAtNinetySixDotsPerInch)
{
    // 14 × 96 / 72 = 18.67 gives 19 and 7 points gives 9.33 → 9, so the result is rounded to the
    // nearest pixel.
    EXPECT_EQ(Sheet::pointsToPixels(14), 19);
    EXPECT_EQ(Sheet::pointsToPixels(9), 12);
    EXPECT_EQ(Sheet::pointsToPixels(7), 9);
    EXPECT_EQ(Sheet::pointsToPixels(6), 8);
}

TEST(PrintEntry, SplitsNameAndTablatureOnce)
{
    struct Case {
        QString text;
        QString name;
        QString shownTab;
        QString baseTab; // the shape in the base's order; empty when the text is no tablature
    } cases[] = {
        {QStringLiteral("Am (X 0 2 2 1 0)"), QStringLiteral("Am"), QStringLiteral("X 0 2 2 1 0"),
         QStringLiteral("0 1 2 2 0 X")},
        {QStringLiteral("D/F# (2 X 0 2 3 2)"), QStringLiteral("D/F#"), QStringLiteral("2 X 0 2 3 2"),
         QStringLiteral("2 3 2 0 X 2")},
        {QStringLiteral("F#m7 (X 9 11 9 10 9)"), QStringLiteral("F#m7"), QStringLiteral("X 9 11 9 10 9"),
         QStringLiteral("9 10 9 11 9 X")},
        // Without " (" the whole text is the caption and no tablature is found.
        {QStringLiteral("Am"), QStringLiteral("Am"), QString(), QString()},
        // A list file may hold anything between the brackets; it is kept as written.
        {QStringLiteral("Am (x 0 2 2 1 0)"), QStringLiteral("Am"), QStringLiteral("x 0 2 2 1 0"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.text));
        const PrintEntry entry = PrintEntry::parse(c.text);
        EXPECT_FALSE(entry.gap);
        // The round trip through text() is asserted only for inputs with a bracket, not for bare
        // "Am".
        if (c.text.contains(u'(')) {
            EXPECT_EQ(entry.text(), c.text);
        }
        EXPECT_EQ(entry.caption, c.name);
        EXPECT_EQ(entry.shownTab, c.shownTab);
        // A missing shape compares as an empty base tablature. With a shape, the frets come back
        // reversed, so "X 0 2 2 1 0" gives "0 1 2 2 0 X".
        EXPECT_EQ(entry.shape ? entry.shape->baseTab() : QString(), c.baseTab);
        EXPECT_FALSE(entry.line.has_value()) << "a text alone names no line";
    }
    const PrintEntry gap = PrintEntry::parse(GapItem);
    EXPECT_TRUE(gap.gap);
    EXPECT_TRUE(gap.caption.isEmpty());
    EXPECT_EQ(gap.text(), GapItem);
}

TEST(SheetLayout, FingersLineReadsFromStringSix)
{
    struct Case {
        QString fingers;
        QString line;
    } cases[] = {
        {QStringLiteral("013200"), QStringLiteral("      2 3 1    ")},
        {QStringLiteral("000000"), QString(18, u' ')},
        {QStringLiteral("111431"), QStringLiteral("1 3 4 1 1 1 ")},
        {QStringLiteral("342001"), QStringLiteral("1       2 4 3 ")},
    };
    // For "111431" the digits are read from the end as "134111", each followed by a space.
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.fingers));
        EXPECT_EQ(fingersLineText(c.fingers), c.line);
    }
}

TEST(SheetLayout, TabLinePadsSingleCharacterTokens)
{
    struct Case {
        QString item;
        QString line;
    } cases[] = {
        {QStringLiteral("Am (X 0 2 2 1 0)"), QStringLiteral(" X  0  2  2  1  0 ")},
        {QStringLiteral("Am (X 12 14 14 13 12)"), QStringLiteral(" X 1214141312")},
        {QStringLiteral("C (8 10 10 9 8 8)"), QStringLiteral(" 8 1010 9  8  8 ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.item));
        // Each case uses upper-case X or digits, so parse yields a shape. A lower-case x, as in
        // the entry test, would fail this assert.
        const std::optional<Fingering> shape = PrintEntry::parse(c.item).shape;
        ASSERT_TRUE(shape.has_value());
        // One-character tokens are padded to three, " X ", while two-character frets like "12"
        // stay two wide. That gives " X 1214141312" with no gaps between high frets.
        EXPECT_EQ(tabLineText(*shape), c.line);
    }
}

} // namespace
} // namespace strunova
