/*
 * Tests the sound pieces apart from the window: the numbered instrument list, TMidiPlayer sending
 * through a RecordingMidiOutput, and the free functions ToggleMute and StepSpeed. The player reads
 * the volume through a lambda at each call, so a test changes the fixture's volume and the next
 * message carries it. The output's recorded words are cleared before each case, so each comparison
 * sees only that case's messages.
 */
#include "sound/instruments.h"
#include "sound/midi_player.h"
#include "sound/recording_output.h"
#include "sound/sound_controls.h"
#include "chords/strum.h"
#include "fake_clock.h"

#include <gtest/gtest.h>

using namespace strunova;

namespace {

struct PlayerFixture : ::testing::Test {
    test::FakeClock clock;
    RecordingMidiOutput output{clock};
    int volume = -100;
    // The lambda reads volume at each note, so a test only has to assign to volume for the next
    // message to use it.
    TMidiPlayer player{output, [this] { return volume; }};
};

} // namespace

TEST(Instruments, ItemTextsNumberTheGeneralMidiPrograms)
{
    const QStringList texts = instrumentItemTexts();
    ASSERT_EQ(texts.size(), 119);
    EXPECT_EQ(texts[0], "0.AcousticGrandPiano");
    EXPECT_EQ(texts[24], "24.AcousticNylonGuitar");
    // Entry 25 keeps a blank after the dot, unlike its neighbours.
    EXPECT_EQ(texts[25], "25. AcousticSteelGuitar");
    EXPECT_EQ(texts[40], "40.Violin");
    EXPECT_EQ(texts[87], "87.BassandLead");
    EXPECT_EQ(texts[104], "104.Sitar");
    EXPECT_EQ(texts[118], "118.SynthDrum");
    // One word per name, the blank of entry 25 aside, and no name twice.
    for (int i = 0; i < texts.size(); ++i) {
        const QString name = QString::fromLatin1(InstrumentNames[static_cast<size_t>(i)]);
        EXPECT_EQ(name.contains(u' '), i == 25) << i;
        // A text is found at its own index only if no earlier entry has the same text, so this
        // rules out duplicates.
        EXPECT_EQ(texts.indexOf(texts[i]), i);
    }
}

TEST_F(PlayerFixture, SelectInstrumentSendsProgramChangesInRangeOnly)
{
    const struct {
        int index;
        std::vector<quint32> sent;
        quint32 programWord;
    } cases[] = {
        {24, {0x18C0}, 0x18C0}, {40, {0x28C0}, 0x28C0}, {0, {0x00C0}, 0x00C0},
        {118, {0x76C0}, 0x76C0}, {-1, {}, 0x76C0}, {119, {}, 0x76C0}, {127, {}, 0x76C0},
    };
    for (const auto &c : cases) {
        output.clear();
        player.SelectInstrument(c.index);
        EXPECT_EQ(output.words(), c.sent) << c.index;
        EXPECT_EQ(player.programWord, c.programWord) << c.index;
    }
}

TEST_F(PlayerFixture, NotesCarryTheVolumeBarAsVelocity)
{
    enum Kind { On, Off, Quiet };
    const struct {
        Kind kind;
        int volume;
        quint32 word;
        std::vector<quint32> sent;
    } cases[] = {
        {On, -100, 0x4090, {0x644090}},    // status 0x90, note 64, velocity 100
        {Off, -100, 0x4090, {0x644080}},   // status 0x80, velocity 100
        {Quiet, -100, 0x4090, {0x4080}},   // status 0x80, velocity 0
        {On, -127, 0x2890, {0x7F2890}},    // loudest
        {On, 0, 0x4F90, {0x4F90}},         // silent bar: a velocity-0 note-on
        {Off, 0, 0x3C90, {0x3C80}},
        {On, 25, 0x4090, {0x4090}},        // positions past the ends never spill
        {On, -300, 0x4090, {0x7F4090}},    // into other bytes
        {On, -100, 0, {}},                 // no note yet: nothing is sent
        {Off, -100, 0, {}},
        {Quiet, -100, 0, {}},
    };
    for (const auto &c : cases) {
        output.clear();
        volume = c.volume;
        if (c.kind == On)
            player.NoteOn(c.word);
        else if (c.kind == Off)
            player.NoteOff(c.word);
        else
            player.NoteOffQuiet(c.word);
        EXPECT_EQ(output.words(), c.sent) << c.kind << " " << c.volume << " " << std::hex << c.word;
    }
}

TEST_F(PlayerFixture, OpenStringsAreStandardTuningAndFretsRaiseTheNote)
{
    EXPECT_EQ(player.currentNotes, StringWords(6, 0));
    EXPECT_EQ(player.openStringNotes, OpenStringWords(6, 0)) << "zero until they are set";
    player.SetOpenStringNotes();
    // Standard tuning from string 1 to string 6: notes 64, 59, 55, 50, 45 and 40.
    EXPECT_EQ(player.openStringNotes, (OpenStringWords{0x4090, 0x3B90, 0x3790, 0x3290, 0x2D90, 0x2890}));
    // noteWord adds the fret to the open string's note byte: 0x40 + 15 = 0x4F.
    EXPECT_EQ(noteWord(player.openStringNotes, 1, 15), 0x4F90u); // note 79
    EXPECT_EQ(noteWord(player.openStringNotes, 6, 0), 0x2890u);   // note 40
    EXPECT_EQ(noteWord(player.openStringNotes, 2, 1), 0x3C90u);   // middle C
}

TEST_F(PlayerFixture, MuteRemembersThePositionOfTheMomentOfMuting)
{
    // ToggleMute returns the bar's new position. Muting returns 0 and saves the given position;
    // unmuting returns the saved position and ignores the one given.
    int position = ToggleMute(player, -90);
    EXPECT_TRUE(player.muted);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(player.savedVolume, -90);
    // Moving the bar while muted does not change what unmuting restores.
    position = ToggleMute(player, -20);
    EXPECT_FALSE(player.muted);
    EXPECT_EQ(position, -90);
    // Every position of the bar fits the saved value exactly.
    EXPECT_EQ(ToggleMute(player, -127), 0);
    EXPECT_EQ(ToggleMute(player, 0), -127);
}

TEST(SoundControls, SpeedStepsStopAtTheEnds)
{
    const struct {
        int position, delta, expected;
    } cases[] = {
        {200, -SpeedStep, 195}, {200, SpeedStep, 205}, {0, -SpeedStep, 0}, {3, -SpeedStep, 0},
        {1000, SpeedStep, 1000}, {998, SpeedStep, 1000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StepSpeed(c.position, c.delta), c.expected) << c.position << " " << c.delta;
}
