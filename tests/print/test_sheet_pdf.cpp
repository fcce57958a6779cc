// The printed sheet: text as text in fonts the PDF carries, diagrams as
// drawing, and the ink where the 800 x 1120 page has it.
#include "app/resource_library.h"
#include "chords/chord_base.h"
#include "chords/error.h"
#include "preview/sheet_printer.h"
#include "print/page_printer.h"
#include "print/print_entry.h"
#include "print/print_list.h"
#include "print/sheet_composer.h"
#include "print/sheet_layout.h"
#include "print_test_support.h"
#include "qstring_printer.h"

#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace strunova {
namespace {

using testing::toolOutput;

// Margins of 7.2 points put the printable corner on whole pixels both at 600
// dots per inch (60, 60) and at 100 (10, 10), where one page pixel is one
// rendered pixel.
const QMarginsF WholePixelMargins(7.2, 7.2, 7.2, 7.2);
const QPoint CornerAt100Dpi(10, 10);

// The rows of a poppler listing below its two heading lines, split at blanks.
std::vector<QStringList> listingRows(const QString &listing)
{
    std::vector<QStringList> rows;
    const QStringList lines = listing.split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i)
        rows.push_back(lines[i].split(u' ', Qt::SkipEmptyParts));
    return rows;
}

class SheetPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::ensureApplication();
        base.load(QStringLiteral(STRUNOVA_TEST_DATA "/small_base.zarnik"));
        resources.load(testing::makeResourceBundle(dir, testing::drawnBasePictures(base)));
        PrintListModel list;
        list.setEntries(entriesFromTexts(testing::knownSheetList(), base), -1);
        composer.ComposeSheet(list, nullptr, false);
        pdf = QDir(dir.path()).filePath(QStringLiteral("sheet.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        usePdfOutput(printer, pdf);
        printer.setPageMargins(WholePixelMargins, QPageLayout::Point);
        printSheet(printer, composer.drawing());
    }

    QTemporaryDir dir;
    TChordBase base;
    ResourceLibrary resources;
    SheetComposer composer{resources};
    QString pdf;
};

TEST_F(SheetPdf, HoldsEveryCaptionFingersAndTablatureAsTextInCellOrder)
{
    // pdftotext -raw keeps the order in which the page was drawn.
    const QStringList words = toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                                                      QStringLiteral("UTF-8"), pdf, QStringLiteral("-")})
                                  .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    ASSERT_FALSE(words.isEmpty());
    qsizetype at = 0;
    const auto expectNext = [&](const QString &text, const QString &what) {
        const QStringList run = text.split(u' ', Qt::SkipEmptyParts);
        for (qsizetype start = at; start + run.size() <= words.size(); ++start) {
            if (words.mid(start, run.size()) == run) {
                at = start + run.size();
                return;
            }
        }
        ADD_FAILURE() << qPrintable(what) << " «" << qPrintable(text) << "» not found after word " << at;
    };

    expectNext(Sheet::HeadingText, QStringLiteral("heading"));
    int cells = 0;
    for (const QString &text : testing::knownSheetList()) {
        const PrintEntry item = PrintEntry::parse(text);
        if (item.gap)
            continue;
        ++cells;
        expectNext(item.caption, QStringLiteral("caption of ") + text);
        // The fingers of the last base line with the item's tablature, if any.
        QString fingers;
        for (const auto &entry : base.entries())
            if (item.shape && entry.record.fingering.sameFrets(*item.shape))
                fingers = fingersLineText(entry.record.fingers);
        if (!fingers.isEmpty())
            expectNext(fingers, QStringLiteral("fingers of ") + text);
        expectNext(item.shape ? tabLineText(*item.shape) : item.shownTab, QStringLiteral("tablature of ") + text);
    }
    expectNext(Sheet::ContactText, QStringLiteral("contact line"));
    EXPECT_EQ(cells, 13);
}

TEST_F(SheetPdf, CarriesItsFontsAndNoPictureLargerThanAnIcon)
{
    // pdfimages -list: page num type width height ...
    for (const QStringList &row : listingRows(toolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}))) {
        ASSERT_GE(row.size(), 5);
        EXPECT_LE(row[3].toInt(), 32) << qPrintable(row.join(u' '));
        EXPECT_LE(row[4].toInt(), 32) << qPrintable(row.join(u' '));
    }
    // pdffonts: name type... emb sub uni object generation.
    const std::vector<QStringList> fonts = listingRows(toolOutput(QStringLiteral("pdffonts"), {pdf}));
    ASSERT_FALSE(fonts.empty());
    bool sans = false;
    for (const QStringList &row : fonts) {
        ASSERT_GE(row.size(), 6);
        EXPECT_EQ(row[row.size() - 5], QStringLiteral("yes")) << "not embedded: " << qPrintable(row.join(u' '));
        sans = sans || row[0].contains(QStringLiteral("Liberation"));
    }
    EXPECT_TRUE(sans) << "the captions' sans serif is not among the fonts";
}

TEST_F(SheetPdf, InkAtOnePixelPerPagePixelLiesWhereThePageHasIt)
{
    const QImage &page = composer.page();
    const QImage printed = testing::renderPdfRegion(pdf, 100, QRect(CornerAt100Dpi, page.size()));
    ASSERT_EQ(printed.size(), page.size());
    const double pageInkPrinted = testing::inkFoundNearby(page, printed, 1);
    const double printedInkOnPage = testing::inkFoundNearby(printed, page, 1);
    RecordProperty("page_ink_printed_within_1px", QString::number(pageInkPrinted, 'f', 4).toStdString());
    RecordProperty("printed_ink_on_page_within_1px", QString::number(printedInkOnPage, 'f', 4).toStdString());
    std::printf("ink agreement within one pixel: %.2f%% of the page's ink printed, %.2f%% of the printed ink on the page"
                " (on the very pixel: %.2f%%, %.2f%%)\n",
                100 * pageInkPrinted, 100 * printedInkOnPage, 100 * testing::inkFoundNearby(page, printed, 0),
                100 * testing::inkFoundNearby(printed, page, 0));
    EXPECT_GE(pageInkPrinted, 0.97);
    EXPECT_GE(printedInkOnPage, 0.97);

    // Nothing at all where the page is blank: a gap's cell and the empty rows.
    for (const QRect &blank : {QRect(cellLayout(9).origin + QPoint(25, 45), QSize(44, 95)), QRect(0, 1000, 690, 80)}) {
        ASSERT_TRUE(testing::allWhite(page, blank));
        EXPECT_TRUE(testing::allWhite(printed, blank)) << blank.x() << "," << blank.y();
    }
}

// The writer chordbase uses: one A4 page, text embedded as the printer's is,
// and a folder that takes no file is named in the error, not left with a
// stub.
TEST_F(SheetPdf, WriterMakesOneA4PageOrSaysWhereItFailed)
{
    const QString written = QDir(dir.path()).filePath(QStringLiteral("written.pdf"));
    writeSheetPdf(composer.drawing(), written);
    const QString info = toolOutput(QStringLiteral("pdfinfo"), {written});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << qPrintable(info);
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << qPrintable(info);
    EXPECT_TRUE(toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), written,
                                                         QStringLiteral("-")})
                    .contains(Sheet::HeadingText));

    const QString nowhere = QStringLiteral("/nonexistent-folder/sheet.pdf");
    try {
        writeSheetPdf(composer.drawing(), nowhere);
        ADD_FAILURE() << "written";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().contains(nowhere)) << qPrintable(error.message());
    }
    EXPECT_FALSE(QFile::exists(nowhere));
}

} // namespace
} // namespace strunova
