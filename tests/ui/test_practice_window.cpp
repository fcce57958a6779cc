// The practice window over the real main window: the menu command, the
// controls a user and a screen reader meet, playing the print list with the
// board following, the main window's sounds stopping it, and its settings.
#include "window_fixture.h"
#include "window_actions.h"

#include "app/ini_file.h"
#include "fretboard/fret_grid.h"
#include "fretboard/glow_label.h"
#include "sound/midi_player.h"
#include "shell/skins.h"
#include "ui/practice_views.h"
#include "ui/practice_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QAccessible>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest/QTest>

#include <algorithm>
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

    // What a screen reader hears as a control's name.
    static QString spoken(QWidget *widget)
    {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(QAccessible::Name) : QString();
    }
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
    } spins[] = {{"tempo", "Темп", 40, 240, 80},
                 {"beatsPerChord", "Долей на аккорд", 1, 8, 4},
                 {"rampStep", "Ускорять на", 1, 20, 5},
                 {"rampEvery", "Ускорять каждые", 1, 8, 1},
                 {"rampTop", "Ускорять до", 40, 240, 160}};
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
    } checks[] = {{"countIn", "Счёт перед началом", true},
                  {"loop", "По кругу", false},
                  {"metronome", "Метроном", false},
                  {"ramp", "Ускорять", false}};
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
        {4150, 1, "C", "X 3 2 0 1 0", "Дальше: Конец"},
    };
    control<QLabel>(*form, "sLabel2")->clear();
    for (const auto &step : steps) {
        at(window, step.ms);
        EXPECT_TRUE(list->selectedItems().isEmpty()) << step.ms << ": the row sounding is marked, not selected";
        for (int row = 0; row < list->count(); ++row)
            EXPECT_EQ(list->item(row)->font().bold(), row == step.row) << step.ms << " row " << row;
        if (step.row >= 0) {
            EXPECT_EQ(text("sLabel2"), QString::fromUtf8(step.name)) << step.ms;
            EXPECT_EQ(text("Tabulatura"), QString::fromUtf8(step.tab)) << step.ms;
        }
        EXPECT_EQ(spoken(control<PracticeChordView>(*window, "nextChord")), QString::fromUtf8(step.next)) << step.ms;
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

// A list made on the ukulele plays the ukulele's notes (its re-entrant high
// G first) and shows its four-string shapes, on the board while the window
// plays the ukulele; once the window is back on the guitar the board, which
// has the guitar's strings, is left dark and the labels name the chord.
TEST_F(PracticeWindowTest, AUkuleleListSoundsAndShowsTheUkulele)
{
    const Instrument *ukulele = nullptr;
    for (const Instrument &instrument : instrumentTable())
        if (instrument.alias == QStringLiteral("ukulele"))
            ukulele = &instrument;
    ASSERT_NE(ukulele, nullptr);
    form->model().setInstrument(*ukulele);
    addChord(0, KindMajor, 0); // C (0 0 0 3): G4 C4 E4 C5
    addChord(9, KindMinor, 9); // Am (2 0 0 0): A4 C4 E4 A4
    ASSERT_EQ(form->model().printList().texts(),
              (QStringList{"C (0 0 0 3) [ukulele]", "Am (2 0 0 0) [ukulele]"}));
    PracticeWindow *window = open();
    ASSERT_NE(window, nullptr);
    const QListWidget *list = control<QListWidget>(*window, "practiceList");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("C  (0 0 0 3)  Укулеле"));
    control<QSpinBox>(*window, "tempo")->setValue(120);
    control<QSpinBox>(*window, "beatsPerChord")->setValue(1);
    control<QCheckBox>(*window, "countIn")->setChecked(false);

    const struct {
        bool windowOnUkulele;
        int cellsLit; // while C sounds
    } cases[] = {{true, 4}, {false, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.windowOnUkulele ? "window on the ukulele" : "window on the guitar");
        form->model().setInstrument(c.windowOnUkulele ? *ukulele : standardGuitar());
        midi.timed.clear();
        midi.words.clear();
        midi.timeline = 1000;
        control<QPushButton>(*window, "play")->click();
        ASSERT_TRUE(window->isPlaying());
        // Beat 0 at 1150, C for one beat of 500 ms, then Am.
        at(window, 1200);
        auto *now = control<PracticeChordView>(*window, "nowChord");
        ASSERT_TRUE(now->chord().has_value());
        EXPECT_EQ(now->chord()->instrument, *ukulele);
        EXPECT_EQ(now->chord()->shape.stringCount(), 4);
        EXPECT_EQ(text("sLabel2"), QStringLiteral("C"));
        EXPECT_EQ(text("Tabulatura"), QStringLiteral("0 0 0 3"));
        int lit = 0;
        for (int string = 1; string <= form->model().instrument().stringCount(); ++string)
            for (int fret = 0; fret < 16; ++fret)
                lit += !form->grid()->cell(string, fret)->isHidden();
        EXPECT_EQ(lit, c.cellsLit);
        if (c.windowOnUkulele) {
            EXPECT_FALSE(form->grid()->cell(1, 3)->isHidden());
            EXPECT_FALSE(form->grid()->cell(4, 0)->isHidden());
        }
        at(window, 2200);
        EXPECT_FALSE(window->isPlaying());

        // The strums, in the order they sound: C, then Am, each from the
        // string a tablature writes first.
        std::vector<strunova::testing::RecordingMidi::Timed> timed = midi.timed;
        std::stable_sort(timed.begin(), timed.end(), [](const auto &a, const auto &b) { return a.timeMs < b.timeMs; });
        std::vector<int> started;
        for (const auto &t : timed)
            if ((t.word & 0xFF) == 0x90 && (t.word >> 16) > 0)
                started.push_back(int(t.word >> 8 & 0x7F));
        EXPECT_EQ(started, (std::vector<int>{67, 60, 64, 72, 69, 60, 64, 69}));
    }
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
    EXPECT_EQ(file.value("Practice", "ramp"), "0");
    EXPECT_EQ(file.value("Practice", "rampTop"), "160");

    // The next run's window starts from them, the ramp's too.
    file.writeBool("Practice", "ramp", true);
    file.writeInteger("Practice", "rampStep", 7);
    file.writeInteger("Practice", "rampEvery", 2);
    file.writeInteger("Practice", "rampTop", 300);
    restart(strunova::testing::smallBase(), file.toBytes());
    PracticeWindow *again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->options(),
              (PracticeOptions{132, 3, StrumPattern::BassChord, false, false, true, true, 7, 2, 240}));
    EXPECT_EQ(control<QSpinBox>(*again, "rampEvery")->suffix(), QStringLiteral(" круга"));
}

// While playing: the chord sounding drawn large and the next beside it, a
// dot lit for the beat heard (the count-in's too), the place in the
// progression and the tempo, all read out as they are shown.
TEST_F(PracticeWindowTest, ShowsTheChordsTheBeatThePlaceAndTheTempoWhilePlaying)
{
    addChord(9, KindMinor, 9); // Am
    addChord(0, KindMajor, 0); // C, two variants in the test base
    addChord(4, KindMajor, 4); // E
    PracticeWindow *window = open();
    ASSERT_NE(window, nullptr);
    control<QSpinBox>(*window, "tempo")->setValue(120);
    control<QSpinBox>(*window, "beatsPerChord")->setValue(2);
    midi.timeline = 1000;
    control<QPushButton>(*window, "play")->click();

    auto *now = control<PracticeChordView>(*window, "nowChord");
    auto *next = control<PracticeChordView>(*window, "nextChord");
    auto *dots = control<PracticeBeatDots>(*window, "beatDots");
    auto *place = control<QProgressBar>(*window, "place");
    // Beat 0 at 1150: four beats of count-in, then each chord for two beats of 500 ms.
    const struct {
        qint64 ms;
        const char *now, *next, *beat, *place;
    } steps[] = {
        {1200, "Сейчас: Счёт", "Дальше: Am", "Доля 1 из 4", "0 из 3"},
        {2700, "Сейчас: Счёт", "Дальше: Am", "Доля 4 из 4", "0 из 3"},
        {3150, "Сейчас: Am", "Дальше: C", "Доля 1 из 2", "1 из 3"},
        {3700, "Сейчас: Am", "Дальше: C", "Доля 2 из 2", "1 из 3"},
        {4150, "Сейчас: C", "Дальше: E", "Доля 1 из 2", "2 из 3"},
    };
    for (const auto &step : steps) {
        at(window, step.ms);
        EXPECT_EQ(spoken(now), QString::fromUtf8(step.now)) << step.ms;
        EXPECT_EQ(spoken(next), QString::fromUtf8(step.next)) << step.ms;
        EXPECT_EQ(spoken(dots), QString::fromUtf8(step.beat)) << step.ms;
        EXPECT_EQ(spoken(place), QString::fromUtf8(step.place)) << step.ms;
        EXPECT_EQ(place->text(), QString::fromUtf8(step.place)) << step.ms;
        EXPECT_EQ(spoken(control<QLabel>(*window, "tempoNow")), QStringLiteral("Темп: 120")) << step.ms;
    }
    ASSERT_TRUE(now->chord().has_value());
    EXPECT_EQ(now->chord()->shownTab, QStringLiteral("X 3 2 0 1 0"));
    EXPECT_EQ(now->chord()->diagramRecord().fingers, QStringLiteral("010230"));

    // The main window took C as a lookup would, without one: its variant
    // buttons are C's, and one pressed now shows a fingering of C.
    EXPECT_EQ(form->model().selection().root, QStringLiteral("0"));
    const auto buttons = strunova::testing::variantButtons(*form);
    EXPECT_TRUE(buttons[1]->isVisibleTo(form.get()));
    EXPECT_FALSE(buttons[2]->isVisibleTo(form.get()));
    EXPECT_TRUE(buttons[0]->accessibleDescription().startsWith(QStringLiteral("C, вариант 1 из 2"))) 
        << buttons[0]->accessibleDescription().toStdString();
    buttons[1]->click();
    EXPECT_FALSE(window->isPlaying());
    EXPECT_EQ(text("sLabel2"), QStringLiteral("C"));
    EXPECT_EQ(text("Tabulatura"), QStringLiteral("X 3 5 5 5 3"));
}

// Stopping leaves nothing of what played on screen; Escape stops and closes.
TEST_F(PracticeWindowTest, StopClearsTheStatusAndEscapeClosesTheWindow)
{
    addChord(9, KindMinor, 9);
    PracticeWindow *window = open();
    ASSERT_NE(window, nullptr);
    midi.timeline = 0;
    QPushButton *play = control<QPushButton>(*window, "play");
    QLabel *status = control<QLabel>(*window, "practiceStatus");
    play->click();
    at(window, 3500);
    EXPECT_FALSE(status->text().isEmpty());
    EXPECT_EQ(spoken(control<PracticeChordView>(*window, "nowChord")), QStringLiteral("Сейчас: Am"));
    play->click();
    EXPECT_FALSE(window->isPlaying());
    EXPECT_TRUE(status->text().isEmpty());
    EXPECT_EQ(spoken(control<PracticeChordView>(*window, "nowChord")), QStringLiteral("Начало: Am"));
    EXPECT_EQ(spoken(control<PracticeBeatDots>(*window, "beatDots")), QStringLiteral("Доли: 4"));
    EXPECT_EQ(spoken(control<QProgressBar>(*window, "place")), QStringLiteral("0 из 1"));

    play->click();
    ASSERT_TRUE(window->isPlaying());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(control<QSpinBox>(*window, "tempo"), Qt::Key_Escape);
    EXPECT_FALSE(window->isPlaying());
    EXPECT_FALSE(window->isVisible());
}

// The list follows the print list while the window is open; the rows still
// there keep their check marks.
TEST_F(PracticeWindowTest, TheListFollowsThePrintListWhileOpen)
{
    PracticeWindow *window = open();
    ASSERT_NE(window, nullptr);
    const QListWidget *list = control<QListWidget>(*window, "practiceList");
    EXPECT_EQ(list->count(), 0);
    addChord(9, KindMinor, 9);
    ASSERT_EQ(list->count(), 1);
    list->item(0)->setCheckState(Qt::Checked);
    addChord(0, KindMajor, 0);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("C  (X 3 2 0 1 0)"));
    EXPECT_EQ(window->checkedRows(), std::vector<int>{0});
    control<QPushButton>(*form, "sButton4")->click(); // "-" removes C, the last added
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Am  (X 0 2 2 1 0)"));
    EXPECT_EQ(window->checkedRows(), std::vector<int>{0});
}

// The rows checked are the part played, round and round; the others never sound.
TEST_F(PracticeWindowTest, CheckedRowsArePlayedInALoop)
{
    addChord(9, KindMinor, 9); // Am
    addChord(0, KindMajor, 0); // C: the only one with C3 (48)
    addChord(4, KindMajor, 4); // E
    PracticeWindow *window = open();
    ASSERT_NE(window, nullptr);
    QListWidget *list = control<QListWidget>(*window, "practiceList");
    list->item(0)->setCheckState(Qt::Checked);
    list->item(2)->setCheckState(Qt::Checked);
    control<QSpinBox>(*window, "tempo")->setValue(120);
    control<QSpinBox>(*window, "beatsPerChord")->setValue(1);
    control<QCheckBox>(*window, "countIn")->setChecked(false);
    control<QCheckBox>(*window, "loop")->setChecked(true);
    EXPECT_EQ(spoken(control<PracticeChordView>(*window, "nextChord")), QStringLiteral("Дальше: E"));
    midi.timed.clear();
    midi.timeline = 0;
    control<QPushButton>(*window, "play")->click();
    EXPECT_FALSE(list->item(1)->flags() & Qt::ItemIsUserCheckable) << "the part stays as started";
    const struct {
        qint64 ms;
        int row;
        const char *place;
    } steps[] = {{150, 0, "1 из 2"}, {650, 2, "2 из 2"}, {1150, 0, "1 из 2"}, {2650, 2, "2 из 2"}};
    for (const auto &step : steps) {
        at(window, step.ms);
        for (int row = 0; row < list->count(); ++row)
            EXPECT_EQ(list->item(row)->font().bold(), row == step.row) << step.ms << " row " << row;
        EXPECT_EQ(spoken(control<QProgressBar>(*window, "place")), QString::fromUtf8(step.place)) << step.ms;
    }
    int onsOfC = 0, ons = 0;
    for (const auto &timed : midi.timed) {
        if ((timed.word & 0xFF) != 0x90)
            continue;
        ++ons;
        onsOfC += int(timed.word >> 8 & 0x7F) == 48;
    }
    EXPECT_GT(ons, 20);
    EXPECT_EQ(onsOfC, 0);
    control<QPushButton>(*window, "play")->click();
    EXPECT_TRUE(list->item(1)->flags() & Qt::ItemIsUserCheckable);
}

// "Темп" stays live: a change while playing spaces the beats from the next
// one not yet sent, with no gap and no beat twice; the ramp climbs by rounds.
TEST_F(PracticeWindowTest, TempoChangesWhilePlayingAndRamps)
{
    addChord(9, KindMinor, 9); // Am, the only chord with A2 (45)
    PracticeWindow *window = open();
    ASSERT_NE(window, nullptr);
    QSpinBox *tempo = control<QSpinBox>(*window, "tempo");
    tempo->setValue(120);
    control<QSpinBox>(*window, "beatsPerChord")->setValue(1);
    control<QCheckBox>(*window, "countIn")->setChecked(false);
    control<QCheckBox>(*window, "loop")->setChecked(true);
    midi.timed.clear();
    midi.timeline = 0;
    control<QPushButton>(*window, "play")->click();
    EXPECT_TRUE(tempo->isEnabled());
    EXPECT_FALSE(control<QSpinBox>(*window, "beatsPerChord")->isEnabled());
    for (qint64 ms = 0; ms < 1700; ms += 20)
        at(window, ms);
    tempo->setValue(60);
    for (qint64 ms = 1700; ms < 5000; ms += 20)
        at(window, ms);
    std::vector<qint64> strums;
    for (const auto &timed : midi.timed)
        if ((timed.word & 0xFFFF) == (0x90 | 45 << 8))
            strums.push_back(timed.timeMs);
    EXPECT_EQ(strums, (std::vector<qint64>{150, 650, 1150, 1650, 2150, 3150, 4150, 5150}));
    EXPECT_EQ(spoken(control<QLabel>(*window, "tempoNow")), QStringLiteral("Темп: 60"));

    // The ramp from 60: a round is one beat here, so 20 more every second
    // round, up to 100 and no further.
    control<QCheckBox>(*window, "ramp")->setChecked(true);
    control<QSpinBox>(*window, "rampStep")->setValue(20);
    control<QSpinBox>(*window, "rampEvery")->setValue(2);
    control<QSpinBox>(*window, "rampTop")->setValue(100);
    std::set<int> heard;
    for (qint64 ms = 5000; ms < 20000; ms += 20) {
        at(window, ms);
        heard.insert(control<QLabel>(*window, "tempoNow")->text().section(u' ', 0, 0).toInt());
    }
    EXPECT_EQ(heard, (std::set<int>{60, 80, 100}));
}

// The window wears the main window's skin, its own painted parts included.
TEST_F(PracticeWindowTest, WearsTheSkinOfTheMainWindow)
{
    strunova::testing::ProgramFolder folder = strunova::testing::shippedProgramFolder();
    folder.skins = true;
    startWindows(folder);
    addChord(9, KindMinor, 9);
    const struct {
        const char *skin;
        QColor background, chordInk;
    } skins[] = {{"Winter", QColor(0xe9, 0xef, 0xf6), QColor(0x17, 0x40, 0x6d)},
                 {"Night", QColor(0x1d, 0x22, 0x2b), QColor(0xff, 0xd0, 0x8a)}};
    PracticeWindow *window = open();
    ASSERT_NE(window, nullptr);
    for (const auto &c : skins) {
        ASSERT_TRUE(strunova::applySkin(programDir(), QString::fromLatin1(c.skin))) << c.skin;
        const QImage picture = window->grab().toImage();
        EXPECT_EQ(picture.pixelColor(2, 2), c.background) << c.skin;
        EXPECT_EQ(control<PracticeChordView>(*window, "nowChord")->palette().color(QPalette::WindowText), c.chordInk)
            << c.skin;
    }
    qApp->setStyleSheet(QString());
}

// Every control is named for a screen reader, and the window lays itself
// out at any size: nothing outside it, the diagrams taking the room.
TEST_F(PracticeWindowTest, EveryControlIsNamedAndTheLayoutFollowsTheSize)
{
    addChord(9, KindMinor, 9);
    addChord(0, KindMajor, 0);
    PracticeWindow *window = open();
    ASSERT_NE(window, nullptr);
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        const bool control = widget->focusPolicy() != Qt::NoFocus || qobject_cast<QProgressBar *>(widget)
                             || qobject_cast<PracticeChordView *>(widget) || qobject_cast<PracticeBeatDots *>(widget);
        if (control && widget->isVisibleTo(window) && !widget->objectName().startsWith(QLatin1String("qt_"))) {
            EXPECT_FALSE(spoken(widget).isEmpty()) << widget->metaObject()->className() << " "
                                                   << widget->objectName().toStdString();
        }
    }

    int previousArea = 0;
    for (const QSize size : {window->minimumSizeHint(), QSize(780, 560), QSize(1280, 900)}) {
        window->resize(size);
        window->layout()->activate();
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (widget->parentWidget() != window || !widget->isVisibleTo(window))
                continue;
            EXPECT_TRUE(window->rect().contains(widget->geometry()))
                << widget->objectName().toStdString() << " at " << size.width() << "x" << size.height();
        }
        const QSize now = control<PracticeChordView>(*window, "nowChord")->size();
        const QSize next = control<PracticeChordView>(*window, "nextChord")->size();
        EXPECT_GE(now.width() * now.height(), next.width() * next.height()) << size.width();
        EXPECT_GT(now.width() * now.height(), previousArea) << size.width();
        previousArea = now.width() * now.height();
    }
}
