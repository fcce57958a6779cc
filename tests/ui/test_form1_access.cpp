// The main window as a screen reader meets it: every control's accessible
// name and description, read through Qt's accessibility interface, before
// and after the lookups, strums and list edits that change them.
#include "window_fixture.h"

#include "named_control.h"

#include "chords/lookup.h"
#include "chords/variant_help.h"
#include "fretboard/fret_grid.h"
#include "fretboard/glow_label.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

using namespace strunova;
using strunova::testing::WindowTest;
using strunova::testing::control;
using strunova::testing::stringStrips;
using strunova::testing::variantButtons;

namespace {

// Indexes into the chord-kind list checked in Form1Lookup: 0 is the major entry, 1 is "7" and 3 is
// "m".
constexpr int KindMajor = 0;
constexpr int KindSeventh = 1;
constexpr int KindMinor = 3;

// Reads one text role of a control through Qt's accessibility layer, the way assistive tools get
// it, not from the widget's own properties. A control with no accessible interface yields the
// marker "<no interface>", so a failed comparison prints that instead of dereferencing null.
QString accessibleText(QObject *control, QAccessible::Text which)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(which) : QStringLiteral("<no interface>");
}
QString nameOf(QObject *control) { return accessibleText(control, QAccessible::Name); }
QString descriptionOf(QObject *control) { return accessibleText(control, QAccessible::Description); }

// Expected description of Am's first variant: the chord, its place among three variants, the
// tablature from string 6 to string 1, then each string from 6 down to 1 with its fret and finger,
// muted and open strings said in words.
const QString AmFirst = QStringLiteral(
    "Am, вариант 1 из 3: X 0 2 2 1 0. Струна 6 не звучит; струна 5 открытая; струна 4, лад 2, палец 2; "
    "струна 3, лад 2, палец 3; струна 2, лад 1, палец 1; струна 1 открытая.");
// Second Am variant, a barre at fret 5: every string is fretted, so each clause carries both a
// fret and a finger.
const QString AmSecond = QStringLiteral(
    "Am, вариант 2 из 3: 5 7 7 5 5 5. Струна 6, лад 5, палец 1; струна 5, лад 7, палец 3; "
    "струна 4, лад 7, палец 4; струна 3, лад 5, палец 1; струна 2, лад 5, палец 1; струна 1, лад 5, палец 1.");

// Fixture over WindowTest that turns accessibility on and adds the two steps most tests repeat:
// choosing a chord and pressing find, and checking that every variant button carries its help
// text.
class Form1Access : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Turned on after the base SetUp, so it holds for everything the test body does with the
        // form that fixture built.
        QAccessible::setActive(true);
    }
    // Selects root, kind and bass through the fixture's chooseChord, then clicks sButton1, the
    // find-by-chord button. Roots and basses count semitones from C, so 9, KindMinor, 9 is Am and
    // 2 with bass 6 is D over Gb.
    void lookUp(int root, int kind, int bass)
    {
        chooseChord(root, kind, bass);
        control<QPushButton>(*form, "sButton1")->click();
    }
    void expectHelpOnEveryButton()
    {
        // Buttons are numbered from 1 for the listener while variantButtons is indexed from 0,
        // hence k - 1. The expected description is the help step text with its line breaks turned
        // into spaces, so a screen reader reads it as one line.
        for (int k = 1; k <= VariantButtonCount; ++k) {
            SCOPED_TRACE(k);
            QToolButton *button = variantButtons(*form)[size_t(k - 1)];
            EXPECT_EQ(nameOf(button), QStringLiteral("Вариант %1").arg(k));
            EXPECT_EQ(descriptionOf(button),
                      QString::fromUtf8(HelpStepTexts[size_t(k - 1)]).replace(u'\n', u' '));
        }
    }
};

TEST_F(Form1Access, VariantButtonsAreNumberedAndTellTheirFingering)
{
    expectHelpOnEveryButton();
    // Since the check above just passed, this is also the first help step's text once its line
    // breaks become spaces.
    EXPECT_EQ(descriptionOf(variantButtons(*form)[0]), QStringLiteral("Выберите тон, вид аккорда и бас"));

    lookUp(9, KindMinor, 9);
    EXPECT_EQ(descriptionOf(variantButtons(*form)[0]), AmFirst);
    EXPECT_EQ(descriptionOf(variantButtons(*form)[1]), AmSecond);
    // Only the opening of the third variant is pinned; the rest of its string list is left
    // unchecked.
    EXPECT_TRUE(descriptionOf(variantButtons(*form)[2]).startsWith(QStringLiteral("Am, вариант 3 из 3: X 12 14 14 13 12.")));
    // A lookup changes the descriptions only: every button keeps its name "Вариант k".
    for (int k = 1; k <= VariantButtonCount; ++k)
        EXPECT_EQ(nameOf(variantButtons(*form)[size_t(k - 1)]), QStringLiteral("Вариант %1").arg(k));

    // A variant click leaves the buttons, and what they say, as they were.
    variantButtons(*form)[1]->click();
    // Button 1 still describes variant 1 after variant 2 is chosen, and the chord label keeps Am.
    EXPECT_EQ(descriptionOf(variantButtons(*form)[0]), AmFirst);
    EXPECT_EQ(control<QLabel>(*form, "sLabel2")->text(), QStringLiteral("Am"));

    // The hints bring the help texts back.
    form->N7Click();
    expectHelpOnEveryButton();

    // A slash chord in flats is described as the window names it.
    control<QToolButton>(*form, "sSpeedButton10")->click();
    // Root 2 with a bass 6 semitones up, D over the note that the flat spelling set just above
    // names Gb.
    lookUp(2, KindMajor, 6);
    // On failure the message prints the whole description, not just the missing prefix.
    EXPECT_TRUE(descriptionOf(variantButtons(*form)[0]).startsWith(QStringLiteral("D/Gb, вариант 1 из 1: 2 X 0 2 3 2. ")))
        << qPrintable(descriptionOf(variantButtons(*form)[0]));
}

TEST_F(Form1Access, ChordNameAndTablatureLabelsSayWhatTheyHold)
{
    // Before any lookup the chord label is named as holding no chord and the tablature label as
    // holding none; both still carry descriptions, the tablature one naming the string order.
    EXPECT_EQ(nameOf(control<QLabel>(*form, "sLabel2")), QStringLiteral("Аккорд не выбран"));
    EXPECT_EQ(nameOf(control<QLabel>(*form, "Tabulatura")), QStringLiteral("Табулатура: нет"));
    EXPECT_FALSE(descriptionOf(control<QLabel>(*form, "sLabel2")).isEmpty());
    EXPECT_TRUE(descriptionOf(control<QLabel>(*form, "Tabulatura")).contains(QStringLiteral("струны 6")));

    lookUp(9, KindMinor, 9);
    // After a lookup each name is a fixed caption followed by the label's own text: Am and its
    // first tablature.
    EXPECT_EQ(nameOf(control<QLabel>(*form, "sLabel2")), QStringLiteral("Аккорд: Am"));
    EXPECT_EQ(nameOf(control<QLabel>(*form, "Tabulatura")), QStringLiteral("Табулатура: X 0 2 2 1 0"));

    lookUp(0, KindSeventh, 0); // C7 is not in the small base
    // A failed lookup names the chord label with the not-found text itself and puts the tablature
    // label back to none.
    EXPECT_EQ(nameOf(control<QLabel>(*form, "sLabel2")), NoChordText);
    EXPECT_EQ(nameOf(control<QLabel>(*form, "Tabulatura")), QStringLiteral("Табулатура: нет"));
}

TEST_F(Form1Access, TheGridSaysTheChordAndEachLitCellItsFinger)
{
    // The fretboard widget inside the grid; its description names the whole board before a lookup,
    // and the chord, its tablature and its variant number after one.
    QWidget *board = form->grid()->board();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(nameOf(board), QStringLiteral("Гриф"));
    EXPECT_EQ(descriptionOf(board), QStringLiteral("Все ноты грифа"));

    lookUp(9, KindMinor, 9);
    EXPECT_EQ(descriptionOf(board), QStringLiteral("Аккорд Am (X 0 2 2 1 0), вариант 1 из 3"));
    // Built while a screen reader listens, the board still covers only its
    // shown cells: frets 0 to 2 of strings 1 to 5.
    QAccessibleInterface *boardAccess = QAccessible::queryAccessibleInterface(board);
    ASSERT_NE(boardAccess, nullptr);
    // Union of the lit cells' geometries for Am X 0 2 2 1 0: string 1 open, string 2 fret 1,
    // strings 3 and 4 fret 2, string 5 open; string 6 is muted and has no lit cell.
    QRect shown;
    for (const auto &[string, fret] : {std::pair{1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 0}})
        shown |= form->grid()->cell(string, fret)->geometry();
    // The accessible rect is in screen coordinates, so the union's top-left is mapped to global
    // before comparing; a rect that took in hidden cells or the whole board would fail.
    EXPECT_EQ(boardAccess->rect(), QRect(board->mapToGlobal(shown.topLeft()), shown.size()));
    // Each lit cell by string and fret with its expected name: the string, open or the fret, the
    // note, and the finger where the variant gives one.
    const struct {
        int string, fret;
        const char *name;
    } lit[] = {
        {1, 0, "струна 1, открытая, E"},
        {2, 1, "струна 2, лад 1, C, палец 1"},
        {3, 2, "струна 3, лад 2, A, палец 3"},
        {4, 2, "струна 4, лад 2, E, палец 2"},
        {5, 0, "струна 5, открытая, A"},
    };
    for (const auto &cell : lit) {
        SCOPED_TRACE(cell.name);
        // Every lit cell must be shown as well as named; open strings carry no finger clause.
        EXPECT_FALSE(form->grid()->cell(cell.string, cell.fret)->isHidden());
        EXPECT_EQ(nameOf(form->grid()->cell(cell.string, cell.fret)), QString::fromUtf8(cell.name));
    }

    variantButtons(*form)[1]->click();
    // Choosing variant 2 re-describes the board with its tablature 5 7 7 5 5 5 and its place, 2 of
    // 3.
    EXPECT_EQ(descriptionOf(board), QStringLiteral("Аккорд Am (5 7 7 5 5 5), вариант 2 из 3"));
    EXPECT_EQ(nameOf(form->grid()->cell(4, 7)), QStringLiteral("струна 4, лад 7, A, палец 4"));
    // String 3 fret 2 is not part of variant 2, so its name drops the finger clause, while string
    // 4 fret 7 now carries finger 4.
    EXPECT_EQ(nameOf(form->grid()->cell(3, 2)), QStringLiteral("струна 3, лад 2, A"));

    // N6Click returns the board to all its notes: the description resets and a cell of the last
    // chord loses its finger.
    form->N6Click();
    EXPECT_EQ(descriptionOf(board), QStringLiteral("Все ноты грифа"));
    EXPECT_EQ(nameOf(form->grid()->cell(4, 7)), QStringLiteral("струна 4, лад 7, A"));
}

TEST_F(Form1Access, InstrumentVolumeAndSpeedSpeakPlainly)
{
    // On Linux a combo box's name is its current text and its label comes
    // through the "labelled by" relation: the caption above it.
    EXPECT_EQ(nameOf(control<QComboBox>(*form, "sComboBox7")), control<QComboBox>(*form, "sComboBox7")->currentText());
    // The description mentions General MIDI, while the visible caption reaches the listener only
    // through the Label relation, gathered below by each related interface's name.
    EXPECT_TRUE(descriptionOf(control<QComboBox>(*form, "sComboBox7")).contains(QStringLiteral("General MIDI")));
    QAccessibleInterface *instrument = QAccessible::queryAccessibleInterface(control<QComboBox>(*form, "sComboBox7"));
    QStringList labels;
    for (const auto &[label, relation] : instrument->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    // The expected caption is spelled exactly as the window shows it; on failure every label found
    // is listed, joined by "|".
    EXPECT_TRUE(labels.contains(QStringLiteral("Выбирите инструмент"))) << qPrintable(labels.join(u'|'));

    EXPECT_EQ(nameOf(control<QSlider>(*form, "sTrackBar1")), QStringLiteral("Громкость"));
    // Bar value -100 means volume 100: the accessible value is the negated bar value, over the
    // range 0 to 127.
    control<QSlider>(*form, "sTrackBar1")->setValue(-100);
    // The bar counts -127 (loudest) to 0; a listener hears 127 down to 0.
    QAccessibleInterface *volume = QAccessible::queryAccessibleInterface(control<QSlider>(*form, "sTrackBar1"));
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->role(), QAccessible::Slider);
    ASSERT_NE(volume->valueInterface(), nullptr);
    EXPECT_EQ(volume->valueInterface()->currentValue().toInt(), 100);
    EXPECT_EQ(volume->valueInterface()->minimumValue().toInt(), 0);
    EXPECT_EQ(volume->valueInterface()->maximumValue().toInt(), 127);
    EXPECT_EQ(volume->text(QAccessible::Value), QStringLiteral("100"));
    // Writing through the value interface goes the other way: 90 for the listener lands as -90 on
    // the bar.
    volume->valueInterface()->setCurrentValue(90);
    EXPECT_EQ(control<QSlider>(*form, "sTrackBar1")->value(), -90);
    // Set back to -100 because the description checked next must read volume 100.
    control<QSlider>(*form, "sTrackBar1")->setValue(-100);
    EXPECT_TRUE(descriptionOf(control<QSlider>(*form, "sTrackBar1")).startsWith(QStringLiteral("Громкость 100 из 127")))
        << qPrintable(descriptionOf(control<QSlider>(*form, "sTrackBar1")));
    EXPECT_TRUE(descriptionOf(control<QToolButton>(*form, "sSpeedButton12")).startsWith(QStringLiteral("Звук включён")));
    // The mute button toggles: while muted, both it and the volume bar describe the sound as off,
    // and the second click brings the volume text back.
    control<QToolButton>(*form, "sSpeedButton12")->click();
    EXPECT_TRUE(descriptionOf(control<QSlider>(*form, "sTrackBar1")).startsWith(QStringLiteral("Звук выключен")))
        << qPrintable(descriptionOf(control<QSlider>(*form, "sTrackBar1")));
    EXPECT_TRUE(descriptionOf(control<QToolButton>(*form, "sSpeedButton12")).startsWith(QStringLiteral("Звук выключен")));
    control<QToolButton>(*form, "sSpeedButton12")->click();
    EXPECT_TRUE(descriptionOf(control<QSlider>(*form, "sTrackBar1")).startsWith(QStringLiteral("Громкость 100 из 127")));

    EXPECT_EQ(nameOf(control<QSlider>(*form, "sTrackBar2")), QStringLiteral("Скорость перебора"));
    // Strum speed is described as the pause between strings, with its value in milliseconds.
    control<QSlider>(*form, "sTrackBar2")->setValue(350);
    EXPECT_TRUE(descriptionOf(control<QSlider>(*form, "sTrackBar2")).startsWith(QStringLiteral("Пауза между струнами 350 мс")));
    // The hints a sighted user sees stay as they were.
    EXPECT_EQ(control<QSlider>(*form, "sTrackBar1")->toolTip(), QStringLiteral("Регулятор громкости"));
}

TEST_F(Form1Access, ThePrintListCountsAloud)
{
    // Looks controls up as plain QWidget, since only their accessible texts are read here.
    const auto named = [this](const char *name) {
        return strunova::testing::control<QWidget>(*form, QString::fromLatin1(name));
    };
    EXPECT_EQ(nameOf(named("sListBox1")), QStringLiteral("Список печати"));
    // The list description counts its entries against the 132 it can hold, starting from 0.
    EXPECT_TRUE(descriptionOf(named("sListBox1")).contains(QStringLiteral("0 из 132")));
    EXPECT_EQ(nameOf(named("sButton3")), QStringLiteral("Добавить аккорд в список печати"));
    EXPECT_EQ(nameOf(named("sButton4")), QStringLiteral("Удалить аккорд из списка печати"));
    EXPECT_EQ(nameOf(named("sButton2")), QStringLiteral("печать"));

    lookUp(9, KindMinor, 9);
    // Adding Am puts one entry in the list, so both the info label and the list description report
    // 1 of 132.
    strunova::testing::control<QPushButton>(*form, QStringLiteral("sButton3"))->click();
    EXPECT_EQ(nameOf(named("info")), QStringLiteral("В списке печати 1 из 132"));
    EXPECT_TRUE(descriptionOf(named("sListBox1")).contains(QStringLiteral("1 из 132")));
}

TEST_F(Form1Access, TheTwoFindButtonsSayWhatTheySearchBy)
{
    // sButton1 finds by the chosen chord and sButtonTAB by the tablature typed in sEdit1: they
    // share an accessible name, so only their descriptions tell them apart.
    EXPECT_EQ(nameOf(control<QPushButton>(*form, "sButton1")), nameOf(control<QPushButton>(*form, "sButtonTAB")));
    EXPECT_NE(descriptionOf(control<QPushButton>(*form, "sButton1")), descriptionOf(control<QPushButton>(*form, "sButtonTAB")));
    EXPECT_TRUE(descriptionOf(control<QPushButton>(*form, "sButtonTAB")).contains(QStringLiteral("табулатур")));
    EXPECT_TRUE(descriptionOf(control<QLineEdit>(*form, "sEdit1")).contains(QStringLiteral("струны 6")));
    // Buddies tie the root and bass captions to their combo boxes, so each caption labels its own
    // box.
    EXPECT_EQ(control<QLabel>(*form, "sLabel3")->buddy(), control<QComboBox>(*form, "sComboBox1"));
    EXPECT_EQ(control<QLabel>(*form, "sLabel4")->buddy(), control<QComboBox>(*form, "sComboBox2"));
}

TEST_F(Form1Access, FretAndStringCaptionsAreNamed)
{
    EXPECT_EQ(nameOf(control<strunova::GlowLabel>(*form, "sLabelFX1")), QStringLiteral("Номера ладов"));
    // The fret-number caption describes its numbers in order from 0 upward.
    EXPECT_TRUE(descriptionOf(control<strunova::GlowLabel>(*form, "sLabelFX1")).startsWith(QStringLiteral("0 1 2 3")));
    EXPECT_EQ(nameOf(control<strunova::GlowLabel>(*form, "sLabelFX5")), QStringLiteral("Номера струн"));
    const QString before = descriptionOf(control<strunova::GlowLabel>(*form, "sLabelFX5"));
    // FlipBoard reverses the board, so the string-number caption's description has to change; only
    // that it changes is checked, not the new order.
    form->FlipBoard();
    EXPECT_NE(descriptionOf(control<strunova::GlowLabel>(*form, "sLabelFX5")), before);
}

} // namespace
