/*
 * Drives the main window through the WindowTest fixture, which provides the form, the MIDI words
 * it has sent (midi.words), the errors it logged, restart and chooseChord, and checks the sound
 * settings group against both the widgets and the player. The tests cover the group's layout and
 * starting values, the program change that the instrument list sends, the mute button, the speed
 * buttons, the flip caption, and a chord strummed by the Find button. That strum is checked both
 * as MIDI words and as the cells left visible on the fret grid.
 */
#include "window_fixture.h"

#include "fretboard/fret_grid.h"
#include "fretboard/glow_label.h"
#include "chords/strum.h"
#include "sound/midi_player.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QtTest/QTest>

using namespace strunova;
using strunova::testing::WindowTest;
using strunova::testing::control;

namespace {

// Passed to chooseChord as the chord kind for the A minor chord strummed in the last test.
constexpr int KindMinor = 3;

// Keeps only words whose status byte is 0x90, a note-on on channel 0. For example 0x644090 is
// kept, while a release such as 0x644080 and a program change such as 0x18C0 are dropped.
std::vector<quint32> noteOns(const std::vector<quint32> &words)
{
    std::vector<quint32> result;
    for (quint32 word : words) {
        if ((word & 0xFF) == 0x90)
            result.push_back(word);
    }
    return result;
}

} // namespace

class Form1Sound : public WindowTest {};

TEST_F(Form1Sound, SettingsGroupStartsWithItsControlsAndTheFirstProgramChange)
{
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    EXPECT_EQ(control<QGroupBox>(*form, "sGroupBox2")->title(), "НАСТРОЙКИ");
    EXPECT_EQ(control<QGroupBox>(*form, "sGroupBox2")->geometry(), QRect(5, 260, 317, 132));
    EXPECT_EQ(control<QLabel>(*form, "sLabel1")->text(), "Выбирите инструмент");
    EXPECT_EQ(control<QLabel>(*form, "sLabel5")->text(), "Перевернуть гриф");
    EXPECT_EQ(control<QRadioButton>(*form, "sRadioButton1")->text(), "Играть с 1 по 6 стр");
    EXPECT_EQ(control<QRadioButton>(*form, "sRadioButton2")->text(), "Играть с 6 по 1 стр");
    EXPECT_TRUE(control<QRadioButton>(*form, "sRadioButton1")->isChecked());

    const struct {
        QWidget *control;
        const char *hint;
    } hints[] = {
        {control<QComboBox>(*form, "sComboBox7"), "Список инструментов"}, {control<QSlider>(*form, "sTrackBar1"), "Регулятор громкости"},
        {control<QSlider>(*form, "sTrackBar2"), "Регулятор скорости"},  {control<QToolButton>(*form, "sSpeedButton11"), "Увеличить скорость"},
        {control<QToolButton>(*form, "sSpeedButton13"), "Уменьшить скорость"}, {control<QToolButton>(*form, "sSpeedButton12"), "Вкл/Выкл звука"},
    };
    for (const auto &h : hints) {
        EXPECT_EQ(h.control->toolTip(), QString::fromUtf8(h.hint)) << qPrintable(h.control->objectName());
        // The controls sit inside the group box, so their geometry is relative to it. Translating
        // by the box's position puts each one in the box's own frame before the containment check.
        EXPECT_TRUE(control<QGroupBox>(*form, "sGroupBox2")->geometry().contains(h.control->geometry().translated(control<QGroupBox>(*form, "sGroupBox2")->pos())))
            << qPrintable(h.control->objectName());
    }

    EXPECT_EQ(control<QSlider>(*form, "sTrackBar1")->orientation(), Qt::Vertical);
    // The volume bar's position negated is the velocity, so -127 is loudest and 0 is silent; it
    // starts at the loudest end.
    EXPECT_EQ(control<QSlider>(*form, "sTrackBar1")->minimum(), -127);
    EXPECT_EQ(control<QSlider>(*form, "sTrackBar1")->maximum(), 0);
    EXPECT_EQ(control<QSlider>(*form, "sTrackBar1")->value(), -127);
    EXPECT_EQ(control<QSlider>(*form, "sTrackBar2")->minimum(), 0);
    EXPECT_EQ(control<QSlider>(*form, "sTrackBar2")->maximum(), 1000);
    EXPECT_EQ(control<QSlider>(*form, "sTrackBar2")->value(), 200);

    // There is one item per program from 0 to 118, and item 24 is selected at start.
    EXPECT_EQ(control<QComboBox>(*form, "sComboBox7")->count(), 119);
    EXPECT_EQ(control<QComboBox>(*form, "sComboBox7")->currentText(), "24.AcousticNylonGuitar");
    ASSERT_FALSE(midi.words.empty());
    // The first word sent is the program change for the selected item: 0xC0 with program 0x18,
    // which is 24.
    EXPECT_EQ(midi.words.front(), 0x18C0u);
    // The open strings are already set at start: string 1 is note 0x40 (64) and string 6 is note
    // 0x28 (40), each without a velocity.
    EXPECT_EQ(form->midiPlayer()->openStringNotes[0], 0x4090);
    EXPECT_EQ(form->midiPlayer()->openStringNotes[5], 0x2890);
    // No string has sounded yet, so every current note is still zero.
    EXPECT_EQ(form->midiPlayer()->currentNotes, strunova::StringWords(6, 0));
}

TEST_F(Form1Sound, StoredInstrumentIsTheFirstProgramAndTheListChangesIt)
{
    midi.words.clear();
    // The stored setting inst=40 becomes the only word sent on restart: 0x28 is 40.
    restart(strunova::testing::smallBase(), "[Main]\r\ninst=40\r\n");
    EXPECT_EQ(midi.words, (std::vector<quint32>{0x28C0}));
    midi.words.clear();
    // Each selection sends one program change: index 0 gives 0x00C0 and index 118 gives 0x76C0.
    // The player keeps the last of them in programWord.
    control<QComboBox>(*form, "sComboBox7")->setCurrentIndex(0);
    control<QComboBox>(*form, "sComboBox7")->setCurrentIndex(118);
    EXPECT_EQ(midi.words, (std::vector<quint32>{0x00C0, 0x76C0}));
    EXPECT_EQ(form->midiPlayer()->programWord, 0x76C0u);
}

TEST_F(Form1Sound, SoundButtonMutesAndRestoresTheVolume)
{
    // The bar is set to -90 before muting, so that value is what unmuting should bring back.
    control<QSlider>(*form, "sTrackBar1")->setValue(-90);
    QTest::mouseClick(control<QToolButton>(*form, "sSpeedButton12"), Qt::LeftButton);
    EXPECT_TRUE(form->midiPlayer()->muted);
    // Muting moves the bar to 0, the silent end.
    EXPECT_EQ(control<QSlider>(*form, "sTrackBar1")->value(), 0);
    // This position, set while muted, must be ignored; the second click restores -90 instead.
    control<QSlider>(*form, "sTrackBar1")->setValue(-20);
    QTest::mouseClick(control<QToolButton>(*form, "sSpeedButton12"), Qt::LeftButton);
    EXPECT_FALSE(form->midiPlayer()->muted);
    EXPECT_EQ(control<QSlider>(*form, "sTrackBar1")->value(), -90);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
}

TEST_F(Form1Sound, SpeedButtonsStepTheSpeedBar)
{
    const struct {
        int start;
        bool faster;
        int expected;
    } cases[] = {{200, true, 195}, {200, false, 205}, {0, true, 0}, {1000, false, 1000}, {998, false, 1000}};
    for (const auto &c : cases) {
        control<QSlider>(*form, "sTrackBar2")->setValue(c.start);
        QTest::mouseClick(c.faster ? control<QToolButton>(*form, "sSpeedButton11") : control<QToolButton>(*form, "sSpeedButton13"), Qt::LeftButton);
        EXPECT_EQ(control<QSlider>(*form, "sTrackBar2")->value(), c.expected) << c.start << " " << c.faster;
    }
}

TEST_F(Form1Sound, FlipCaptionClicksTheFlipButton)
{
    const bool before = form->model().turnFlag();
    int clicks = 0;
    // Counts clicked signals from the flip button, so the test can show that clicking the caption
    // goes through that button.
    QObject::connect(control<QToolButton>(*form, "sSpeedButton14"), &QToolButton::clicked, form.get(), [&clicks] { ++clicks; });
    EXPECT_EQ(control<QLabel>(*form, "sLabel5")->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(control<QLabel>(*form, "sLabel5"), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // One click on the caption toggles the flag once, and one click on the button toggles it back.
    EXPECT_NE(form->model().turnFlag(), before);
    QTest::mouseClick(control<QToolButton>(*form, "sSpeedButton14"), Qt::LeftButton);
    EXPECT_EQ(form->model().turnFlag(), before);
}

TEST_F(Form1Sound, FindStrumsTheChordOnTheGridAndThroughThePlayer)
{
    // Position -100 gives velocity 100 (0x64) in every note-on below.
    control<QSlider>(*form, "sTrackBar1")->setValue(-100);
    midi.words.clear();
    chooseChord(9, KindMinor, 9);
    QTest::mouseClick(control<QPushButton>(*form, "sButton1"), Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    // A minor: E4 C4 A3 E3 A2 at velocity 100, then the 96 releases.
    EXPECT_EQ(noteOns(midi.words), (std::vector<quint32>{0x644090, 0x643C90, 0x643990, 0x643490, 0x642D90}));
    // Five note-ons for the five sounded strings, then 6 strings × 16 frets = 96 releases.
    EXPECT_EQ(midi.words.size(), 5u + 96u);
    // Each sounded string keeps its note word without velocity; string 6 is muted and stays 0.
    EXPECT_EQ(form->midiPlayer()->currentNotes,
              (strunova::StringWords{0x4090, 0x3C90, 0x3990, 0x3490, 0x2D90, 0}));

    const struct {
        int string, fret;
        QColor colour;
    } marks[] = {
        {1, 0, Qt::black}, {2, 1, QColor(255, 0, 0)}, {3, 2, QColor(0, 128, 0)},
        {4, 2, QColor(0, 0, 255)}, {5, 0, Qt::black},
    };
    int shown = 0;
    // Walks all 6 × 16 cells (frets 0..15) so that only the five chord cells are visible.
    for (int s = 1; s <= 6; ++s) {
        for (int f = 0; f < 16; ++f)
            shown += form->grid()->cell(s, f)->isHidden() ? 0 : 1;
    }
    EXPECT_EQ(shown, 5);
    for (const auto &m : marks) {
        EXPECT_FALSE(form->grid()->cell(m.string, m.fret)->isHidden()) << m.string << "," << m.fret;
        EXPECT_EQ(form->grid()->cell(m.string, m.fret)->glowColour(), m.colour) << m.string << "," << m.fret;
    }
}
