// The main window's group "ПЕЧАТЬ": the print list, its counter and keys,
// and the sheet command that fills and shows the preview.
#include "window_fixture.h"

#include "app/error_report.h"
#include "chords/chord_base.h"
#include "named_control.h"
#include "preview/page_view.h"
#include "preview/preview_window.h"
#include "print/print_list.h"
#include "print/sheet_layout.h"
#include "print/song_sheet.h"
#include "print_test_support.h"
#include "qstring_printer.h"
#include "fretboard/glow_label.h"
#include "ui/practice_window.h"
#include "ui/song_dialog.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

using namespace strunova;
using strunova::testing::allWhite;

namespace {

// Tests the main window's print group and the song import that feeds it, by pressing named
// controls and reading the print list model, the "N из 132" counter and the preview window.
// Form1Print builds the windows through WindowTest and attaches a fresh TForm3 preview; tests seed
// the list with setPrintList or by looking a chord up and pressing "+", then press "печать" and
// check the preview's own copy of the list, its page pixels and its drawing marks. Form1Song stubs
// the file chooser, song dialog and message sink, so menu imports run without a person and their
// messages pile up in a list. Tests that switch to the shipped base drop the preview first,
// restart the windows, then attach a new preview and hook the dialog again. KindMajor and
// KindMinor are chord kind indexes for lookUp: lookUp(9, KindMinor, 9) shows Am.
constexpr int KindMajor = 0;
constexpr int KindMinor = 3;
// Print list items are compared as whole texts, the chord name then its tablature in brackets, so
// a spacing change in the list's text breaks every comparison below.
const QString Am = QStringLiteral("Am (X 0 2 2 1 0)");
const QString E = QStringLiteral("E (0 2 2 1 0 0)");
const QString C = QStringLiteral("C (X 3 2 0 1 0)");

// Owns the preview window; the main window only gets a raw pointer to it through setPreviewWindow.
class Form1Print : public strunova::testing::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Every test starts with a preview attached, so "печать" always has a window to fill.
        startPreview();
    }
    void TearDown() override
    {
        // The preview goes first, before anything WindowTest::TearDown takes down, because the
        // main window still points at it.
        preview.reset();
        WindowTest::TearDown();
    }
    void startPreview()
    {
        // Built over the fixture's resources; a restart with another program folder needs a new
        // preview made after it.
        preview = std::make_unique<TForm3>(*resources);
        form->setPreviewWindow(preview.get());
    }
    void lookUp(int root, int kind, int bass)
    {
        // Sets root, kind and bass, then presses the search key; the result shows in sLabel2,
        // which "+" then adds.
        chooseChord(root, kind, bass);
        control("sButton1")->click();
    }
    // The main window's controls, found by name.
    template <class W = QPushButton>
    W *control(const char *name) const
    {
        // Names are ASCII object names, so Latin-1 conversion is enough; the shared helper finds
        // the child of that type by name.
        return strunova::testing::control<W>(*form, QString::fromLatin1(name));
    }
    template <class W = QPushButton>
    W *previewControl(const char *name) const
    {
        return strunova::testing::control<W>(*preview, QString::fromLatin1(name));
    }
    QLabel *info() const { return control<QLabel>("info"); }
    QStringList printList() const { return form->model().printList().texts(); }
    // -1 when the list is empty, as MinusRemovesTheSelectedItem checks.
    int printSelection() const { return form->model().printList().selected(); }
    void setPrintList(const QStringList &items, int selected)
    {
        // Writes straight into the model, with each text resolved against the loaded base, without
        // pressing "+".
        form->model().printList().setEntries(entriesFromTexts(items, *base), selected);
    }

    std::unique_ptr<TForm3> preview;
};

// Pins the group's layout: each control's parent, pixel geometry, tooltip and caption.
TEST_F(Form1Print, GroupControlsAtTheirPlaces)
{
    QGroupBox *group = control<QGroupBox>("sGroupBox5");
    EXPECT_EQ(group->title(), QStringLiteral("ПЕЧАТЬ"));
    EXPECT_EQ(group->geometry(), QRect(5, 111, 317, 79));
    struct Case {
        QWidget *control;
        QString caption;
        QString hint;
        QRect place;
    } cases[] = {
        {control("sButton2"), "печать", "Предварительный просмотр", {8, 16, 75, 25}},
        {control("sButton3"), "+", "Добывить текущий аккорд в список печати", {8, 48, 33, 25}},
        {control("sButton4"), "-", "Удалить выделиный аккорд из списка печати", {48, 48, 33, 25}},
        {control<QListView>("sListBox1"), "", "Список аккордов для печати", {174, 12, 130, 60}},
        {control<QProgressBar>("sGauge1"), "", "", {88, 48, 81, 22}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.control->objectName()));
        EXPECT_EQ(c.control->parentWidget(), group);
        EXPECT_EQ(c.control->geometry(), c.place);
        EXPECT_EQ(c.control->toolTip(), c.hint);
        if (auto *button = qobject_cast<QPushButton *>(c.control)) {
            EXPECT_EQ(button->text(), c.caption);
        }
    }
    // The counter reads "count из capacity": 132 is the list's limit, since a full list of
    // MaxPrintItems reads "132 из 132".
    EXPECT_EQ(info()->text(), QStringLiteral("0 из 132"));
    EXPECT_EQ(info()->font().pixelSize(), 16);
    EXPECT_EQ(info()->pos(), QPoint(88, 20));
    EXPECT_GE(info()->width(), 62);
    // The progress gauge stays hidden while idle.
    EXPECT_TRUE(control<QProgressBar>("sGauge1")->isHidden());
    QListView *box = control<QListView>("sListBox1");
    EXPECT_EQ(box->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(box->model(), &form->model().printList());
    EXPECT_EQ(form->model().printList().count(), 0);
}

TEST_F(Form1Print, PlusAddsTheShownChordOrOnlyMovesTheSelection)
{
    // With no chord looked up yet, "+" has nothing to add.
    control("sButton3")->click();
    EXPECT_EQ(form->model().printList().count(), 0) << "nothing looked up yet";
    EXPECT_EQ(info()->text(), QStringLiteral("0 из 132"));

    lookUp(9, KindMinor, 9);
    ASSERT_EQ(control<QLabel>("sLabel2")->text(), QStringLiteral("Am"));
    control("sButton3")->click();
    // The same chord twice gives two entries: duplicates are allowed, and each add selects the new
    // last item, here index 1.
    control("sButton3")->click();
    EXPECT_EQ(printList(), (QStringList{Am, Am}));
    EXPECT_EQ(printSelection(), 1);
    EXPECT_EQ(info()->text(), QStringLiteral("2 из 132"));

    form->model().printList().select(0);
    // Root 1 major with bass 1 finds nothing: sLabel2 shows NoChordText.
    lookUp(1, KindMajor, 1);
    ASSERT_EQ(control<QLabel>("sLabel2")->text(), NoChordText);
    // Nothing is added, but the selection still moves from 0 to the last item, 1.
    control("sButton3")->click();
    EXPECT_EQ(printList(), (QStringList{Am, Am}));
    EXPECT_EQ(printSelection(), 1) << "a refusal still selects the last item";
    EXPECT_EQ(info()->text(), QStringLiteral("2 из 132"));
}

TEST_F(Form1Print, FullListTakesNoMore)
{
    // 132 entries, selection at 3: the add is refused, yet the selection moves to the last index,
    // 131.
    setPrintList(QStringList(MaxPrintItems, E), 3);
    lookUp(9, KindMinor, 9);
    control("sButton3")->click();
    EXPECT_EQ(form->model().printList().count(), MaxPrintItems);
    EXPECT_EQ(printSelection(), MaxPrintItems - 1);
    EXPECT_EQ(info()->text(), QStringLiteral("132 из 132"));
    // The widest text, "132 из 132", must fit the label and end before the list box starts.
    EXPECT_GE(info()->width(), info()->sizeHint().width()) << "the whole count shows";
    EXPECT_LT(info()->geometry().right(), control<QListView>("sListBox1")->x()) << "and stays clear of the list";
}

TEST_F(Form1Print, MinusRemovesTheSelectedItem)
{
    setPrintList({Am, E, C}, 1);
    // Removing E at index 1 leaves Am, C and moves the selection to 0, the item before the removed
    // one; emptying the list leaves selection -1 and "0 из 132".
    control("sButton4")->click();
    EXPECT_EQ(printList(), (QStringList{Am, C}));
    EXPECT_EQ(printSelection(), 0);
    EXPECT_EQ(info()->text(), QStringLiteral("2 из 132"));
    control("sButton4")->click();
    control("sButton4")->click();
    EXPECT_TRUE(printList().isEmpty());
    EXPECT_EQ(printSelection(), -1);
    EXPECT_EQ(info()->text(), QStringLiteral("0 из 132"));
}

// Every case starts again from two items. Keypad plus adds (3) and Delete or keypad minus removes
// the selected item (1), on any control of the group; plain plus or minus in the list box change
// nothing (2).
TEST_F(Form1Print, GroupKeysPressPlusAndMinus)
{
    lookUp(9, KindMinor, 9);
    struct Case {
        QWidget *control;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int countAfter; // starting from two items
    } cases[] = {
        {control<QWidget>("sListBox1"), Qt::Key_Plus, Qt::KeypadModifier, 3},
        {control("sButton2"), Qt::Key_Plus, Qt::KeypadModifier, 3},
        {control("sButton2"), Qt::Key_Delete, {}, 1},
        {control("sButton4"), Qt::Key_Minus, Qt::KeypadModifier, 1},
        {control("sButton3"), Qt::Key_Delete, {}, 1},
        {control<QWidget>("sListBox1"), Qt::Key_Minus, {}, 2},
        {control<QWidget>("sListBox1"), Qt::Key_Plus, {}, 2},
    };
    for (const Case &c : cases) {
        // The key code goes into the trace in hex, to tell the cases apart.
        SCOPED_TRACE(qPrintable(QStringLiteral("%1 key %2").arg(c.control->objectName()).arg(c.key, 0, 16)));
        setPrintList({E, C}, 1);
        QTest::keyClick(c.control, c.key, c.modifiers);
        EXPECT_EQ(form->model().printList().count(), c.countAfter);
        EXPECT_EQ(info()->text(), printCountText(c.countAfter));
    }
}

TEST_F(Form1Print, PrintComposesFillsAndShowsThePreview)
{
    // Three items, first one selected in the main list.
    setPrintList({Am, E, C}, 0);
    control("sButton2")->click();
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    EXPECT_TRUE(preview->isVisible());
    // The preview receives a copy; its own selection goes to the last item, 2, while the main list
    // keeps 0.
    EXPECT_EQ(preview->previewList().texts(), (QStringList{Am, E, C}));
    EXPECT_EQ(preview->previewList().selected(), 2);
    // Only cells 0 to 2 get ink; cell 3, past the list's end, stays blank.
    for (int k : {0, 1, 2})
        EXPECT_FALSE(allWhite(preview->page(), cellLayout(k).diagram)) << k;
    EXPECT_TRUE(allWhite(preview->page(), cellLayout(3).diagram));
    // The gauge is hidden again once the sheet is done.
    EXPECT_TRUE(control<QProgressBar>("sGauge1")->isHidden());
    EXPECT_EQ(printList(), (QStringList{Am, E, C}));
    EXPECT_EQ(printSelection(), 0);

    // The preview edits its own copy only.
    previewControl("sButton4")->click();
    EXPECT_EQ(info()->text(), QStringLiteral("3 из 132")) << "the counter is never touched by the preview";
    // In both tests here the sButton3 then sButton1 pair puts a gap item where the selected item
    // was, shifting it down one.
    previewControl("sButton3")->click();
    previewControl("sButton1")->click();
    EXPECT_EQ(preview->previewList().texts(), (QStringList{Am, GapItem, E}));
    // The main list and its counter stay as they were after the preview's edits.
    EXPECT_EQ(printList(), (QStringList{Am, E, C}));
    EXPECT_EQ(info()->text(), QStringLiteral("3 из 132")) << "the counter is never touched by the preview";

    // The next "печать" brings the print list back.
    control("sButton2")->click();
    // A second "печать" replaces the preview's edited copy with the main list again.
    EXPECT_EQ(preview->previewList().texts(), (QStringList{Am, E, C}));
}

TEST_F(Form1Print, EmptyListOpensAnEmptyPreview)
{
    control("sButton2")->click();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->previewList().count(), 0);
    // An empty list still opens the preview, with the page body white.
    EXPECT_TRUE(allWhite(preview->page(), QRect(0, 60, 800, 1000)));
}

// A line whose diagram the bundle lacks is painted from the line, and the
// preview opens with the whole sheet.
TEST_F(Form1Print, MissingPictureIsPaintedAndThePreviewOpens)
{
    // The preview is dropped before restart, since restart builds new windows over a base with one
    // extra line.
    preview.reset();
    // A line whose diagram the test pictures do not have.
    restart(strunova::testing::smallBase() + "0@7@0@3 3 3 3 3 3@1.1@111111@" + QByteArray(96, '0') + "\r\n");
    startPreview();
    // The preview already holds a list, so the check on its size shows that "печать" replaces it.
    preview->fillList(entriesFromTexts({C}, *base));
    setPrintList({Am, QStringLiteral("C7 (3 3 3 3 3 3)"), E}, 0);
    control("sButton2")->click();
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(u'\n'));
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->previewList().texts().size(), 3);
    // Every cell, the unpictured one included, gets a painted diagram.
    for (int k : {0, 1, 2})
        EXPECT_FALSE(allWhite(preview->page(), cellLayout(k).diagram)) << k;
}

// In the shipped base Cmaj7's first shape, X 3 2 0 0 0, is also the grip of
// a later line with other fingers. A tablature search shows Cmaj7; "+" keeps
// the line it was shown from, so the sheet and practice finger it as Cmaj7
// (3 on string 5, 2 on string 4), not as the later line.
TEST_F(Form1Print, ChordFoundByTablatureKeepsItsOwnLineOnTheSheetAndInPractice)
{
    preview.reset();
    // The shipped program folder is needed, since the small base lacks the shared grip.
    startWindows(strunova::testing::shippedProgramFolder());
    startPreview();
    const QString cmaj7Fingers = QStringLiteral("000230");
    // The last line in the base with this grip: the line that a grip-only lookup could pick
    // instead of Cmaj7.
    const TChordRecord *later = base->lineWithTab(
        *Fingering::fromTablature(QStringLiteral("X 3 2 0 0 0"), standardGuitar()), TChordBase::Occurrence::Last);
    ASSERT_NE(later, nullptr);
    // Guards the premise: if both lines now have the same fingers, the test proves nothing.
    ASSERT_NE(later->fingers, cmaj7Fingers) << "the shipped base no longer shares this grip";

    control<QLineEdit>("sEdit1")->setText(QStringLiteral("X 3 2 0 0 0"));
    control("sButtonTAB")->click();
    ASSERT_EQ(control<QLabel>("sLabel2")->text(), QStringLiteral("Cmaj7"));
    control("sButton3")->click();
    ASSERT_EQ(printList(), QStringList{QStringLiteral("Cmaj7 (X 3 2 0 0 0)")});
    // The entry keeps the record it was shown from, not only its text.
    const PrintEntry &entry = form->model().printList().entry(0);
    ASSERT_TRUE(entry.line.has_value());
    EXPECT_EQ(entry.line->kind, QStringLiteral("maj7"));

    // The sheet: Cmaj7's diagram and fingers in cell 0.
    control("sButton2")->click();
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    const CellLayout cell = cellLayout(0);
    int found = 0;
    // Exactly two marks should match: one diagram in cell 0's diagram box and one fingers text at
    // cell 0's fingers place.
    for (const SheetMark &mark : preview->drawing().marks()) {
        if (mark.kind == SheetMark::Kind::Diagram && mark.box == cell.diagram) {
            ++found;
            EXPECT_EQ(diagramName(mark.record), diagramName(*entry.line));
        }
        if (mark.kind == SheetMark::Kind::Text && mark.box.topLeft() == cell.fingersPlace) {
            ++found;
            EXPECT_EQ(mark.text, fingersLineText(cmaj7Fingers));
        }
    }
    EXPECT_EQ(found, 2);
    // The preview's copy carries the same line, not just the text.
    EXPECT_EQ(preview->previewList().entry(0).line->fingers, cmaj7Fingers) << "the preview's copy keeps the line";

    // Practice: the board marks Cmaj7's fingers while the chord sounds.
    control<QAction>("practice")->trigger();
    auto *practice = form->findChild<PracticeWindow *>(QStringLiteral("Practice"));
    ASSERT_NE(practice, nullptr);
    // Count-in off, so the chord is expected already at the first pump after play.
    strunova::testing::control<QCheckBox>(*practice, QStringLiteral("countIn"))->setChecked(false);
    // Another chord on screen first, so that practice has to show Cmaj7 itself.
    control<QLineEdit>("sEdit1")->setText(QStringLiteral("X 0 2 2 1 0"));
    control("sButtonTAB")->click();
    ASSERT_EQ(control<QLabel>("sLabel2")->text(), QStringLiteral("Am"));
    // The fake MIDI clock: play at 1000, then pump 200 later.
    midi.timeline = 1000;
    practice->playClick();
    midi.timeline = 1200;
    practice->pump();
    ASSERT_EQ(control<QLabel>("sLabel2")->text(), QStringLiteral("Cmaj7"));
    // cell5_3 is string 5 at fret 3 and cell4_2 string 4 at fret 2; their spoken names must end
    // with the finger that Cmaj7's line gives.
    for (const auto &[cellName, finger] : {std::pair{"cell5_3", "палец 3"}, std::pair{"cell4_2", "палец 2"}}) {
        const QString said = control<GlowLabel>(cellName)->accessibleName();
        EXPECT_TRUE(said.endsWith(QString::fromUtf8(finger))) << qPrintable(said);
    }
    practice->stopPlaying();

    // The chord practice left on screen is the entry's chord: "+" adds its line.
    control("sButton3")->click();
    ASSERT_EQ(form->model().printList().count(), 2);
    ASSERT_TRUE(form->model().printList().entry(1).line.has_value());
    EXPECT_EQ(form->model().printList().entry(1).line->fingers, cmaj7Fingers);
}

// "Аккорды из песни…": a ChordPro song into the print list, through the
// menu, with its chords named as the window names them.
class Form1Song : public Form1Print {
protected:
    void SetUp() override
    {
        Form1Print::SetUp();
        // Messages that would open a waiting box are collected here instead.
        setMessageSink([this](const QString &text) { messages << text; });
        hookSongDialog();
    }
    void hookSongDialog()
    {
        // The chooser returns whatever the test set; an empty path stands for a cancelled choice.
        form->setSongFileChooser([this] { return chosenFile; });
        // The dialog's own test plays it; here the user takes what it offers.
        form->setSongDialogRunner([this](SongDialog &dialog) {
            ++dialogsShown;
            // The comma expression accepts or rejects the dialog first, then gives the runner's
            // result.
            return acceptDialog ? (dialog.accept(), true) : (dialog.reject(), false);
        });
    }
    void TearDown() override
    {
        // The sink captures this, so it is cleared before the fixture goes.
        setMessageSink(nullptr);
        Form1Print::TearDown();
    }
    QString writeSong(const QByteArray &text)
    {
        const QString path = programFile(QStringLiteral("song.cho"));
        QFile song(path);
        // Truncate, so each writeSong fully replaces the previous song in the same file.
        EXPECT_TRUE(song.open(QIODevice::WriteOnly | QIODevice::Truncate));
        song.write(text);
        return path;
    }
    void importThroughTheMenu(const QString &path)
    {
        chosenFile = path;
        control<QAction>("songChords")->trigger();
    }

    QString chosenFile;
    QStringList messages;
    int dialogsShown = 0;
    bool acceptDialog = true;
};

// With the small base, Cmaj7 and G are left out and the second Am is not added again, so the song
// adds Am, C, E, C/E: four items.
const QByteArray Song = "{title: Test}\n{subtitle: Band}\n[Am]one [Cmaj7]two [C]three\n[E]four [G] [Am] [C/E]\n";

TEST_F(Form1Song, TheFileMenuOffersSongsAfterPrint)
{
    // Practice, which plays the list a song fills, comes between it and the exit.
    QAction *practice = form->findChild<QAction *>(QStringLiteral("practice"));
    // The File menu order: the song command comes after print and before practice and the exit.
    EXPECT_EQ(control<QMenu>("sdf1")->actions(), (QList<QAction *>{control<QAction>("N10"), control<QAction>("songChords"), practice, control<QAction>("N2")}));
    EXPECT_EQ(control<QAction>("songChords")->text(), QStringLiteral("Аккорды из песни…"));
    EXPECT_EQ(control<QAction>("songChords")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    // Ctrl+O must belong to the song command alone.
    for (QAction *other : {control<QAction>("N10"), control<QAction>("N2"), control<QAction>("N6"), control<QAction>("N7"), control<QAction>("N9"), control<QAction>("N8"), control<QAction>("N5")})
        EXPECT_NE(other->shortcut(), control<QAction>("songChords")->shortcut()) << qPrintable(other->text());
}

TEST_F(Form1Song, ASongFillsThePrintListAndNamesWhatWasLeftOut)
{
    setPrintList({E}, 0);
    importThroughTheMenu(writeSong(Song));
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    // The song's E is added although the list already had one: only repeats within the song are
    // dropped. The selection goes to the last added item, 4.
    EXPECT_EQ(printList(), (QStringList{E, Am, C, E, QStringLiteral("C/E (0 3 2 0 1 0)")}));
    EXPECT_EQ(printSelection(), 4);
    EXPECT_EQ(info()->text(), QStringLiteral("5 из 132"));
    ASSERT_EQ(messages.size(), 1);
    // One message names every left-out chord.
    EXPECT_EQ(messages.first(), leftOutMessage({QStringLiteral("Cmaj7"), QStringLiteral("G")}));

    // The sheet then shows the song's chords, in order, to a screen reader too.
    control("sButton2")->click();
    QAccessibleInterface *page = QAccessible::queryAccessibleInterface(previewControl<PageView>("print"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->text(QAccessible::Name), QStringLiteral("Лист аккордов"));
    // The page's accessible description lists the sheet's chords in order with their count.
    EXPECT_EQ(page->text(QAccessible::Description), QStringLiteral("Аккорды на листе по порядку (5): E, Am, C, E, C/E."));
    // The user picks the second chord in the preview's list box.
    QListView *previewBox = previewControl<QListView>("sListBox1");
    previewBox->setCurrentIndex(previewBox->model()->index(1, 0));
    previewControl("sButton3")->click();
    previewControl("sButton1")->click();
    // The gap is read out as "пробел" and raises the count to 6.
    EXPECT_EQ(page->text(QAccessible::Description),
              QStringLiteral("Аккорды на листе по порядку (6): E, пробел, Am, C, E, C/E."));
}

// With the shipped base: chords it lacks (slashes over kinds that take no
// bass) are generated by the base's rules, go into the list with the others
// and each gets its painted diagram on the sheet.
TEST_F(Form1Song, GeneratedChordsReachTheListAndTheSheet)
{
    // The preview is dropped, the windows restarted on the shipped base, and the song dialog
    // hooked again on the new form.
    preview.reset();
    startWindows(strunova::testing::shippedProgramFolder());
    startPreview();
    hookSongDialog();
    importThroughTheMenu(writeSong("{title: Worship}\n[Dsus2/F#]one [Fmaj7/C]two [C11]three [Cadd9/E]four\n"));
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    // Nothing is left out: the shipped base generates the slash chords it lacks.
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join('\n'));
    const QStringList items = printList();
    ASSERT_EQ(items.size(), 4) << qPrintable(items.join(u'|'));
    EXPECT_EQ(items[0], QStringLiteral("Dsus2/F# (2 X 0 2 3 0)"));
    EXPECT_EQ(items[1], QStringLiteral("Fmaj7/C (X 3 3 2 1 0)"));
    // Only the name is pinned for C11; its grip is left free.
    EXPECT_TRUE(items[2].startsWith(QStringLiteral("C11 ("))) << qPrintable(items[2]);
    EXPECT_EQ(items[3], QStringLiteral("Cadd9/E (0 3 2 0 3 0)"));

    control("sButton2")->click();
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    ASSERT_TRUE(preview->isVisible());
    QAccessibleInterface *page = QAccessible::queryAccessibleInterface(previewControl<PageView>("print"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->text(QAccessible::Description),
              QStringLiteral("Аккорды на листе по порядку (4): Dsus2/F#, Fmaj7/C, C11, Cadd9/E."));
    // One diagram in each of the four cells, drawn from its entry's line.
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const PrintEntry &entry = form->model().printList().entry(k);
        ASSERT_TRUE(entry.line.has_value());
        int diagrams = 0;
        for (const SheetMark &mark : preview->drawing().marks()) {
            if (mark.kind == SheetMark::Kind::Diagram && mark.box == cellLayout(k).diagram) {
                ++diagrams;
                // Each cell's diagram mark has the frets of its own entry's line.
                EXPECT_TRUE(mark.record.fingering.sameFrets(entry.line->fingering));
            }
        }
        EXPECT_EQ(diagrams, 1);
        EXPECT_FALSE(allWhite(preview->page(), cellLayout(k).diagram));
    }
    // A fifth cell stays blank with four items.
    EXPECT_TRUE(allWhite(preview->page(), cellLayout(4).diagram));
}

TEST_F(Form1Song, ChordsKeepTheSongsSpellingInTheChosenNaming)
{
    // Flats chosen: the song's own sharp stays. "Европа": its B is B flat,
    // which this base lacks, and H is B natural.
    form->findChild<QToolButton *>(QStringLiteral("sSpeedButton10"))->click();
    form->findChild<QComboBox *>(QStringLiteral("sComboBox2"))->setCurrentIndex(1);
    importThroughTheMenu(writeSong("[D/F#] [Am] [B]"));
    // D/F# keeps the song's sharp spelling even with flats chosen.
    EXPECT_EQ(printList(), (QStringList{QStringLiteral("D/F# (2 X 0 2 3 2)"), Am}));
    EXPECT_EQ(messages, QStringList{leftOutMessage({QStringLiteral("B")})});
}

TEST_F(Form1Song, TheDialogComesFirstAndCancelAddsNothing)
{
    setPrintList({E}, 0);
    // A rejected dialog adds nothing and sends no message.
    acceptDialog = false;
    importThroughTheMenu(writeSong(Song));
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(printList(), QStringList{E});
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join('\n'));
    // A song without chords opens the dialog too, for its words to be
    // printed; cancelled, it adds nothing and says nothing.
    importThroughTheMenu(writeSong("[x2] [Intro] words"));
    // A song without chords still opens the dialog.
    EXPECT_EQ(dialogsShown, 2);
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join('\n'));
    // An empty file has nothing to print: the message says why nothing came.
    importThroughTheMenu(writeSong(""));
    // An empty file opens no dialog; it only sends SongWithoutChordsMessage.
    EXPECT_EQ(dialogsShown, 2);
    EXPECT_EQ(messages, QStringList{SongWithoutChordsMessage});
}

TEST_F(Form1Song, ASongThatDoesNotFitLeavesTheListAsItWas)
{
    // 129 items leave 3 places; the song needs 4.
    const QStringList nearlyFull(MaxPrintItems - 3, E);
    setPrintList(nearlyFull, 0);
    importThroughTheMenu(writeSong(Song));
    // The song is all or nothing: the list stays as it was.
    EXPECT_EQ(printList(), nearlyFull);
    EXPECT_EQ(info()->text(), QStringLiteral("129 из 132"));
    ASSERT_EQ(messages.size(), 1);
    // Both reasons go into one message, joined by a carriage return: too long (4 needed, 3 free),
    // then the left-out chords.
    EXPECT_EQ(messages.first(), songTooLongMessage(4, 3) + u'\r' + leftOutMessage({"Cmaj7", "G"}));
}

TEST_F(Form1Song, CancelledOrUnreadableFilesChangeNothing)
{
    setPrintList({E}, 0);
    // A cancelled choice reports nothing at all.
    importThroughTheMenu(QString());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(messages.isEmpty());

    const QString missing = programFile(QStringLiteral("missing.cho"));
    // An unreadable file gives one error that names its path.
    importThroughTheMenu(missing);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(missing)) << qPrintable(errors.first());

    // Words only: the dialog offers their printing; nothing joins the list.
    importThroughTheMenu(writeSong("{title: words only}\nla la\n"));
    // A song of words only adds nothing to the list.
    EXPECT_EQ(printList(), QStringList{E});
}

} // namespace
