// The practice window over the real main window: the menu command, the
// controls a user and a screen reader meet, playing the print list with the
// board following, the main window's sounds stopping it, and its settings.
#include "window_fixture.h"
#include "window_actions.h"

#include "app/ini_file.h"
#include "fretboard/fret_grid.h"
#include "fretboard/glow_label.h"
#include "sound/midi_player.h"
#include "ui/practice_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QtTest/QTest>

#include <set>

using namespace strunova;
using strunova::testing::WindowTest;
using strunova::testing::control;

namespace {

constexpr int KindMajor = 0;
constexpr int KindMinor = 3;

} // namespace

class PracticeWindowTest : public WindowTest {
protected:
    // Finds a chord and adds it to the print list, as a user does.
    void addChord(int root, int kind, int bass) { strunova::testing::addChordToPrintList(*form, root, kind, bass); }

    PracticeWindow *open()
    {
        QAction *command = control<QAction>(*form, "practice");
        command->trigger();
        return form->findChild<PracticeWindow *>(QStringLiteral("Practice"));
    }

    // Moves the synthesiser's clock and lets the window catch up.
    void at(PracticeWindow *window, qint64 ms)
    {
        midi.timeline = ms;
        window->pump();
    }

    QString text(const char *name) const { return control<QLabel>(*form, name)->text(); }
};

TEST_F(PracticeWindowTest, FileMenuOpensItAfterSongChordsWithAShortcutOfItsOwn)
{
    const QMenu *file = control<QMenu>(*form, "sdf1");
    QStringList names;
    for (const QAction *action : file->actions())
        names << action->objectName();
    EXPECT_EQ(names, (QStringList{"N10", "songChords", "practice", "N2"}));

    const QAction *command = control<QAction>(*form, "practice");
    EXPECT_EQ(command->text(), QStringLiteral("Практика…"));
    ASSERT_FALSE(command->shortcut().isEmpty());
    int sameShortcut = 0;
    for (const QAction *action : form->findChildren<QAction *>())
        sameShortcut += action->shortcut() == command->shortcut();
    EXPECT_EQ(sameShortcut, 1);

    PracticeWindow *window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Практика"));
}

TEST_F(PracticeWindowTest, ControlsCarryTheirNamesRangesAndDefaults)
{
    PracticeWindow *window = open();
    ASSERT_NE(window, nullptr);
    const struct {
        const char *name;
        const char *accessible;
        int minimum, maximum, value;
    } spins[] = {{"tempo", "Темп", 40, 240, 80}, {"beatsPerChord", "Долей на аккорд", 1, 8, 4}};
    for (const auto &c : spins) {
        const QSpinBox *box = control<QSpinBox>(*window, c.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->accessibleName(), QString::fromUtf8(c.accessible));
        EXPECT_EQ(box->minimum(), c.minimum);
        EXPECT_EQ(box->maximum(), c.maximum);
        EXPECT_EQ(box->value(), c.value);
    }
    const QComboBox *pattern = control<QComboBox>(*window, "pattern");
    EXPECT_EQ(pattern->accessibleName(), QStringLiteral("Рисунок"));
    QStringList items;
    for (int i = 0; i < pattern->count(); ++i)
        items << pattern->itemText(i);
    EXPECT_EQ(items, (QStringList{"Вниз", "Вниз-вверх", "Бас-аккорд"}));
    EXPECT_EQ(pattern->currentIndex(), 0);

    const struct {
        const char *name;
        const char *caption;
        bool checked;
    } checks[] = {{"countIn", "Счёт перед началом", true}, {"loop", "По кругу", false}, {"metronome", "Метроном", false}};
    for (const auto &c : checks) {
        const QCheckBox *box = control<QCheckBox>(*window, c.name);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(box->accessibleName(), QString::fromUtf8(c.caption));
        EXPECT_EQ(box->isChecked(), c.checked) << c.name;
        EXPECT_EQ(box->focusPolicy() & Qt::TabFocus, Qt::TabFocus) << c.name;
    }
    EXPECT_EQ(control<QPushButton>(*window, "play")->accessibleName(), QStringLiteral("Играть"));
}

// Space plays: the count-in, then each chord strummed with the list, the
// board and the labels following, and the next chord named.
TEST_F(PracticeWindowTest, PlaysThePrintListWithTheBoardFollowing)
{
    addChord(9, KindMinor, 9);  // Am (X 0 2 2 1 0)
    addChord(0, KindMajor, 0);  // C (X 3 2 0 1 0)
    PracticeWindow *window = open();
    ASSERT_NE(window, nullptr);
    control<QSpinBox>(*window, "tempo")->setValue(120);
    control<QSpinBox>(*window, "beatsPerChord")->setValue(2);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    control<QCheckBox>(*window, "countIn")->setFocus();
    midi.words.clear();
    midi.timeline = 1000;

    QTest::keyClick(control<QCheckBox>(*window, "countIn"), Qt::Key_Space);
    ASSERT_TRUE(window->isPlaying());
    EXPECT_TRUE(control<QCheckBox>(*window, "countIn")->isChecked()) << "Space went to the check box";
    QPushButton *play = control<QPushButton>(*window, "play");
    EXPECT_EQ(play->text(), QStringLiteral("Стоп"));
    EXPECT_EQ(play->accessibleName(), QStringLiteral("Стоп"));
    const QListWidget *list = control<QListWidget>(*window, "practiceList");
    EXPECT_EQ(list->count(), 2);

    // Beat 0 at 1150; a 4-beat count-in of 500 ms, then Am for two beats, C for two.
    const struct {
        qint64 ms;
        int row;
        const char *name;
        const char *tab;
        const char *next;
    } steps[] = {
        {1200, -1, "", "", "Дальше: Am"},
        {3150, 0, "Am", "X 0 2 2 1 0", "Дальше: C"},
        {4149, 0, "Am", "X 0 2 2 1 0", "Дальше: C"},
        {4150, 1, "C", "X 3 2 0 1 0", ""},
    };
    control<QLabel>(*form, "sLabel2")->clear();
    for (const auto &step : steps) {
        at(window, step.ms);
        EXPECT_EQ(list->currentRow(), step.row) << step.ms;
        if (step.row >= 0) {
            EXPECT_EQ(text("sLabel2"), QString::fromUtf8(step.name)) << step.ms;
            EXPECT_EQ(text("Tabulatura"), QString::fromUtf8(step.tab)) << step.ms;
        }
        EXPECT_EQ(control<QLabel>(*window, "nextChord")->text(), QString::fromUtf8(step.next)) << step.ms;
    }
    // C's fingering on the board, in finger colours; nothing left of A minor.
    const QColor red(255, 0, 0), blue(0, 0, 255), green(0, 128, 0), black(0, 0, 0);
    const struct {
        int string, fret;
        QColor colour;
    } cells[] = {{1, 0, black}, {2, 1, red}, {3, 0, black}, {4, 2, blue}, {5, 3, green}};
    int shown = 0;
    for (int string = 1; string <= 6; ++string)
        for (int fret = 0; fret < 16; ++fret)
            shown += !form->grid()->cell(string, fret)->isHidden();
    EXPECT_EQ(shown, 5);
    for (const auto &cell : cells) {
        const GlowLabel *label = form->grid()->cell(cell.string, cell.fret);
        EXPECT_FALSE(label->isHidden()) << cell.string << "/" << cell.fret;
        EXPECT_EQ(label->glowColour(), cell.colour) << cell.string << "/" << cell.fret;
    }

    // Plucking a string now plays C's note on it, as after a lookup of C.
    EXPECT_EQ(form->midiPlayer()->currentNotes[4], quint32(48 << 8 | 0x90));
    EXPECT_EQ(form->midiPlayer()->currentNotes[1], quint32(60 << 8 | 0x90));

    // The words went ahead of time, none to be sent at once.
    EXPECT_TRUE(midi.words.empty());
    std::set<int> chordNotes;
    for (const auto &timed : midi.timed)
        if ((timed.word & 0xFF) == 0x90)
            chordNotes.insert(int(timed.word >> 8 & 0x7F));
    EXPECT_EQ(chordNotes, (std::set<int>{45, 48, 52, 55, 57, 60, 64}));

    // Played to the end: the button reads "Играть" again.
    at(window, 5150);
    EXPECT_FALSE(window->isPlaying());
    EXPECT_EQ(play->text(), QStringLiteral("Играть"));
}

// A lookup, a pluck or closing the window stops practice: what was not
// played is dropped and every note it started is released at once.
TEST_F(PracticeWindowTest, TheMainWindowsSoundsAndClosingStopIt)
{
    addChord(9, KindMinor, 9);
    PracticeWindow *window = open();
    ASSERT_NE(window, nullptr);
    control<QCheckBox>(*window, "loop")->setChecked(true);
    control<QCheckBox>(*window, "countIn")->setChecked(false);

    const std::function<void()> stoppers[] = {
        [&] { control<QPushButton>(*form, "sButton1")->click(); },
        [&] {
            form->activateWindow();
            form->setFocus();
            QTest::keyPress(form.get(), Qt::Key_3);
            QTest::keyRelease(form.get(), Qt::Key_3);
        },
        [&] { window->close(); },
    };
    int which = 0;
    for (const auto &stop : stoppers) {
        window->show();
        midi.timed.clear();
        midi.words.clear();
        midi.timeline = 10000;
        control<QPushButton>(*window, "play")->click();
        ASSERT_TRUE(window->isPlaying()) << which;
        at(window, 10300); // the first strum is sounding
        stop();
        EXPECT_FALSE(window->isPlaying()) << which;
        for (const auto &timed : midi.timed)
            EXPECT_LE(timed.timeMs, 10300) << which;
        std::set<int> released;
        for (quint32 word : midi.words)
            if ((word & 0xFF) == 0x80)
                released.insert(int(word >> 8 & 0x7F));
        for (int note : {45, 52, 57, 60, 64})
            EXPECT_TRUE(released.count(note)) << which << " note " << note;
        ++which;
    }
}

TEST_F(PracticeWindowTest, AnEmptyListSaysWhatToDo)
{
    PracticeWindow *window = open();
    ASSERT_NE(window, nullptr);
    control<QPushButton>(*window, "play")->click();
    EXPECT_FALSE(window->isPlaying());
    EXPECT_TRUE(control<QLabel>(*window, "practiceStatus")->text().contains(QStringLiteral("«+»")));
    EXPECT_TRUE(midi.timed.empty());
}

TEST_F(PracticeWindowTest, SettingsKeepTheirOwnSectionBesideMain)
{
    PracticeWindow *window = open();
    ASSERT_NE(window, nullptr);
    control<QSpinBox>(*window, "tempo")->setValue(132);
    control<QSpinBox>(*window, "beatsPerChord")->setValue(3);
    control<QComboBox>(*window, "pattern")->setCurrentIndex(2);
    control<QCheckBox>(*window, "countIn")->setChecked(false);
    control<QCheckBox>(*window, "metronome")->setChecked(true);
    form->SaveSettings();

    IniFile file;
    ASSERT_EQ(file.load(programFile(QStringLiteral("config.ini"))), IniFile::LoadStatus::Loaded);
    const QList<QByteArray> lines = file.toBytes().split('\n');
    QStringList mainKeys; // the section headers, and the keys of [Main]
    bool inMain = false;
    for (const QByteArray &line : lines) {
        if (line.startsWith('[')) {
            mainKeys << QString::fromUtf8(line.trimmed());
            inMain = line.startsWith("[Main]");
        } else if (line.contains('=') && inMain) {
            mainKeys << QString::fromUtf8(line.left(line.indexOf('=')));
        }
    }
    EXPECT_EQ(mainKeys, (QStringList{"[Main]", "lang", "inst", "play", "turn", "tab", "nastr", "speed", "volume",
                                     "skin", "[Practice]"}));
    EXPECT_EQ(file.value("Practice", "tempo"), "132");
    EXPECT_EQ(file.value("Practice", "pattern"), "2");

    // The next run's window starts from them.
    restart(strunova::testing::smallBase(), file.toBytes());
    PracticeWindow *again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->options(), (PracticeOptions{132, 3, StrumPattern::BassChord, false, false, true}));
}
