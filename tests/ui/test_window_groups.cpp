// The main window's groups on their own, each over a bare model: what the
// user does in a group lands in the model, and what the model holds the
// group shows. The print list's selection has one owner, the list.
#include "window_fixture.h"

#include "app/resource_library.h"
#include "chords/chord_base.h"
#include "chords/instrument.h"
#include "model/main_window_model.h"
#include "model/window_settings.h"
#include "print/print_list.h"
#include "ui/chord_group.h"
#include "ui/print_group.h"
#include "ui/settings_group.h"
#include "ui/tab_group.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

using namespace strunova;
using strunova::testing::control;

namespace {

class WindowGroups : public ::testing::Test {
protected:
    void SetUp() override
    {
        strunova::testing::ensureApplication();
        client = std::make_unique<QWidget>();
        resources.load(QDir(strunova::testing::sourceFolder(strunova::testing::ProgramSource::TestProgram)).filePath(QStringLiteral("res.rcc")));
    }

    PrintEntry entry(const QString &name) const
    {
        return PrintEntry::makeChord(name, QStringLiteral("X 0 2 2 1 0"), std::nullopt);
    }

    ResourceLibrary resources;
    TChordBase base;
    MainWindowModel model;
    std::unique_ptr<QWidget> client;
};

// Each control of "НАСТРОЙКИ" sets its model value, and each model value
// moves its control: one case a row.
TEST_F(WindowGroups, SettingsControlsAndTheModelMoveTogether)
{
    SettingsGroup group(model, resources, client.get());
    group.fillFromLibrary();
    auto *instruments = control<QComboBox>(group, "sComboBox7");
    auto *volume = control<QSlider>(group, "sTrackBar1");
    auto *speed = control<QSlider>(group, "sTrackBar2");
    auto *sixToOne = control<QRadioButton>(group, "sRadioButton2");
    auto *oneToSix = control<QRadioButton>(group, "sRadioButton1");

    const struct {
        const char *what;
        std::function<void()> act;
        std::function<bool()> holds;
    } userActs[] = {
        {"instrument", [&] { instruments->setCurrentIndex(40); }, [&] { return model.program() == 40; }},
        {"volume", [&] { volume->setValue(-60); }, [&] { return model.volume() == -60; }},
        {"speed", [&] { speed->setValue(350); }, [&] { return model.speed() == 350; }},
        {"faster", [&] { control<QToolButton>(group, "sSpeedButton11")->click(); }, [&] { return model.speed() == 345; }},
        {"slower", [&] { control<QToolButton>(group, "sSpeedButton13")->click(); }, [&] { return model.speed() == 350; }},
        {"six to one", [&] { QTest::mouseClick(sixToOne, Qt::LeftButton); }, [&] { return model.strumsSixToOne(); }},
        {"one to six", [&] { QTest::mouseClick(oneToSix, Qt::LeftButton); }, [&] { return !model.strumsSixToOne(); }},
    };
    for (const auto &c : userActs) {
        c.act();
        EXPECT_TRUE(c.holds()) << c.what;
    }

    const struct {
        const char *what;
        std::function<void()> set;
        std::function<bool()> shown;
    } modelSets[] = {
        {"program", [&] { model.setProgram(7); }, [&] { return instruments->currentIndex() == 7; }},
        {"volume", [&] { model.setVolume(-100); }, [&] { return volume->value() == -100; }},
        {"volume past its end", [&] { model.setVolume(40); }, [&] { return volume->value() == 0 && model.volume() == 0; }},
        {"speed", [&] { model.setSpeed(20); }, [&] { return speed->value() == 20; }},
        {"direction", [&] { model.setStrumsSixToOne(true); }, [&] { return sixToOne->isChecked() && !oneToSix->isChecked(); }},
        {"box hidden", [&] { model.setSettingsBoxShown(false); }, [&] { return group.isHidden(); }},
        {"box shown", [&] { model.setSettingsBoxShown(true); }, [&] { return !group.isHidden(); }},
    };
    for (const auto &c : modelSets) {
        c.set();
        EXPECT_TRUE(c.shown()) << c.what;
    }
}

// The sound button mutes through the model: the volume goes silent and comes
// back to where it was, whatever the bar was moved to meanwhile; each signal
// fires once for each real change.
TEST_F(WindowGroups, SoundButtonMutesThroughTheModel)
{
    SettingsGroup group(model, resources, client.get());
    group.fillFromLibrary();
    auto *volume = control<QSlider>(group, "sTrackBar1");
    auto *sound = control<QToolButton>(group, "sSpeedButton12");
    volume->setValue(-90);
    QSignalSpy muted(&model, &MainWindowModel::mutedChanged);
    QSignalSpy volumes(&model, &MainWindowModel::volumeChanged);

    sound->click();
    EXPECT_TRUE(model.muted());
    EXPECT_EQ(volume->value(), 0);
    EXPECT_TRUE(sound->accessibleDescription().startsWith(QStringLiteral("Звук выключен")));
    volume->setValue(-20);
    sound->click();
    EXPECT_FALSE(model.muted());
    EXPECT_EQ(model.volume(), -90);
    EXPECT_EQ(volume->value(), -90);
    EXPECT_EQ(muted.size(), 2);
    EXPECT_EQ(volumes.size(), 3); // silent, -20, back to -90

    // Setting a value again as it is says nothing.
    volumes.clear();
    model.setVolume(-90);
    model.setSpeed(model.speed());
    EXPECT_TRUE(volumes.isEmpty());
}

// The settings file's values reach the model, and the model's values are
// what is written; an instrument outside the list selects none.
TEST_F(WindowGroups, SettingsAreTakenIntoAndWrittenFromTheModel)
{
    SettingsValues stored;
    stored.inst = 33;
    stored.play = true;
    stored.tab = false;
    stored.speed = 5000;
    stored.volume = -50;
    stored.skin = QStringLiteral("Night");
    takeSettings(model, stored, 119);
    EXPECT_EQ(model.program(), 33);
    EXPECT_TRUE(model.strumsSixToOne());
    EXPECT_FALSE(model.tabBoxShown());
    EXPECT_EQ(model.speed(), 1000);
    EXPECT_EQ(model.volume(), -50);

    model.setSpeed(120);
    const SettingsValues written = settingsOf(model, stored);
    EXPECT_EQ(written.speed, 120);
    EXPECT_EQ(written.inst, 33);
    EXPECT_EQ(written.skin, QStringLiteral("Night"));

    stored.inst = 500;
    takeSettings(model, stored, 119);
    EXPECT_EQ(settingsOf(model, stored).inst, -1);
}

// The chord group sends its chosen chord and its naming to the model and
// shows the model's chord; the tablature group sets the search key.
TEST_F(WindowGroups, ChordAndTablatureGroupsOverTheModel)
{
    ChordGroup chords(model, resources, client.get());
    TabGroup tab(model, client.get());
    QSignalSpy finds(&chords, &ChordGroup::findRequested);
    QSignalSpy searches(&tab, &TabGroup::searchRequested);

    control<QComboBox>(chords, "sComboBoxEx1")->setCurrentIndex(9);
    control<QComboBox>(chords, "Dopolnenye")->setCurrentIndex(3);
    control<QPushButton>(chords, "sButton1")->click();
    EXPECT_EQ(finds.size(), 1);
    EXPECT_EQ(chords.chosenChord().root, QStringLiteral("9"));
    EXPECT_EQ(chords.chosenChord().kind, QStringLiteral("m"));

    control<QToolButton>(chords, "sSpeedButton10")->click();
    EXPECT_EQ(model.spelling(), Spelling::Flats);
    EXPECT_EQ(control<QComboBox>(chords, "sComboBoxEx1")->itemText(1), model.noteName(1));

    model.showFailure(NoChordText);
    EXPECT_EQ(control<QLabel>(chords, "sLabel2")->text(), NoChordText);
    EXPECT_EQ(control<QLabel>(chords, "sLabel2")->accessibleName(), NoChordText);

    control<QLineEdit>(tab, "sEdit1")->setText(QStringLiteral("X 0 2 2 1 0"));
    control<QPushButton>(tab, "sButtonTAB")->click();
    EXPECT_EQ(searches.size(), 1);
    ASSERT_TRUE(model.tabKey().has_value());
    EXPECT_EQ(model.tabKey()->tablature(), QStringLiteral("X 0 2 2 1 0"));
    model.setTabBoxShown(false);
    EXPECT_TRUE(tab.isHidden());
}

// One selection: the list's. Selecting in the list moves the box; a click in
// the box is the list's selection; adding and deleting keep them one.
TEST_F(WindowGroups, ThePrintListsSelectionHasOneOwner)
{
    PrintGroup group(model, base, client.get());
    PrintListModel &list = model.printList();
    auto *box = control<QListView>(group, "sListBox1");
    EXPECT_EQ(box->selectionModel(), list.selectionModel());
    for (const char *name : {"Am", "C", "E7"})
        list.append(entry(QString::fromLatin1(name)));
    client->show();

    const auto boxRow = [box] {
        const QModelIndexList rows = box->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    };
    list.select(2);
    EXPECT_EQ(boxRow(), 2);

    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualRect(list.index(0)).center());
    EXPECT_EQ(list.selected(), 0);
    EXPECT_EQ(boxRow(), 0);

    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(list.selected(), 1);

    const struct {
        const char *what;
        std::function<void()> edit;
        int selected;
    } edits[] = {
        {"a row added before", [&] { list.insert(0, entry(QStringLiteral("G"))); }, 2},
        {"a row removed before", [&] { list.remove(0); }, 1},
        {"the selected row deleted", [&] { control<QPushButton>(group, "sButton4")->click(); }, 0},
        {"a chord added", [&] { list.append(entry(QStringLiteral("D"))); }, 0},
        {"nothing selected", [&] { list.select(-1); }, -1},
        {"the list replaced", [&] { list.setEntries({entry(QStringLiteral("F"))}, 0); }, 0},
    };
    for (const auto &c : edits) {
        c.edit();
        EXPECT_EQ(list.selected(), c.selected) << c.what;
        EXPECT_EQ(boxRow(), c.selected) << c.what;
    }
}

} // namespace
