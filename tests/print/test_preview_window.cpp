// The preview window: its layout, list editing, keys, recomposing and printing.
#include "preview/preview_window.h"

#include "app/error_report.h"
#include "app/resource_library.h"
#include "chords/chord_base.h"
#include "chords/error.h"
#include "diagram/chord_diagram.h"
#include "preview/sheet_printer.h"
#include "print/page_printer.h"
#include "preview/page_view.h"
#include "preview/print_list_view.h"
#include "print/sheet_drawing.h"
#include "print/print_list.h"
#include "print/sheet_layout.h"
#include "named_control.h"
#include "print_test_support.h"
#include "qstring_printer.h"

#include <QFile>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace strunova {
namespace {

using testing::allWhite;
using testing::coloursIn;

// List texts as the preview shows them: the chord name, then its tablature. fill() turns them into
// entries through the small base loaded in SetUp, so each must match a chord that base holds.
const QString Am = QStringLiteral("Am (X 0 2 2 1 0)");
const QString E = QStringLiteral("E (0 2 2 1 0 0)");
const QString C = QStringLiteral("C (X 3 2 0 1 0)");

// Margins of 12 points left and 24 points top put the printable area's
// corner at these dots at 600 per inch. Rendering the PDF from that corner
// keeps the renderer's own rounding of a cropped view out of the counts.
const QMarginsF PrintMargins(12, 24, 12, 12);
// 12 points is 12/72 of an inch, and at 600 dots per inch that is 100 dots. 24 points is 200 dots.
// PrintTransfer checks this corner against the printer's own paint rectangle before it relies on
// it.
const QPoint PrintableCorner(100, 200);

// Builds one preview window over a small chord base and a resource bundle made in a temporary
// folder. It records every message, error, button click and print-dialog opening, so each test can
// assert on what the window did as well as on its list and page.
class PreviewTest : public ::testing::Test {
protected:
    // The order matters. The application must exist before any widget. The base must be loaded
    // before basePictures(base) builds the bundle. The bundle must be loaded before TForm3 is
    // built over it.
    void SetUp() override
    {
        testing::ensureApplication();
        base.load(QStringLiteral(STRUNOVA_TEST_DATA "/small_base.zarnik"));
        resources.load(testing::makeResourceBundle(dir, testing::basePictures(base)));
        form = std::make_unique<TForm3>(resources);
        // Both sinks capture this, so TearDown resets them before the fixture is destroyed.
        setMessageSink([this](const QString &text) { messages << text; });
        setErrorSink([this](const QString &text) { errors << text; });
        // Stands in for the print dialog. It counts every opening. It cancels by returning false
        // while pdfPath is empty, which the key and cancel tests rely on. Otherwise it sends the
        // job to that PDF with margins that put the printable corner at PrintableCorner.
        form->setPrintDialogRunner([this](QPrinter &printer) {
            ++dialogs;
            if (pdfPath.isEmpty())
                return false;
            usePdfOutput(printer, pdfPath);
            printer.setPageMargins(PrintMargins, QPageLayout::Point);
            return true;
        });
        // Each button's clicked signal appends its object name to clicks. A key press can then be
        // checked against the one button it clicked. Using form as the context object ends the
        // connections with the window.
        for (QPushButton *button : buttons())
            QObject::connect(button, &QPushButton::clicked, form.get(),
                             [this, button] { clicks << button->objectName(); });
    }
    void TearDown() override
    {
        // Resets the sinks set in SetUp, so no later code calls lambdas that hold a destroyed
        // fixture.
        setMessageSink(nullptr);
        setErrorSink(nullptr);
    }

    // The window's controls, found by name as a user-level tool finds them.
    template <class W = QPushButton>
    W *control(const char *name) const
    {
        // Looks the control up by object name, so a renamed control fails the lookup rather than
        // the assertion.
        return testing::control<W>(*form, QString::fromLatin1(name));
    }
    // The six buttons are returned in name order, 1 to 6, for the click recorder.
    std::vector<QPushButton *> buttons() const
    {
        return {control("sButton1"), control("sButton2"), control("sButton3"),
                control("sButton4"), control("sButton5"), control("sButton6")};
    }
    QListView *listBox() const { return control<QListView>("sListBox1"); }
    QProgressBar *gauge() const { return control<QProgressBar>("sGauge1"); }
    // "печать" in the main window fills the preview with its entries.
    void fill(const QStringList &texts) { form->fillList(entriesFromTexts(texts, base)); }
    // Reads the window's own preview list, not the list box, so the list box's state is checked
    // separately.
    QStringList items() const { return form->previewList().texts(); }
    // The preview list's selected row. After the list is emptied this is -1.
    int selected() const { return form->previewList().selected(); }

    // Holds the resource bundle and every PDF written, and is removed when the fixture goes.
    QTemporaryDir dir;
    TChordBase base;
    ResourceLibrary resources;
    std::unique_ptr<TForm3> form;
    QStringList messages;
    QStringList errors;
    QStringList clicks;
    // Counts print-dialog openings, including cancelled ones.
    int dialogs = 0;
    // While this is empty, every print dialog is cancelled.
    QString pdfPath;
};

// Pins the window's layout: title, sizes, tooltips, captions, geometry, tab-free positions and the
// maximised start.
TEST_F(PreviewTest, ControlsAtTheirPlaces)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Предварительный просмотр"));
    // The page view starts at y 5 and is 1120 high, so it ends at 1125, the content's height.
    EXPECT_EQ(control<QWidget>("content")->size(), QSize(TForm3::ContentWidth, 1125));
    EXPECT_EQ(control<PageView>("print")->geometry(), QRect(8, 5, 800, 1120));
    EXPECT_EQ(control<PageView>("print")->toolTip(), QStringLiteral("Окно просмотра"));
    EXPECT_EQ(control<QLabel>("sLabel1")->text(), QStringLiteral("Список печати:"));
    // The whole caption shows, whatever font stands in for the one it was laid out for.
    const QLabel *caption = control<QLabel>("sLabel1");
    // The caption must be wide enough for its text in whatever font is in use, and must end within
    // the list box's right edge.
    EXPECT_GE(caption->width(), caption->fontMetrics().horizontalAdvance(caption->text()));
    EXPECT_LE(caption->geometry().right(), control<QWidget>("sListBox1")->geometry().right());
    EXPECT_EQ(listBox()->geometry(), QRect(816, 24, 177, 528));
    EXPECT_EQ(listBox()->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(listBox()->model(), &form->previewList());
    struct Case {
        QPushButton *button;
        const char *name;
        QString caption;
        QString hint;
        QRect place;
    } cases[] = {
        {control("sButton5"), "sButton5", "Вверх", "Поднять выбранный аккорд вверх по списку ", {820, 562, 37, 25}},
        {control("sButton6"), "sButton6", "Вниз", "Опустить выбранный аккорд вниз по списку", {863, 562, 37, 25}},
        {control("sButton4"), "sButton4", "Удалить", "Удалить выбранный аккорд", {909, 561, 81, 25}},
        {control("sButton3"), "sButton3", "Добавить пробел", "Добавить промежуток размером в 1 аккорд", {819, 594, 172, 25}},
        {control("sButton1"), "sButton1", "Применить", "Применить изменения", {820, 623, 173, 25}},
        {control("sButton2"), "sButton2", "Печать", "Вывести на печать", {819, 652, 173, 25}},
    };
    // For each button, the name, caption, tooltip and geometry must match the table.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.button->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(c.button->text(), c.caption);
        EXPECT_EQ(c.button->toolTip(), c.hint);
        EXPECT_EQ(c.button->geometry(), c.place);
    }
    EXPECT_EQ(gauge()->geometry(), QRect(819, 680, 173, 22));
    EXPECT_TRUE(gauge()->isHidden());
    // The window opens maximised. FirstShowingScrollsDownOnce sets it back to normal before
    // resizing.
    EXPECT_TRUE(form->windowState().testFlag(Qt::WindowMaximized));
}

// Seven Tab presses from the list visit six buttons and come back to the list, giving eight names.
TEST_F(PreviewTest, TabOrderStartsAtTheList)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    listBox()->setFocus();
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{"sListBox1", "sButton4", "sButton1", "sButton2", "sButton3", "sButton5",
                                  "sButton6", "sListBox1"}));
}

// At 600 high the scroll range exceeds FirstScroll, so the first showing lands exactly there.
// Hiding and showing again keeps the user's position.
TEST_F(PreviewTest, FirstShowingScrollsDownOnce)
{
    form->setWindowState(Qt::WindowNoState);
    form->resize(1100, 600);
    form->show();
    QScrollBar *bar = control<QScrollArea>("scrollBox")->verticalScrollBar();
    ASSERT_GT(bar->maximum(), TForm3::FirstScroll);
    EXPECT_EQ(bar->value(), TForm3::FirstScroll);
    bar->setValue(10);
    form->hide();
    form->show();
    EXPECT_EQ(bar->value(), 10) << "only the first showing scrolls";

    // A second window is needed because each window scrolls only on its first showing.
    TForm3 tall(resources);
    tall.setWindowState(Qt::WindowNoState);
    tall.resize(1100, 1000);
    tall.show();
    QScrollBar *tallBar = testing::control<QScrollArea>(tall, QStringLiteral("scrollBox"))->verticalScrollBar();
    EXPECT_GT(tallBar->maximum(), 0);
    EXPECT_LT(tallBar->maximum(), TForm3::FirstScroll);
    // At 1000 high the range is below FirstScroll, so the requested scroll is clamped to the
    // maximum.
    EXPECT_EQ(tallBar->value(), tallBar->maximum());
}

// Traced: fill selects the last row, 2. A gap added at row 1 pushes E to row 2 and stays selected.
// Down moves the gap and the selection to 2. Two Ups take both to 0. Delete removes the gap and
// leaves row 0 selected.
TEST_F(PreviewTest, ButtonsEditTheList)
{
    fill({Am, E, C});
    EXPECT_EQ(selected(), 2);
    form->previewList().select(1);
    control("sButton3")->click();
    EXPECT_EQ(items(), (QStringList{Am, GapItem, E, C}));
    EXPECT_EQ(selected(), 1);
    control("sButton6")->click();
    EXPECT_EQ(items(), (QStringList{Am, E, GapItem, C}));
    EXPECT_EQ(selected(), 2);
    control("sButton5")->click();
    control("sButton5")->click();
    EXPECT_EQ(items(), (QStringList{GapItem, Am, E, C}));
    EXPECT_EQ(selected(), 0);
    control("sButton4")->click();
    EXPECT_EQ(items(), (QStringList{Am, E, C}));
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(listBox()->currentIndex().row(), 0);
    EXPECT_TRUE(messages.isEmpty());
}

// The list box and the preview list select the same row, whichever of them
// moves it: the user with the mouse or the arrow keys, or an editing rule.
TEST_F(PreviewTest, ListBoxAndListSelectTheSameRow)
{
    // Mouse clicks and arrow keys need a shown, active window.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    fill({Am, E, C});
    QListView *box = listBox();
    // Reads the view's own selection model, so it is independent of the preview list's selected().
    const auto shownRows = [box] {
        QList<int> rows;
        for (const QModelIndex &index : box->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    };
    // After fill, both the list and the view select the last row.
    EXPECT_EQ(shownRows(), QList<int>{2});

    box->scrollToTop();
    // Scrolling to the top first keeps row 0 on screen, so the click hits its centre.
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualRect(box->model()->index(0, 0)).center());
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(box->visualRect(box->model()->index(0, 0)).height(), 16);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(selected(), 1);

    // Traced: E moves from row 1 to 2, past C. The view's selection and current index follow it to
    // row 2.
    control("sButton6")->click(); // "Вниз"
    EXPECT_EQ(items(), (QStringList{Am, C, E}));
    EXPECT_EQ(shownRows(), QList<int>{2});
    EXPECT_EQ(box->currentIndex().row(), 2);
    control("sButton3")->click(); // a gap takes the selected place and the selection
    EXPECT_EQ(shownRows(), QList<int>{2});
    // Four deletes empty the four-row list {Am, C, gap, E}. Afterwards neither the view nor the
    // list has a selected row.
    control("sButton4")->click();
    control("sButton4")->click();
    control("sButton4")->click();
    control("sButton4")->click();
    EXPECT_TRUE(items().isEmpty());
    EXPECT_TRUE(shownRows().isEmpty());
    EXPECT_EQ(selected(), -1);
}

// 131 Am and one gap give 132 rows. Adding one more gap here is refused with SheetFullMessage, the
// list is left as it was, and the last row, 131, stays selected.
TEST_F(PreviewTest, FullSheetRefusesAGapWithAMessage)
{
    QStringList full(131, Am);
    full.insert(5, GapItem);
    fill(full);
    control("sButton3")->click();
    EXPECT_EQ(messages, QStringList{SheetFullMessage});
    EXPECT_EQ(items(), full);
    EXPECT_EQ(selected(), 131);

    messages.clear();
    // An empty list takes no gap and shows no message either.
    fill({});
    control("sButton3")->click();
    EXPECT_TRUE(items().isEmpty()) << "an empty list has no place for a gap";
    EXPECT_TRUE(messages.isEmpty());
}

// In these cases Space always clicks sButton3. Return and keypad Enter click the focused button,
// and nothing from the list or the window. Delete and keypad minus click sButton4 from the list,
// the window, sButton1, sButton2 and sButton4, but nothing from sButton3, sButton5 and sButton6 as
// tested. Plain minus clicks nothing.
TEST_F(PreviewTest, KeysClickOneButtonByTheFocusedControl)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    struct Case {
        QWidget *control; // nullptr: the window itself, no control focused
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList clicked;
    } cases[] = {
        {control<QWidget>("sListBox1"), Qt::Key_Space, {}, {"sButton3"}},
        {control<QWidget>("sListBox1"), Qt::Key_Delete, {}, {"sButton4"}},
        {control<QWidget>("sListBox1"), Qt::Key_Minus, Qt::KeypadModifier, {"sButton4"}},
        {control<QWidget>("sListBox1"), Qt::Key_Return, {}, {}},
        {control<QWidget>("sListBox1"), Qt::Key_Minus, {}, {}},
        {control<QWidget>("sButton1"), Qt::Key_Return, {}, {"sButton1"}},
        {control<QWidget>("sButton1"), Qt::Key_Space, {}, {"sButton3"}},
        {control<QWidget>("sButton1"), Qt::Key_Delete, {}, {"sButton4"}},
        {control<QWidget>("sButton2"), Qt::Key_Enter, Qt::KeypadModifier, {"sButton2"}},
        {control<QWidget>("sButton2"), Qt::Key_Space, {}, {"sButton3"}},
        {control<QWidget>("sButton2"), Qt::Key_Minus, Qt::KeypadModifier, {"sButton4"}},
        {control<QWidget>("sButton4"), Qt::Key_Return, {}, {"sButton4"}},
        {control<QWidget>("sButton4"), Qt::Key_Space, {}, {"sButton3"}},
        {control<QWidget>("sButton4"), Qt::Key_Delete, {}, {"sButton4"}},
        {control<QWidget>("sButton5"), Qt::Key_Return, {}, {"sButton5"}},
        {control<QWidget>("sButton5"), Qt::Key_Space, {}, {"sButton3"}},
        {control<QWidget>("sButton5"), Qt::Key_Delete, {}, {}},
        {control<QWidget>("sButton6"), Qt::Key_Return, {}, {"sButton6"}},
        {control<QWidget>("sButton6"), Qt::Key_Space, {}, {"sButton3"}},
        {control<QWidget>("sButton6"), Qt::Key_Minus, Qt::KeypadModifier, {}},
        {control<QWidget>("sButton3"), Qt::Key_Return, {}, {"sButton3"}},
        {control<QWidget>("sButton3"), Qt::Key_Space, {}, {"sButton3"}},
        {control<QWidget>("sButton3"), Qt::Key_Delete, {}, {}},
        {nullptr, Qt::Key_Space, {}, {"sButton3"}},
        {nullptr, Qt::Key_Delete, {}, {"sButton4"}},
        {nullptr, Qt::Key_Minus, Qt::KeypadModifier, {"sButton4"}},
        {nullptr, Qt::Key_Return, {}, {}},
    };
    for (const Case &c : cases) {
        // The key code is written in hex, as Qt::Key values are usually shown.
        SCOPED_TRACE(qPrintable(QStringLiteral("%1 key %2").arg(c.control ? c.control->objectName() : "window").arg(c.key, 0, 16)));
        // The list is refilled for every case, so deletes and gaps from earlier cases do not
        // change what a key can do.
        fill({Am, E, C});
        clicks.clear();
        QWidget *target = c.control;
        if (target) {
            target->setFocus();
        } else {
            if (QWidget *focused = form->focusWidget())
                focused->clearFocus();
            target = form.get();
        }
        QTest::keyClick(target, c.key, c.modifiers);
        EXPECT_EQ(clicks, c.clicked);
    }
    // Only Enter on sButton2 reaches the print dialog. pdfPath is empty, so that one opening is
    // cancelled.
    EXPECT_EQ(dialogs, 1) << "Enter on \"Печать\" opened the print dialog";
}

// With a gap at row 1, Apply puts Am in cell 0, leaves cell 1 blank, draws E and C in cells 2 and
// 3, and leaves cell 4 empty. The gauge is hidden again once composing ends.
TEST_F(PreviewTest, ApplyComposesThePreviewListWithGaps)
{
    fill({Am, E, C});
    form->previewList().select(1);
    control("sButton3")->click();
    control("sButton1")->click();
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    const QImage &page = form->page();
    EXPECT_TRUE(coloursIn(page, cellLayout(0).diagram).contains(testing::Red.rgb()));
    EXPECT_TRUE(allWhite(page, QRect(cellLayout(1).origin + QPoint(25, 45), QSize(44, 95))));
    for (int k : {2, 3})
        EXPECT_FALSE(allWhite(page, cellLayout(k).diagram)) << k;
    EXPECT_TRUE(allWhite(page, cellLayout(4).diagram));
    EXPECT_TRUE(gauge()->isHidden());
    EXPECT_EQ(items(), (QStringList{Am, GapItem, E, C})) << "composing leaves the list alone";

    // What the window shows is the page itself.
    PageView *shownPage = control<PageView>("print");
    // The page view is rendered at its own size. Comparing it with page() proves it shows the
    // composed image unscaled.
    QImage shown(shownPage->size(), QImage::Format_RGB32);
    shownPage->render(&shown);
    EXPECT_TRUE(shown == page);
}

// Am is composed and then deleted without Apply. Printing must still put the composed Am on paper.
TEST_F(PreviewTest, PrintPutsTheLastComposedPageOnThePrinter)
{
    fill({Am});
    control("sButton1")->click();
    control("sButton4")->click(); // an edit without "Применить" does not reach the page
    ASSERT_TRUE(items().isEmpty());

    pdfPath = QDir(dir.path()).filePath(QStringLiteral("sheet.pdf"));
    control("sButton2")->click();
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    ASSERT_TRUE(QFile::exists(pdfPath));

    // Cell 0's diagram (the Am line's) is drawn at six dots per page pixel
    // from the printable corner: its nut fills these dots in the nut's ink,
    // and the page left of the diagram stays white.
    const QImage dots = testing::renderPdfRegion(pdfPath, 600, QRect(PrintableCorner, QSize(480, 720)));
    ASSERT_EQ(dots.size(), QSize(480, 720));
    EXPECT_EQ(coloursIn(dots, testing::printedNutDots(cellLayout(0).diagram)),
              QList<QRgb>{pictures::diagramNutInk().rgb()});
    // 144 dots wide is 24 page pixels. The strip runs from page row 63 for 54 rows, beside cell
    // 0's diagram.
    EXPECT_TRUE(allWhite(dots, QRect(0, 6 * 63, 6 * 25 - 6, 6 * 54)));
}

// Where ink lies on a page rendered at 70 dots per inch.
QRect inkOnPage(const QString &pdf)
{
    const QImage page = testing::renderPdfRegion(pdf, 70, QRect(0, 0, 579, 818));
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// "Печать" with the dialog's "print to file" keeps the printer's own
// resolution: Qt's high resolution is 1200 dots per inch, a driver may
// give 300. The sheet covers the same part of the paper at every one.
TEST_F(PreviewTest, PrintedSheetHasTheSameSizeOnPaperAtEveryResolution)
{
    fill({Am, E, C});
    control("sButton1")->click();
    // Each call replaces the dialog runner with one that sets its own resolution. path is captured
    // by reference, which holds because the click prints before printAt returns.
    const auto printAt = [&](int dotsPerInch) {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("sheet-%1.pdf").arg(dotsPerInch));
        form->setPrintDialogRunner([&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            printer.setResolution(dotsPerInch);
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setPageMargins(PrintMargins, QPageLayout::Point);
            return true;
        });
        control("sButton2")->click();
        EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
        return inkOnPage(path);
    };
    // The sheet printed at PrintResolution is the reference. The others may differ by one 70-dpi
    // pixel in position and two in size.
    const QRect atSixHundred = printAt(PrintResolution);
    // Three cells and the heading: well over a third of the page's width.
    ASSERT_GT(atSixHundred.width(), 200);
    for (const int dotsPerInch : {1200, 300}) {
        SCOPED_TRACE(dotsPerInch);
        const QRect ink = printAt(dotsPerInch);
        EXPECT_LE(std::abs(ink.left() - atSixHundred.left()), 1);
        EXPECT_LE(std::abs(ink.top() - atSixHundred.top()), 1);
        EXPECT_LE(std::abs(ink.width() - atSixHundred.width()), 2);
        EXPECT_LE(std::abs(ink.height() - atSixHundred.height()), 2);
    }
}

// pdfPath is empty, so the dialog is cancelled. Nothing is reported, and the page and list stay as
// they were.
TEST_F(PreviewTest, CancelledDialogPrintsNothing)
{
    fill({Am});
    control("sButton1")->click();
    const QImage before = form->page();
    control("sButton2")->click();
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(form->page() == before);
    EXPECT_EQ(items(), QStringList{Am});
}

// The printer path on its own: the sheet is painted at six dots per page
// pixel from the printable area's corner, as far as its last cell.
TEST(PrintTransfer, SheetLandsAtSixDotsPerPagePixelFromThePrintableCorner)
{
    // A record is built from one base line, and its diagram goes into only the first and the last
    // cell, with an empty picture. The check covers both ends of the sheet.
    testing::ensureApplication();
    const TChordRecord am = ParseChordLine(testing::baseLine(9, QStringLiteral("m"), 9, QStringLiteral("0 1 2 2 0 X"), 3, 1,
                                                             QStringLiteral("013200")));
    SheetDrawing sheet;
    for (const int k : {0, Sheet::CellCount - 1})
        sheet.append(sheetDiagram(cellLayout(k).diagram, QImage(), am));

    QTemporaryDir dir;
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("page.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    usePdfOutput(printer, pdf);
    printer.setPageMargins(PrintMargins, QPageLayout::Point);
    // This confirms that the margins give the 100, 200 corner the region below is offset by.
    EXPECT_EQ(printer.pageLayout().paintRectPixels(600).topLeft(), PrintableCorner);
    printSheet(printer, sheet);

    for (const int k : {0, Sheet::CellCount - 1}) {
        SCOPED_TRACE(k);
        const QRect box = cellLayout(k).diagram;
        // The diagram's square and a margin of two page pixels round it.
        const QRect region(PrintScale * (box.topLeft() - QPoint(2, 2)), PrintScale * (box.size() + QSize(4, 4)));
        const QImage dots = testing::renderPdfRegion(pdf, 600, region.translated(PrintableCorner));
        ASSERT_EQ(dots.size(), region.size());
        EXPECT_EQ(coloursIn(dots, testing::printedNutDots(box).translated(-region.topLeft())),
                  QList<QRgb>{pictures::diagramNutInk().rgb()});
        // Nothing reaches out of the square.
        EXPECT_TRUE(allWhite(dots, QRect(0, 0, region.width(), 10)));
        EXPECT_TRUE(allWhite(dots, QRect(0, 0, 10, region.height())));
        EXPECT_TRUE(allWhite(dots, QRect(0, region.height() - 10, region.width(), 10)));
        EXPECT_TRUE(allWhite(dots, QRect(region.width() - 10, 0, 10, region.height())));
    }
}

// A PDF in a folder that does not exist cannot begin. printSheet must throw an Error that names
// the path, and returning normally fails the test.
TEST(PrintTransfer, PrinterThatCannotBeginSaysSo)
{
    testing::ensureApplication();
    QPrinter printer(QPrinter::HighResolution);
    usePdfOutput(printer, QStringLiteral("/nonexistent-folder/sheet.pdf"));
    try {
        printSheet(printer, SheetDrawing());
        FAIL() << "printed";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("/nonexistent-folder/sheet.pdf"))) << qPrintable(error.message());
    }
}

} // namespace
} // namespace strunova
