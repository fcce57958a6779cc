// The main window's shell under the offscreen platform: settings in and
// out, skins, the menu's shortcuts, the key routes of the controls, the
// view toggles, the hints, the tablature key and the About window.
#include "shell_fixture.h"

#include "shell/skins.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace strunova::shelltest {
namespace {

using strunova::testing::control;
using strunova::testing::variantButtons;

// What quitting writes when no config.ini was given: a [Main] section with the nine keys in write
// order and their default values.
const QByteArray DefaultFile =
    "[Main]\nlang=0\ninst=24\nplay=0\nturn=1\ntab=1\nnastr=1\nspeed=200\nvolume=-127\nskin=Winter\n";

TEST_F(ShellTest, NoConfigStartsWithDefaultsAndQuittingWritesTheNineKeys)
{
    start();
    // Each control mirrors one key: sComboBox2 lang, sComboBox7 inst, the radio buttons play,
    // sGroupBox4 tab, sGroupBox2 nastr, sTrackBar2 speed and sTrackBar1 volume.
    EXPECT_EQ(control<QComboBox>(*form, "sComboBox2")->currentIndex(), 0);
    // The pointers are checked first so that a missing control fails here instead of crashing
    // below.
    ASSERT_TRUE(control<QComboBox>(*form, "sComboBox7") && control<QRadioButton>(*form, "sRadioButton1") && control<QRadioButton>(*form, "sRadioButton2") && control<QSlider>(*form, "sTrackBar1") && control<QSlider>(*form, "sTrackBar2"));
    EXPECT_EQ(control<QComboBox>(*form, "sComboBox7")->currentIndex(), 24);
    // Play off shows as sRadioButton1 checked; sRadioButton2 stands for play on.
    EXPECT_TRUE(control<QRadioButton>(*form, "sRadioButton1")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(*form, "sRadioButton2")->isChecked());
    // isHidden is used since the main window is not shown in this test, and isVisible would be
    // false for every child.
    EXPECT_FALSE(control<QGroupBox>(*form, "sGroupBox4")->isHidden());
    EXPECT_FALSE(control<QGroupBox>(*form, "sGroupBox2")->isHidden());
    EXPECT_EQ(control<QSlider>(*form, "sTrackBar2")->value(), 200);
    EXPECT_EQ(control<QSlider>(*form, "sTrackBar1")->value(), -127);
    EXPECT_EQ(control<QComboBox>(*form, "sComboBoxEx1")->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>(*form, "sComboBox1")->currentIndex(), 0);
    EXPECT_FALSE(qApp->styleSheet().isEmpty()) << "Winter is applied";
    quit();
    EXPECT_EQ(writtenConfig(), DefaultFile);
    // errors holds what the windows reported instead of showing it, so an empty list means
    // start-up and quitting reported nothing.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

struct ConfigCase {
    const char *what;
    QByteArray config;
    int lang, inst;
    bool play, tab, nastr;
    int speed, volume;
    QByteArray writtenBack; // the file after quitting without touching anything
};

TEST_F(ShellTest, ConfigContentsGiveControlsAndAreWrittenBack)
{
    // Worked case two: lang=7 and inst=200 lie outside their lists, so both select index -1 and
    // are written back as -1. speed=5000 clamps to the bar's 1000 and volume=5 to 0. Keys found in
    // the file are rewritten in place, and the missing ones follow in write order.
    const ConfigCase cases[] = {
        {"every key", "[Main]\nlang=2\ninst=73\nplay=1\nturn=1\ntab=0\nnastr=0\nspeed=350\nvolume=-40\nskin=Night\n",
         2, 73, true, false, false, 350, -40,
         "[Main]\nlang=2\ninst=73\nplay=1\nturn=1\ntab=0\nnastr=0\nspeed=350\nvolume=-40\nskin=Night\n"},
        {"bars clamp, lists outside their range select nothing",
         "[Main]\nlang=7\ninst=200\nspeed=5000\nvolume=5\n", -1, -1, false, true, true, 1000, 0,
         "[Main]\nlang=-1\ninst=-1\nspeed=1000\nvolume=0\nplay=0\nturn=1\ntab=1\nnastr=1\nskin=Winter\n"},
        {"volume below the bar", "[Main]\nvolume=-300\n", 0, 24, false, true, true, 200, -127,
         "[Main]\nvolume=-127\nlang=0\ninst=24\nplay=0\nturn=1\ntab=1\nnastr=1\nspeed=200\nskin=Winter\n"},
        {"hexadecimal and garbage", "[MAIN]\nINST=0x1A\nspeed=fast\nplay=$1\n", 0, 26, true, true, true, 200, -127,
         "[MAIN]\nINST=26\nspeed=200\nplay=1\nlang=0\nturn=1\ntab=1\nnastr=1\nvolume=-127\nskin=Winter\n"},
        {"other sections and comments stay", "; mine\n[Other]\nx=1\n\n[Main]\nspeed=300\n",
         0, 24, false, true, true, 300, -127,
         "; mine\n[Other]\nx=1\n\n[Main]\nspeed=300\nlang=0\ninst=24\nplay=0\nturn=1\ntab=1\nnastr=1\n"
         "volume=-127\nskin=Winter\n"},
        {"binary garbage does not stop start-up", QByteArray("\x00\x01\xff\xfe\n[Main\nspeed\n=\n", 19),
         0, 24, false, true, true, 200, -127,
         QByteArray("\x00\x01\xff\xfe\n[Main\nspeed\n=\n", 19)
             + "lang=0\ninst=24\nplay=0\nturn=1\ntab=1\nnastr=1\nspeed=200\nvolume=-127\nskin=Winter\n"},
    };
    // Each start quits the previous case's windows and starts over a new program folder, so no
    // case sees another's written file. The binary case gives its length, 19, because it starts
    // with a NUL byte.
    for (const ConfigCase &c : cases) {
        SCOPED_TRACE(c.what);
        start(c.config);
        // In the hexadecimal case, INST=0x1A selects 26 and is written back as INST=26 with the
        // name's spelling kept; speed=fast gives 200 and is written in place as speed=200.
        EXPECT_EQ(control<QComboBox>(*form, "sComboBox2")->currentIndex(), c.lang);
        EXPECT_EQ(control<QComboBox>(*form, "sComboBox7")->currentIndex(), c.inst);
        EXPECT_EQ(control<QRadioButton>(*form, "sRadioButton2")->isChecked(), c.play);
        EXPECT_EQ(control<QRadioButton>(*form, "sRadioButton1")->isChecked(), !c.play);
        EXPECT_EQ(!control<QGroupBox>(*form, "sGroupBox4")->isHidden(), c.tab);
        EXPECT_EQ(!control<QGroupBox>(*form, "sGroupBox2")->isHidden(), c.nastr);
        EXPECT_EQ(control<QSlider>(*form, "sTrackBar2")->value(), c.speed);
        EXPECT_EQ(control<QSlider>(*form, "sTrackBar1")->value(), c.volume);
        quit();
        // The exact bytes check both the values and where each key lands.
        EXPECT_EQ(writtenConfig(), c.writtenBack);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(ShellTest, TurnIsWrittenBackAsTheBoardStands)
{
    // Start-up flips once into the stored orientation; quitting without a
    // flip writes the same value, one flip writes the other.
    start("[Main]\nturn=0\n");
    quit();
    EXPECT_TRUE(writtenConfig().contains("\nturn=0\n"));
    start("[Main]\nturn=0\n");
    // sSpeedButton14 flips the board once, so the value written switches from 0 to 1.
    ASSERT_TRUE(control<QToolButton>(*form, "sSpeedButton14"));
    control<QToolButton>(*form, "sSpeedButton14")->click();
    quit();
    EXPECT_TRUE(writtenConfig().contains("\nturn=1\n"));
}

// Only a name that is a single existing folder under Skins applies a style sheet; '..', absolute
// paths and names with a slash apply none. Every name is still written back as it was read.
TEST_F(ShellTest, SkinNamesAreOnlyEverOneFolderName)
{
    struct Case {
        const char *skin;
        bool applied;
    } const cases[] = {{"Winter", true}, {"Night", true},  {"NoSuchSkin", false}, {"../Skins/Winter", false},
                       {"..", false},    {"/etc", false},  {"Winter/..", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.skin);
        start("[Main]\nskin=" + QByteArray(c.skin) + "\n");
        EXPECT_EQ(!qApp->styleSheet().isEmpty(), c.applied);
        if (c.applied) { // pictures are found wherever the program was started from
            // The style sheet must hold the absolute path of the skin's folder under this test's
            // program folder.
            EXPECT_TRUE(qApp->styleSheet().contains(programFile(QStringLiteral("Skins/%1/").arg(QLatin1String(c.skin)))));
        }
        quit();
        EXPECT_TRUE(writtenConfig().startsWith("[Main]\nskin=" + QByteArray(c.skin) + "\n"));
    }
}

// Removing the program folder makes writing config.ini fail during quit; quit still returns, and
// exactly one error names the file's path.
TEST_F(ShellTest, AFolderThatCannotBeWrittenGivesOneMessageAndShutdownGoesOn)
{
    start("[Main]\nspeed=300\n");
    // Take the folder away under the running program.
    QDir(programDir()).removeRecursively();
    quit();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(programFile(QStringLiteral("config.ini")))) << errors.front().toStdString();
}

TEST_F(ShellTest, AFolderTheUserMayNotWriteKeepsTheSettingsInTheUsersFolder)
{
    // The windows are stopped first because this test builds its own folder, with
    // readOnlyForSettings set, instead of calling start.
    quit();
    strunova::testing::ProgramFolder folder = strunova::testing::shippedProgramFolder();
    folder.configIni = "[Main]\nspeed=640\nplay=1\n";
    folder.readOnlyForSettings = true;
    startWindows(folder);
    // The shipped file gives the first values.
    ASSERT_TRUE(control<QSlider>(*form, "sTrackBar2") && control<QRadioButton>(*form, "sRadioButton2"));
    EXPECT_EQ(control<QSlider>(*form, "sTrackBar2")->value(), 640);
    EXPECT_TRUE(control<QRadioButton>(*form, "sRadioButton2")->isChecked());
    // Worked: speed=640 and play=1 come from the shipped file and speed is moved to 300. The
    // user's file keeps the shipped lines in order with speed=300 in place, then the seven missing
    // keys.
    control<QSlider>(*form, "sTrackBar2")->setValue(300);
    quit();

    EXPECT_EQ(writtenConfig(), "[Main]\nspeed=640\nplay=1\n") << "the program folder's file is left alone";
    QFile user(userSettingsFile());
    ASSERT_TRUE(user.open(QIODevice::ReadOnly)) << userSettingsFile().toStdString();
    EXPECT_EQ(user.readAll(), "[Main]\nspeed=300\nplay=1\nlang=0\ninst=24\nturn=1\ntab=1\nnastr=1\nvolume=-127\nskin=Winter\n");
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// --- keys ---

struct KeyCase {
    const char *control;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *pressed; // the button the key presses, or nullptr
};

// For each case a key goes straight to the named control, and all five buttons are watched: only
// the button named in pressed may see one click, and every other button none.
TEST_F(ShellTest, KeyRoutesOfTheControls)
{
    start();
    const auto keypad = Qt::KeypadModifier;
    // Worked: keypad plus on sButton1 clicks sButton3, but Shift with the main keyboard's plus
    // clicks nothing, since only the keypad modifier marks the keypad key. In sComboBox2 and
    // sEdit1, keypad plus clicks nothing.
    const KeyCase cases[] = {
        {"sComboBoxEx1", Qt::Key_Return, {}, "sButton1"},
        {"Dopolnenye", Qt::Key_Return, {}, "sButton1"},
        {"Dopolnenye", Qt::Key_Enter, keypad, "sButton1"},
        {"sComboBox1", Qt::Key_Return, {}, "sButton1"},
        {"sComboBox2", Qt::Key_Return, {}, "sButton1"},
        {"sComboBox2", Qt::Key_Plus, keypad, nullptr},
        {"sButton1", Qt::Key_Return, {}, "sButton1"},
        {"sButton1", Qt::Key_Plus, keypad, "sButton3"},
        {"sButton1", Qt::Key_Minus, keypad, "sButton4"},
        {"sButton1", Qt::Key_Delete, {}, "sButton4"},
        {"sButton1", Qt::Key_Plus, Qt::ShiftModifier | keypad, "sButton3"}, // shift states do not matter
        {"sButton1", Qt::Key_Plus, Qt::ShiftModifier, nullptr},             // the main keyboard's plus
        {"sButton1", Qt::Key_Minus, {}, nullptr},
        {"sEdit1", Qt::Key_Return, {}, "sButtonTAB"},
        {"sEdit1", Qt::Key_Plus, keypad, nullptr},
        {"sButtonTAB", Qt::Key_Return, {}, "sButtonTAB"},
        {"sButtonTAB", Qt::Key_Plus, keypad, "sButton3"},
        {"sButtonTAB", Qt::Key_Minus, keypad, "sButton4"},
        {"sButtonTAB", Qt::Key_Delete, {}, "sButton4"},
        // The print buttons' ordinary handling: Enter clicks them as Space does.
        {"sButton2", Qt::Key_Return, {}, "sButton2"},
        {"sButton2", Qt::Key_Space, {}, "sButton2"},
        {"sButton3", Qt::Key_Return, {}, "sButton3"},
        {"sButton3", Qt::Key_Enter, keypad, "sButton3"},
        {"sButton4", Qt::Key_Return, {}, "sButton4"},
    };
    const char *buttons[] = {"sButton1", "sButton2", "sButton3", "sButton4", "sButtonTAB"};
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(std::string(c.control) + " key " + std::to_string(c.key));
        QWidget *focused = control<QWidget>(*form, QLatin1String(c.control));
        // New spies are made for each case, so counts start at zero and no click from an earlier
        // case is counted.
        std::map<std::string, std::unique_ptr<QSignalSpy>> spies;
        for (const char *name : buttons)
            spies[name] = std::make_unique<QSignalSpy>(control<QPushButton>(*form, QLatin1String(name)),
                                                       &QPushButton::clicked);
        // keyClick sends the key to the widget itself, so no focus or active window is needed.
        QTest::keyClick(focused, c.key, c.modifiers);
        for (const char *name : buttons)
            EXPECT_EQ(spies[name]->count(), c.pressed && std::string(c.pressed) == name ? 1 : 0) << name;
    }
}

// Index 9 in both lists selects A; Return in Dopolnenye shows its fingering and leaves the list's
// item count as it was.
TEST_F(ShellTest, EnterInTheKindListFindsTheChordAndInsertsNothing)
{
    start();
    // An editable QComboBox adds its text as an item on Return by default; an unchanged count
    // shows nothing was inserted.
    const int items = control<QComboBox>(*form, "Dopolnenye")->count();
    control<QComboBox>(*form, "sComboBoxEx1")->setCurrentIndex(9); // A
    control<QComboBox>(*form, "sComboBox1")->setCurrentIndex(9);
    control<QComboBox>(*form, "Dopolnenye")->setCurrentIndex(0);
    QTest::keyClick(control<QComboBox>(*form, "Dopolnenye"), Qt::Key_Return);
    EXPECT_EQ(control<QComboBox>(*form, "Dopolnenye")->count(), items);
    EXPECT_EQ(control<QLabel>(*form, "Tabulatura")->text(), QStringLiteral("X 0 2 2 2 0"));
}

// Menu shortcuts fire only in the active window, so the main window is shown and activated before
// any key.
TEST_F(ShellTest, ShortcutsWorkWhateverControlHasTheFocus)
{
    start();
    showActive();
    QSignalSpy print(form->findChild<QPushButton *>(QStringLiteral("sButton2")), &QPushButton::clicked);
    const char *focusNames[] = {"sEdit1", "Dopolnenye", "sButton1", "sComboBox2", "sListBox1", "sButtonTAB"};
    // round counts the Ctrl+P presses so far; each press must click sButton2 once more.
    int round = 0;
    for (const char *name : focusNames) {
        SCOPED_TRACE(name);
        QWidget *focusTarget = control<QWidget>(*form, QLatin1String(name));
        focusTarget->setFocus();
        QWidget *focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);

        // Ctrl+T is pressed twice, so the tablature box ends as it began for the next focus name.
        const bool tabShown = !control<QGroupBox>(*form, "sGroupBox4")->isHidden();
        QTest::keyClick(focused, Qt::Key_T, Qt::ControlModifier);
        EXPECT_EQ(!control<QGroupBox>(*form, "sGroupBox4")->isHidden(), !tabShown);
        // The second press goes to whatever has the focus now, or to the main window if the first
        // toggle left no focus widget.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_T,
                        Qt::ControlModifier);
        EXPECT_EQ(!control<QGroupBox>(*form, "sGroupBox4")->isHidden(), tabShown);

        const bool settingsShown = !control<QGroupBox>(*form, "sGroupBox2")->isHidden();
        // The focus is set again before each shortcut because a toggle can move it.
        focusTarget->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(!control<QGroupBox>(*form, "sGroupBox2")->isHidden(), !settingsShown);

        focusTarget->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(print.count(), ++round);

        // The About window takes the activation when shown, so it is hidden and the main window is
        // reactivated before the next round.
        about->hide();
        focusTarget->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_TRUE(about->isVisible());
        about->hide();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
}

// Hiding and showing the tablature box puts it back at its old geometry with the typed text, and
// hiding it moves no other box.
TEST_F(ShellTest, ViewTogglesKeepTheTypedTablatureAndThePlaces)
{
    start();
    showActive();
    control<QLineEdit>(*form, "sEdit1")->setFocus();
    control<QLineEdit>(*form, "sEdit1")->setText(QStringLiteral("3 2 0 0 0 3"));
    const QRect place = control<QGroupBox>(*form, "sGroupBox4")->geometry();
    const QRect settingsPlace = control<QGroupBox>(*form, "sGroupBox2")->geometry();
    QTest::keyClick(control<QLineEdit>(*form, "sEdit1"), Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(control<QGroupBox>(*form, "sGroupBox4")->isHidden());
    EXPECT_EQ(control<QGroupBox>(*form, "sGroupBox2")->geometry(), settingsPlace) << "no other control moves";
    // N9 is the tablature item and N8 the settings item of the menu.
    control<QAction>(*form, "N9")->trigger();
    EXPECT_FALSE(control<QGroupBox>(*form, "sGroupBox4")->isHidden());
    EXPECT_EQ(control<QGroupBox>(*form, "sGroupBox4")->geometry(), place);
    EXPECT_EQ(control<QLineEdit>(*form, "sEdit1")->text(), QStringLiteral("3 2 0 0 0 3"));

    // The state of both boxes is what quitting writes.
    control<QAction>(*form, "N8")->trigger();
    form->hide(); // a hidden window still writes what its boxes would show
    quit();
    // tab and nastr are adjacent in write order, so one contains covers both: tablature shown,
    // settings hidden.
    EXPECT_TRUE(writtenConfig().contains("\ntab=1\nnastr=0\n"));
}

// After a chord is shown, N7 clears the selection and fills all eight variant buttons with the
// pictures HINT1 to HINT8. Clicking one changes neither its picture nor the chord name.
TEST_F(ShellTest, HintsShowTheEightHelpPicturesAndFindNothing)
{
    start();
    control<QComboBox>(*form, "sComboBoxEx1")->setCurrentIndex(9);
    control<QComboBox>(*form, "sComboBox1")->setCurrentIndex(9);
    control<QPushButton>(*form, "sButton1")->click(); // A major: fewer than eight variants
    const QString name = control<QLabel>(*form, "sLabel2")->text();
    ASSERT_FALSE(name.isEmpty());
    control<QAction>(*form, "N7")->trigger();
    EXPECT_TRUE(form->model().selection().root.isEmpty() && form->model().selection().kind.isEmpty() && form->model().selection().bass.isEmpty());
    for (int k = 1; k <= 8; ++k) {
        // Buttons are counted from zero and pictures from one, so picture HINTk sits on button
        // k-1.
        QToolButton *button = variantButtons(*form).at(static_cast<size_t>(k - 1));
        EXPECT_FALSE(button->isHidden()) << k;
        EXPECT_EQ(button->property("pictureName").toString(), QStringLiteral("HINT%1").arg(k));
    }
    variantButtons(*form)[2]->click();
    EXPECT_EQ(control<QLabel>(*form, "sLabel2")->text(), name) << "the chord name stays";
    EXPECT_EQ(variantButtons(*form)[2]->property("pictureName").toString(), QStringLiteral("HINT3"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Return in sEdit1 parses the text into the model's tablature key, which is empty when parsing
// fails.
TEST_F(ShellTest, TablatureKeyFromTheTypedText)
{
    start();
    // The typed text is read as it stands: one blank between tokens, "X" in
    // capitals; a seventh token and what follows the sixth's blank are left
    // out. Anything else is no tablature ("" below) and finds nothing.
    struct Case {
        const char *typed;
        const char *key; // the key as players write it
    } const cases[] = {
        {"X 0 2 2 2 0", "X 0 2 2 2 0"},   {"X  0 2 2 2 0", ""}, {"0 2 2", ""},
        {"X 0 2 2 2 0 5", "X 0 2 2 2 0"}, {"", ""},             {" X 0 2 2 2 0", ""},
        {"X 0 2 2 2 0 ", "X 0 2 2 2 0"},  {"x 0 2 2 2 0", ""},  {"X 0 2 2 2 00", ""},
    };
    // Worked: 'X 0 2 2 2 0 5' drops the seventh token and still finds the chord. 'X  0 2 2 2 0'
    // with two blanks and 'x 0 2 2 2 0' in lower case give no key.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        control<QLineEdit>(*form, "sEdit1")->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(control<QLineEdit>(*form, "sEdit1"), Qt::Key_Return);
        const std::optional<strunova::Fingering> &key = form->model().tabKey();
        EXPECT_EQ(key ? key->tablature() : QString(), QString::fromUtf8(c.key));
        // Only 'X 0 2 2 2 0' is the A shape seen in the kind-list test, so every other case
        // expects a blank Tabulatura and the no-such-tab text in sLabel2.
        const bool found = QByteArray(c.key) == "X 0 2 2 2 0";
        EXPECT_EQ(control<QLabel>(*form, "Tabulatura")->text(), found ? QStringLiteral("X 0 2 2 2 0") : QStringLiteral(" "));
        if (!found) {
            EXPECT_EQ(control<QLabel>(*form, "sLabel2")->text(), QStringLiteral("Такого таба нет!"));
        }
    }
}

// The default shape has 11 characters; 17 fits six two-digit frets with five blanks between them,
// 6*2 + 5 = 17.
TEST_F(ShellTest, TablatureFieldHoldsSeventeenCharacters)
{
    start();
    EXPECT_EQ(control<QLineEdit>(*form, "sEdit1")->text(), QStringLiteral("X 0 2 2 2 0"));
    EXPECT_EQ(control<QLineEdit>(*form, "sEdit1")->maxLength(), 17);
    // The box's place and size are fixed in pixels.
    EXPECT_EQ(control<QGroupBox>(*form, "sGroupBox4")->geometry(), QRect(5, 192, 317, 65));
}

// --- the About window ---

TEST_F(ShellTest, AboutWindowKeepsTheFrontWhileOpen)
{
    // N5 opens the About window, and closing is false while it is open.
    start();
    showActive();
    control<QAction>(*form, "N5")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(about.get()));
    EXPECT_FALSE(about->closing);
    EXPECT_TRUE(about->hasBanner());

    // Clicking the main window gives the activation back to the About window.
    form->activateWindow();
    // qWaitFor polls, since the About window takes the activation back only after the main window
    // has got it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == about.get(); }));

    // Closed, it hides, stays in existence and lets the main window work.
    about->close();
    EXPECT_TRUE(about->closing);
    EXPECT_TRUE(about->isHidden());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (int i = 0; i < 3; ++i) // let a deferred bring-to-front run, if one were pending
        QCoreApplication::processEvents();
    // After the pending events run, the main window must still be active, so a closed About window
    // does not pull itself forward.
    EXPECT_EQ(QApplication::activeWindow(), form.get());

    // Shown again, it is back in front.
    control<QAction>(*form, "N5")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(about.get()));
    EXPECT_FALSE(about->closing);

    // Escape closes it as the close button does.
    QTest::keyClick(about.get(), Qt::Key_Escape);
    EXPECT_TRUE(about->closing);
    EXPECT_TRUE(about->isHidden());
}

// Fixed title, size, texts and pixel geometry of the About window's parts.
TEST_F(ShellTest, AboutWindowLayout)
{
    start();
    EXPECT_EQ(about->windowTitle(), QStringLiteral("О Программе"));
    EXPECT_EQ(about->size(), QSize(321, 230));
    EXPECT_EQ(about->Image1->geometry(), QRect(0, 0, 321, 81));
    EXPECT_EQ(about->sLabelFX1->text(), QStringLiteral("Strunova v5.5"));
    EXPECT_EQ(about->sLabelFX1->pos(), QPoint(48, 40));
    EXPECT_TRUE(about->sLabelFX2->text().startsWith(QStringLiteral("Авторы:")));
    EXPECT_EQ(about->sLabelFX2->geometry(), QRect(16, 120, 297, 33));
    EXPECT_TRUE(about->sLabel1->text().startsWith(QStringLiteral("           По вопросам обращаться:\n")));
    EXPECT_EQ(about->sLabel1->geometry(), QRect(44, 144, 253, 41));
    EXPECT_EQ(about->sLabel2->text(), QStringLiteral("                       При создании программы\n"
                                                     "              не постродало ни одной гитары :-)) "));
    EXPECT_EQ(about->sLabel2->geometry(), QRect(8, 184, 305, 41));
}

// Every item exists with its text and shortcut, and none is checkable: the view toggles N9 and N8
// change the boxes without a check mark.
TEST_F(ShellTest, MenuItemsCarryTheirShortcutsAndPictures)
{
    start();
    struct Case {
        QAction *action;
        const char *text;
        QKeySequence shortcut;
    } const cases[] = {
        {control<QAction>(*form, "N10"), "Печать", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {control<QAction>(*form, "N2"), "Выход", QKeySequence(Qt::ALT | Qt::Key_F4)},
        {control<QAction>(*form, "N6"), "Нотная линека", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {control<QAction>(*form, "N7"), "Подсказки", QKeySequence(Qt::CTRL | Qt::Key_H)},
        {control<QAction>(*form, "N9"), "Тубулатура", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {control<QAction>(*form, "N8"), "Настройки", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {control<QAction>(*form, "N5"), "О программе", QKeySequence(Qt::CTRL | Qt::Key_A)},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(c.action);
        EXPECT_EQ(c.action->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(c.action->shortcut(), c.shortcut) << c.text;
        EXPECT_FALSE(c.action->isCheckable()) << c.text;
    }
}

// Alt+F4 on sButton1 reaches the N2 exit item through its shortcut while the window is active. It
// hides the splash logo and the main window, and quitting afterwards leaves exactly the default
// file.
TEST_F(ShellTest, ExitClosesTheSplashAndWritesTheSettingsOnce)
{
    start();
    showActive();
    QTest::keyClick(control<QPushButton>(*form, "sButton1"), Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(logo->isVisible());
    EXPECT_FALSE(form->isVisible());
    quit();
    EXPECT_EQ(writtenConfig(), DefaultFile);
}

} // namespace
} // namespace strunova::shelltest
