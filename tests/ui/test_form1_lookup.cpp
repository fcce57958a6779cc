/*
 * Drives the main window's chord lookup end to end through its named controls: choosing a root,
 * kind and bass, pressing find, then checking the chord and tablature labels, the pictures on the
 * eight variant buttons, whether the bass combo is enabled, the MIDI words of the strum and the
 * errors reported. Each test gets a fresh window from WindowTest, built on a small chord base
 * unless the test restarts it on other base bytes or on the program folder the build ships. The
 * errors the fixture collects are part of each result, so tests that expect none assert the list
 * is empty.
 */
#include "window_fixture.h"

#include "chords/lookup.h"
#include "diagram/chord_diagram.h"
#include "diagram/diagram_picture.h"
#include "fretboard/fret_grid.h"
#include "fretboard/glow_label.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>

using namespace strunova;
using strunova::testing::WindowTest;
using strunova::testing::control;
using strunova::testing::stringStrips;
using strunova::testing::variantButtons;

namespace {

// Indexes into the kind combo Dopolnenye, matching the list checked below: 3 is "m", 5 is "m6" and
// 6 is "sus2".
constexpr int KindMinor = 3;
constexpr int KindSus2 = 6;
constexpr int KindM6 = 5;

// The picture name on each shown variant button, empty for hidden ones.
QStringList variantPictures(const TForm1 &form)
{
    // Hidden buttons give an empty string, so lists compare position by position: after an Am
    // lookup only the first three entries are filled.
    QStringList pictures;
    for (const QToolButton *button : variantButtons(form))
        pictures << (button->isHidden() ? QString() : button->property("pictureName").toString());
    return pictures;
}

} // namespace

// Adds nothing of its own: every test uses WindowTest's form, base, resources, midi output and
// error list.
class Form1Lookup : public WindowTest {};

TEST_F(Form1Lookup, StartsWithTheFrameAndTheHelpPictures)
{
    // The fixture's error list must already be empty straight after start-up.
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    EXPECT_EQ(form->windowTitle(), "Strunova.v5.5");
    // Fixed sizes and geometries pin the layout: the client area, both group boxes and two variant
    // buttons, the fourth at the right of the top row and the fifth at the left of the row below.
    EXPECT_EQ(control<QWidget>(*form, "client")->size(), QSize(980, 557));
    EXPECT_EQ(control<QGroupBox>(*form, "sGroupBox3")->geometry(), QRect(6, 8, 316, 99));
    EXPECT_EQ(control<QGroupBox>(*form, "sGroupBox1")->geometry(), QRect(329, 7, 633, 385));
    EXPECT_EQ(variantButtons(*form)[4]->geometry(), QRect(16, 208, 145, 161));
    EXPECT_EQ(variantButtons(*form)[3]->geometry(), QRect(472, 32, 145, 161));
    // Before any lookup each button shows its help picture, HINT1 to HINT8.
    EXPECT_EQ(variantPictures(*form),
              (QStringList{"HINT1", "HINT2", "HINT3", "HINT4", "HINT5", "HINT6", "HINT7", "HINT8"}));
    EXPECT_EQ(control<QComboBox>(*form, "sComboBoxEx1")->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>(*form, "Dopolnenye")->currentText(), MajorKind);
    // The small base the fixture loads holds nine lines.
    EXPECT_EQ(base->lineCount(), 9);
}

TEST_F(Form1Lookup, FindShowsTheChordAndItsVariants)
{
    chooseChord(9, KindMinor, 9);
    QTest::mouseClick(control<QPushButton>(*form, "sButton1"), Qt::LeftButton);
    EXPECT_EQ(control<QLabel>(*form, "sLabel2")->text(), "Am");
    EXPECT_EQ(control<QLabel>(*form, "Tabulatura")->text(), "X 0 2 2 1 0");
    // Am has three variants, so buttons 4 to 8 are hidden and give empty entries.
    EXPECT_EQ(variantPictures(*form),
              (QStringList{"D9DmD9D3D1", "D9DmD9D3D2", "D9DmD9D3D3", "", "", "", "", ""}));
    // Find and the variant buttons are enabled again once the lookup has ended.
    EXPECT_TRUE(control<QPushButton>(*form, "sButton1")->isEnabled());
    EXPECT_TRUE(variantButtons(*form)[0]->isEnabled());

    // Choosing variant 2 changes the tablature but keeps the chord label and the pictures on the
    // buttons.
    QTest::mouseClick(variantButtons(*form)[1], Qt::LeftButton);
    EXPECT_EQ(control<QLabel>(*form, "sLabel2")->text(), "Am");
    EXPECT_EQ(control<QLabel>(*form, "Tabulatura")->text(), "5 7 7 5 5 5");
    EXPECT_EQ(variantPictures(*form)[2], "D9DmD9D3D3");
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
}

TEST_F(Form1Lookup, SlashChordAndNotFound)
{
    // Root 0, kind 0, bass 4: C with E in the bass, named C/E.
    chooseChord(0, 0, 4);
    control<QPushButton>(*form, "sButton1")->click();
    EXPECT_EQ(control<QLabel>(*form, "sLabel2")->text(), "C/E");
    EXPECT_EQ(control<QLabel>(*form, "Tabulatura")->text(), "0 3 2 0 1 0");

    // C#m is not in the small base: the label shows the not-found text, the tablature a single
    // space, and all eight buttons are hidden.
    chooseChord(1, KindMinor, 1);
    control<QPushButton>(*form, "sButton1")->click();
    EXPECT_EQ(control<QLabel>(*form, "sLabel2")->text(), NoChordText);
    EXPECT_EQ(control<QLabel>(*form, "Tabulatura")->text(), " ");
    EXPECT_EQ(variantPictures(*form), QStringList(8));
}

// A chord whose diagram the bundle has no picture of shows the diagram
// painted from its line on its button, the pixels the build would draw; one
// the bundle holds shows the bundle's picture.
TEST_F(Form1Lookup, VariantButtonsPaintTheDiagramsTheBundleLacks)
{
    // Appends to the small base a line for root 0 and kind 1, the C7 whose picture the bundle
    // lacks; the Am case checks a picture the bundle holds.
    restart(strunova::testing::smallBase() + "0@7@0@3 3 3 3 3 3@1.1@111111@" + QByteArray(96, '0') + "\r\n");
    struct Case {
        int root, kind;
        QString picture;
        bool inBundle;
    } cases[] = {{0, 1, "D0D7D0D1D1", false}, {9, KindMinor, "D9DmD9D3D1", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.picture));
        chooseChord(c.root, c.kind, c.root);
        control<QPushButton>(*form, "sButton1")->click();
        ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
        ASSERT_EQ(variantPictures(*form)[0], c.picture);
        EXPECT_EQ(resources->contains(c.picture), c.inBundle);
        // Variant 1's base line for the current selection, which the painted picture is drawn
        // from.
        const TChordRecord *line = findVariantLine(*base, form->model().selection(), 1);
        ASSERT_NE(line, nullptr);
        // Both sides are taken at the diagram size and converted to RGB32, so only the pixels, not
        // the image formats, decide equality.
        const QSize size(pictures::DiagramWidth, pictures::DiagramHeight);
        const QImage shown = variantButtons(*form)[0]->icon().pixmap(size).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = (c.inBundle ? resources->picture(c.picture) : pictures::diagramPicture(*line))
                                    .convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(shown == expected);
    }
}

TEST_F(Form1Lookup, VariantButtonBeforeAnyLookupFindsNothing)
{
    // With no chord looked up, a variant click changes neither the label nor the button's help
    // picture.
    variantButtons(*form)[2]->click();
    EXPECT_EQ(control<QLabel>(*form, "sLabel2")->text(), QString());
    EXPECT_EQ(variantPictures(*form)[2], "HINT3");
}

TEST_F(Form1Lookup, BassFollowsTheRootAndKindsAfterM6FixIt)
{
    // G with G in the bass: the bass combo sits at index 7, like the root.
    chooseChord(7, 0, 7);
    EXPECT_EQ(control<QComboBox>(*form, "sComboBox1")->currentIndex(), 7);
    control<QComboBox>(*form, "sComboBox1")->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // tests emit it to run the window's handler.
    Q_EMIT control<QComboBox>(*form, "sComboBox1")->activated(2);

    control<QComboBox>(*form, "Dopolnenye")->setCurrentIndex(KindSus2);
    Q_EMIT control<QComboBox>(*form, "Dopolnenye")->activated(KindSus2);
    // sus2 locks the bass: the combo is disabled and moved back from 2 to the root, 7.
    EXPECT_FALSE(control<QComboBox>(*form, "sComboBox1")->isEnabled());
    EXPECT_EQ(control<QComboBox>(*form, "sComboBox1")->currentIndex(), 7);

    control<QComboBox>(*form, "Dopolnenye")->setCurrentIndex(KindM6);
    Q_EMIT control<QComboBox>(*form, "Dopolnenye")->activated(KindM6);
    // m6 leaves the bass free again.
    EXPECT_TRUE(control<QComboBox>(*form, "sComboBox1")->isEnabled());

    control<QComboBox>(*form, "Dopolnenye")->setCurrentIndex(KindSus2);
    Q_EMIT control<QComboBox>(*form, "Dopolnenye")->activated(KindSus2);
    control<QComboBox>(*form, "Dopolnenye")->setEditText(QStringLiteral("13sus4")); // typed: no list item
    // Typed text that matches no list item does not lock the bass, so the combo stays enabled, and
    // the lookup for it finds nothing.
    EXPECT_TRUE(control<QComboBox>(*form, "sComboBox1")->isEnabled());
    control<QPushButton>(*form, "sButton1")->click();
    EXPECT_EQ(control<QLabel>(*form, "sLabel2")->text(), NoChordText);
}

TEST_F(Form1Lookup, NewKindsFollowTheFirstThirteenAndFixTheBass)
{
    // Thirty-five kinds in a fixed order, index 0 shown as MajorKind; the kinds from index 13 on
    // follow the first thirteen.
    const QStringList expected{MajorKind, "7", "6", "m", "m7", "m6", "sus2", "sus4", "7sus2", "7sus4", "dim",
                               "aug", "5", "maj7", "9", "add9", "m9", "maj9", "6/9", "m7b5", "dim7", "m(maj7)",
                               "7#5", "7b9", "7#9", "13", "11", "m11", "add11", "m(add9)", "7b5", "9sus4", "maj7#11",
                               "7#11", "9#5"};
    QStringList items;
    for (int i = 0; i < control<QComboBox>(*form, "Dopolnenye")->count(); ++i)
        items << control<QComboBox>(*form, "Dopolnenye")->itemText(i);
    EXPECT_EQ(items, expected);
    // Every kind from index 13 to the end must disable the bass and reset it to the root: D with F
    // in the bass, root 2 and bass 5, comes back to index 2.
    for (int kind = 13; kind < control<QComboBox>(*form, "Dopolnenye")->count(); ++kind) {
        SCOPED_TRACE(control<QComboBox>(*form, "Dopolnenye")->itemText(kind).toStdString());
        chooseChord(2, 0, 5);
        ASSERT_TRUE(control<QComboBox>(*form, "sComboBox1")->isEnabled());
        control<QComboBox>(*form, "Dopolnenye")->setCurrentIndex(kind);
        Q_EMIT control<QComboBox>(*form, "Dopolnenye")->activated(kind);
        EXPECT_FALSE(control<QComboBox>(*form, "sComboBox1")->isEnabled());
        EXPECT_EQ(control<QComboBox>(*form, "sComboBox1")->currentIndex(), 2);
    }
}

// Through the program the build makes: its base, its pictures, its strum.
TEST_F(Form1Lookup, NewKindsFromTheShippedBaseShowTheirDiagramsAndStrum)
{
    // Restarts on the shipped program folder, so the base, pictures and strum are the build's own.
    startWindows(strunova::testing::shippedProgramFolder());
    const struct {
        int kind;
        const char *name;
        const char *tab;
        const char *firstPicture;
        std::vector<int> notes; // MIDI notes strummed, string 6 first
    } cases[]{
        {13, "Cmaj7", "X 3 2 0 0 0", "D0Dmaj7D0D8D1", {48, 52, 55, 59, 64}},
        {18, "C6/9", "X 3 2 2 3 3", "D0D6-9D0D8D1", {48, 52, 57, 62, 67}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so only this lookup's strum is counted.
        midi.words.clear();
        chooseChord(0, c.kind, 0);
        QTest::mouseClick(control<QPushButton>(*form, "sButton1"), Qt::LeftButton);
        EXPECT_EQ(control<QLabel>(*form, "sLabel2")->text(), c.name);
        EXPECT_EQ(control<QLabel>(*form, "Tabulatura")->text(), c.tab);
        const QStringList pictures = variantPictures(*form);
        EXPECT_EQ(pictures[0], c.firstPicture);
        // No empty entry is allowed, so all eight buttons must be shown, each with a picture name.
        EXPECT_FALSE(pictures.contains(QString())) << qPrintable(pictures.join(' '));
        std::vector<int> strummed;
        // Each word is a MIDI message: status in the low byte, note in the next, velocity in the
        // third. A note-on (0x9n on any channel) with velocity above 0 is a struck note, since
        // velocity 0 acts as a note-off. Example: 0x00643090 is note 48 struck at velocity 100 on
        // channel 0.
        for (quint32 word : midi.words)
            if ((word & 0xF0) == 0x90 && (word >> 16) > 0)
                strummed.push_back(static_cast<int>((word >> 8) & 0x7F));
        // Sorted because the notes are compared as a set, not in strum order; Cmaj7 yields five
        // notes because string 6 is muted.
        std::sort(strummed.begin(), strummed.end());
        EXPECT_EQ(strummed, c.notes);
    }
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
}

TEST_F(Form1Lookup, MissingBaseIsReportedAndLookupsStillWork)
{
    // Empty base bytes are reported as one error naming base.zarnik, and find still works, finding
    // nothing.
    restart(QByteArray());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("base.zarnik"))) << qPrintable(errors[0]);
    chooseChord(9, KindMinor, 9);
    control<QPushButton>(*form, "sButton1")->click();
    EXPECT_EQ(control<QLabel>(*form, "sLabel2")->text(), NoChordText);
    EXPECT_TRUE(control<QPushButton>(*form, "sButton1")->isEnabled());
}

TEST_F(Form1Lookup, MalformedLinesAreReportedOnceAndSkipped)
{
    QByteArray base = strunova::testing::smallBase();
    base.prepend("9@m@9@0 1 2 2 0 X@3@013200@0\r\n");
    restart(base);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Строка 1:"))) << qPrintable(errors[0]);
    // Cleared so the check after the lookup sees only new errors: the bad line is reported at load
    // and not again, and Am still comes from the small base.
    errors.clear();
    chooseChord(9, KindMinor, 9);
    control<QPushButton>(*form, "sButton1")->click();
    EXPECT_EQ(control<QLabel>(*form, "sLabel2")->text(), "Am");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Form1Lookup, MissingDiagramEndsTheLookupWithItsNameAndUnlocksTheControls)
{
    // A chord whose pictures were never drawn: its first variant has a line,
    // whose diagram is painted; its second has neither a line nor a picture.
    QByteArray base = strunova::testing::smallBase();
    // Adds the C#m line, root 1 and kind m, that the comment above describes.
    base.append("1@m@1@X X X X X X@2.1@000000@" + QByteArray(96, '0') + "\r\n");
    restart(base);
    chooseChord(1, KindMinor, 1);
    control<QPushButton>(*form, "sButton1")->click();
    ASSERT_EQ(errors.size(), 1);
    // The single error names the second variant's picture, which can be neither loaded nor
    // painted.
    EXPECT_EQ(errors[0], QStringLiteral("Resource D1DmD1D2D2 not found"));
    EXPECT_EQ(variantPictures(*form)[0], QStringLiteral("D1DmD1D2D1"));
    EXPECT_EQ(control<QLabel>(*form, "sLabel2")->text(), "C#m"); // what was shown before the failure stays
    // Even this failed lookup unlocks find and all eight variant buttons.
    EXPECT_TRUE(control<QPushButton>(*form, "sButton1")->isEnabled());
    for (QToolButton *button : variantButtons(*form))
        EXPECT_TRUE(button->isEnabled());
}

// What a window working beside this one sees: the lookup, its strum and a
// plucked string announce themselves, and a chord can be shown without sound.
TEST_F(Form1Lookup, AnnouncesLookupsStrumsAndPlucksAndShowsAChordSilently)
{
    // Spies are attached before the lookup, so each signal is counted from the first click.
    QSignalSpy lookups(form.get(), &TForm1::lookupStarted);
    QSignalSpy strums(form.get(), &TForm1::strumStarted);
    QSignalSpy plucks(form.get(), &TForm1::stringPlucked);
    chooseChord(9, KindMinor, 9);
    QTest::mouseClick(control<QPushButton>(*form, "sButton1"), Qt::LeftButton);
    EXPECT_EQ(lookups.count(), 1);
    ASSERT_EQ(strums.count(), 1);
    // The strum carries the record, whose tab runs from string 1 to string 6: the reverse of the
    // label's X 0 2 2 1 0.
    EXPECT_EQ(strums.at(0).at(0).value<TChordRecord>().tab, "0 1 2 2 0 X");
    form->setFocus();
    // With the form focused, the digit key 5 plucks string 5, which the signal reports as its
    // argument.
    QTest::keyClick(form.get(), Qt::Key_5);
    ASSERT_EQ(plucks.count(), 1);
    EXPECT_EQ(plucks.at(0).at(0).toInt(), 5);

    // C major from the base, shown as a practice window would: no sound.
    TChordRecord c;
    // Takes variant 1 with root and bass 0 from the base; if several entries match, the last one
    // is kept.
    for (const TChordBase::Entry &entry : base->entries())
        if (entry.record.root == "0" && entry.record.bass == "0" && entry.record.variantNumber == 1)
            c = entry.record;
    ASSERT_FALSE(c.tab.isEmpty());
    midi.words.clear();
    form->showChordRecord(c, QStringLiteral("C"));
    EXPECT_EQ(control<QLabel>(*form, "sLabel2")->text(), "C");
    EXPECT_EQ(control<QLabel>(*form, "Tabulatura")->text(), c.fingering.tablature());
    // showChordRecord shows the chord without sound, so not a single MIDI word may be sent.
    EXPECT_TRUE(midi.words.empty());
    // Across six strings and frets 0 to 15, each cell is visible exactly when the record sounds
    // it.
    for (int string = 1; string <= 6; ++string)
        for (int fret = 0; fret < 16; ++fret)
            EXPECT_EQ(form->grid()->cell(string, fret)->isVisibleTo(form.get()), c.sounds(string, fret))
                << "string " << string << " fret " << fret;
}
