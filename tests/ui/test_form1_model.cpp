// The main window's model as the window keeps it: what a lookup, a tablature
// search, the spelling buttons, the naming list, the flip and the hints
// leave in it, and the labels and lists that follow it.
#include "window_fixture.h"

#include "chords/lookup.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace strunova;
using strunova::testing::control;
using strunova::testing::variantButtons;
using strunova::testing::WindowTest;

namespace {

// Position of the minor kind in the kind list that chooseChord takes; the assertions below read it
// back as the kind "m".
constexpr int KindMinor = 3;

// Adds two readers and one helper. The readers return the chord-name label and the tablature label
// exactly as the window shows them. The helper runs a tablature search the way a user would, so
// the tests can compare what is on screen with what the model holds.
class Form1Model : public WindowTest {
protected:
    QString chordLabel() const { return control<QLabel>(*form, "sLabel2")->text(); }
    QString tabLabel() const { return control<QLabel>(*form, "Tabulatura")->text(); }
    // The text goes into the field before the button is clicked, so the click's handler reads the
    // new text.
    void searchTab(const QString &typed)
    {
        control<QLineEdit>(*form, "sEdit1")->setText(typed);
        control<QPushButton>(*form, "sButtonTAB")->click();
    }
};

// After a lookup, the model's chord and selection agree with both labels. A variant button changes
// the model's variant, and a failed lookup clears the record.
TEST_F(Form1Model, TheChordOnScreenIsTheModelsWithTheLineItCameFrom)
{
    const MainWindowModel &model = form->model();
    chooseChord(9, KindMinor, 9);
    control<QPushButton>(*form, "sButton1")->click();
    ASSERT_TRUE(model.shownChord().record.has_value());
    EXPECT_EQ(model.shownChord().name, QStringLiteral("Am"));
    // The shown tablature and the stored line hold the same six tokens in opposite order: "X 0 2 2
    // 1 0" on screen against "0 1 2 2 0 X" in the record.
    EXPECT_EQ(model.shownChord().shownTab, QStringLiteral("X 0 2 2 1 0"));
    EXPECT_EQ(model.shownChord().record->tab, QStringLiteral("0 1 2 2 0 X"));
    EXPECT_EQ(model.shownChord().record->variantNumber, 1);
    // The selection keeps the root as the text of its list index ("9" for A) and the kind as its
    // suffix.
    EXPECT_EQ(model.selection().root, QStringLiteral("9"));
    EXPECT_EQ(model.selection().kind, QStringLiteral("m"));
    EXPECT_EQ(chordLabel(), model.shownChord().labelText());
    EXPECT_EQ(tabLabel(), model.shownChord().shownTab);

    // Button index 1 is the second variant, so its record carries variantNumber 2 and its own
    // tablature.
    variantButtons(*form)[1]->click();
    ASSERT_TRUE(model.shownChord().record.has_value());
    EXPECT_EQ(model.shownChord().record->variantNumber, 2);
    EXPECT_EQ(tabLabel(), QStringLiteral("5 7 7 5 5 5"));

    // Not found: the failure text, a blank tablature and no line.
    chooseChord(1, KindMinor, 1);
    control<QPushButton>(*form, "sButton1")->click();
    EXPECT_EQ(model.shownChord().failureText, NoChordText);
    EXPECT_FALSE(model.shownChord().record.has_value());
    EXPECT_EQ(model.selection().root, QStringLiteral("1"));
    EXPECT_EQ(chordLabel(), NoChordText);
    // A failed lookup leaves a single space in the tablature label, not an empty string.
    EXPECT_EQ(tabLabel(), QStringLiteral(" "));
}

// A tablature search records the typed shape as the key and takes the chord it finds as the
// selection, root 9 with the major kind.
TEST_F(Form1Model, ATablatureSearchSetsTheKeyAndTakesTheFoundChordAsTheSelection)
{
    const MainWindowModel &model = form->model();
    searchTab(QStringLiteral("X 0 2 2 2 0"));
    ASSERT_TRUE(model.tabKey().has_value());
    EXPECT_EQ(model.tabKey()->tablature(), QStringLiteral("X 0 2 2 2 0"));
    EXPECT_EQ(model.selection().root, QStringLiteral("9"));
    EXPECT_EQ(model.selection().kind, MajorKind);
    EXPECT_EQ(model.shownChord().name, QStringLiteral("A"));
    EXPECT_EQ(chordLabel(), QStringLiteral("A"));

    // The last token is changed so that no chord matches, and the failure text for a tablature
    // search differs from the one for a chord lookup.
    searchTab(QStringLiteral("X 0 2 2 2 9"));
    EXPECT_EQ(model.shownChord().failureText, NoTabText);
    EXPECT_EQ(chordLabel(), NoTabText);

    // The hints empty the selection; the chord on screen stays.
    form->N7Click();
    EXPECT_TRUE(model.selection().root.isEmpty() && model.selection().kind.isEmpty());
    EXPECT_EQ(chordLabel(), NoTabText);
}

// Tracks namingChanged to count how often the root list is rebuilt. The spelling buttons and the
// naming list both go through the model.
TEST_F(Form1Model, SpellingAndNamingGoThroughTheModelToTheListsAndTheNextName)
{
    const MainWindowModel &model = form->model();
    QSignalSpy naming(&model, &MainWindowModel::namingChanged);
    auto *roots = control<QComboBox>(*form, "sComboBoxEx1");
    auto *flats = control<QToolButton>(*form, "sSpeedButton10");

    flats->click();
    flats->click(); // already flats: nothing to change
    EXPECT_EQ(model.spelling(), Spelling::Flats);
    // The second click on flats emits nothing, so only one signal is counted.
    EXPECT_EQ(naming.count(), 1);
    // Item 10 of the root list is the note between A and B, written as a flat once flats are
    // chosen.
    EXPECT_EQ(roots->itemText(10), QStringLiteral("Bb"));

    // A naming system picked from the list keeps the spelling.
    auto *systems = control<QComboBox>(*form, "sComboBox2");
    // setCurrentIndex does not emit activated, so the test emits it itself, as a pick from the
    // list would.
    systems->setCurrentIndex(2);
    Q_EMIT systems->activated(2);
    EXPECT_EQ(model.spelling(), Spelling::Flats);
    EXPECT_EQ(model.notationIndex(), 2);
    EXPECT_EQ(naming.count(), 2);
    // Naming system 2 calls B "H", so with flats item 10 becomes "Hb" and item 11 "H".
    EXPECT_EQ(roots->itemText(10), QStringLiteral("Hb"));
    EXPECT_EQ(roots->itemText(11), QStringLiteral("H"));

    // The name on screen keeps its spelling until the next lookup.
    chooseChord(4, 0, 4);
    control<QPushButton>(*form, "sButton1")->click();
    EXPECT_EQ(chordLabel(), QStringLiteral("E"));
    control<QToolButton>(*form, "sSpeedButton9")->click();
    EXPECT_EQ(model.spelling(), Spelling::Sharps);
    // Root 2 with bass 6 gives a slash chord. The new lookup names its bass with the sharp
    // spelling chosen just before.
    chooseChord(2, 0, 6);
    control<QPushButton>(*form, "sButton1")->click();
    EXPECT_EQ(chordLabel(), QStringLiteral("D/F#"));
}

// The flip toggles the model's turn flag and emits the new value each time. The test works from
// whatever value the flag starts with.
TEST_F(Form1Model, TheFlipTurnsTheFlagOnceAndTwoFlipsRestoreIt)
{
    const MainWindowModel &model = form->model();
    QSignalSpy turns(&model, &MainWindowModel::turnFlagChanged);
    const bool before = model.turnFlag();
    control<QToolButton>(*form, "sSpeedButton14")->click();
    EXPECT_NE(model.turnFlag(), before);
    ASSERT_EQ(turns.count(), 1);
    EXPECT_EQ(turns.at(0).at(0).toBool(), model.turnFlag());
    control<QToolButton>(*form, "sSpeedButton14")->click();
    EXPECT_EQ(model.turnFlag(), before);
    EXPECT_EQ(turns.count(), 2);
}

} // namespace
