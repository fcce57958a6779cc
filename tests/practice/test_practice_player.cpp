/*
 * Drives PracticePlayer against a clock the test moves by hand: start takes a PracticeSchedule,
 * and each pump places timed MIDI words up to LookAheadMs past the clock and returns the Position
 * being heard. RecordingMidiOutput keeps every word with its time and whether it was timed. Tests
 * compare that record with the schedule's own wordsOfBeat, pair note-ons with note-offs, or read
 * velocity bytes, and wrapping outputs stand for a timeline not yet running and for output
 * latency.
 */
#include "app/ini_file.h"
#include "chords/clock.h"
#include "practice/practice_player.h"
#include "practice/practice_settings.h"
#include "sound/recording_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

using namespace strunova;

namespace {

// Time moves only when a test sets now or sleepMs adds to it, and processEvents does nothing, so
// between two pumps nothing happens that the test did not cause.
class ManualClock final : public Clock {
public:
    void sleepMs(int milliseconds) override { now += milliseconds; }
    void processEvents() override {}
    qint64 nowMs() const override { return now; }
    qint64 now = 0;
};

// A timeline that has not started yet, as while the SoundFont loads.
class LoadingOutput final : public MidiOutput {
public:
    explicit LoadingOutput(RecordingMidiOutput &inner) : m_inner(inner) {}
    void sendShortMessage(quint32 word) override { m_inner.sendShortMessage(word); }
    // Reports -1 until loaded is set, standing for a timeline that is not running yet; every word
    // still goes to the inner recording.
    qint64 timelineMs() const override { return loaded ? m_inner.timelineMs() : -1; }
    void sendShortMessageAt(quint32 word, qint64 at) override { m_inner.sendShortMessageAt(word, at); }
    void cancelTimed() override { m_inner.cancelTimed(); }
    bool loaded = false;

private:
    RecordingMidiOutput &m_inner;
};

const PracticeChord AMinor = PracticeChord::fromTab(QStringLiteral("Am"), QStringLiteral("X 0 2 2 1 0"));
const PracticeChord CMajor = PracticeChord::fromTab(QStringLiteral("C"), QStringLiteral("X 3 2 0 1 0"));
const PracticeChord GMajor = PracticeChord::fromTab(QStringLiteral("G"), QStringLiteral("3 2 0 0 0 3"));

// At 120 beats a minute a beat is 500 ms; with two beats a chord the count-in is a bar of four
// beats, so the first chord starts 2000 ms after the origin.
PracticeOptions at120(bool loop = false, StrumPattern pattern = StrumPattern::Down)
{
    PracticeOptions options;
    options.tempo = 120;
    options.beatsPerChord = 2;
    options.pattern = pattern;
    options.countIn = true;
    options.loop = loop;
    options.metronome = true;
    return options;
}

std::vector<RecordingMidiOutput::Message> sortedByTime(std::vector<RecordingMidiOutput::Message> messages)
{
    std::stable_sort(messages.begin(), messages.end(),
                     [](const auto &a, const auto &b) { return a.timeMs < b.timeMs; });
    return messages;
}

// The schedule as the output should receive it, from an origin, up to a beat.
std::vector<RecordingMidiOutput::Message> ideal(const PracticeSchedule &schedule, qint64 originMs, qint64 beats,
                                                int velocity)
{
    std::vector<RecordingMidiOutput::Message> messages;
    for (qint64 beat = 0; beat < beats; ++beat)
        for (const TimedWord &timed : schedule.wordsOfBeat(beat, velocity))
            messages.push_back({timed.word, originMs + timed.timeUs / 1000, true});
    return sortedByTime(messages);
}

class PracticePlayerTest : public ::testing::Test {
protected:
    ManualClock clock;
    RecordingMidiOutput output{clock};
    int velocity = 90;
    // The callback reads the member on each call, so a test can change velocity between pumps and
    // only words placed afterwards carry it.
    PracticePlayer player{output, [this] { return velocity; }};
};

} // namespace

// However irregularly the GUI gets round to pumping, every word lands on the
// ideal grid, placed ahead of its time.
TEST_F(PracticePlayerTest, WordsLandOnTheGridWhateverThePumpTimes)
{
    clock.now = 1000;
    player.start(PracticeSchedule({AMinor, CMajor, GMajor}, at120(true)));
    const qint64 origin = 1000 + PracticePlayer::StartLeadMs;
    const qint64 pauses[] = {17, 5, 333, 1, 120, 390, 20, 250, 60, 399, 7, 180};
    for (int round = 0; round < 4; ++round) {
        for (qint64 pause : pauses) {
            const size_t before = output.messages().size();
            player.pump();
            for (size_t i = before; i < output.messages().size(); ++i) {
                EXPECT_TRUE(output.messages()[i].timed);
                EXPECT_GE(output.messages()[i].timeMs, clock.now) << "placed too late";
            }
            clock.now += pause;
        }
    }
    // Beats are 500 ms; everything placed so far covers the beats before the look-ahead's edge.
    const qint64 lastBeat = (clock.now - pauses[11] + PracticePlayer::LookAheadMs - origin + 499) / 500;
    EXPECT_EQ(sortedByTime(output.messages()), ideal(PracticeSchedule({AMinor, CMajor, GMajor}, at120(true)), origin,
                                                     lastBeat, velocity));
}

TEST_F(PracticePlayerTest, FollowsTheChordSoundingNow)
{
    clock.now = 0;
    player.start(PracticeSchedule({AMinor, PracticeChord::makeGap(), CMajor}, at120()));
    const qint64 origin = PracticePlayer::StartLeadMs;
    const struct {
        qint64 atMs; // after the origin
        bool countIn;
        int chord;
        int next;
    } cases[] = {
        {-100, true, -1, 0}, {0, true, -1, 0},   {1999, true, -1, 0}, {2000, false, 0, 2},
        {2999, false, 0, 2}, {3000, false, 1, 2}, {4000, false, 2, -1},
    };
    // The first pump with a running timeline fixes the origin at the clock plus StartLeadMs, so it
    // must run while the clock still reads 0.
    player.pump();
    for (const auto &c : cases) {
        clock.now = origin + c.atMs;
        const PracticePlayer::Position where = player.pump();
        EXPECT_TRUE(where.playing) << c.atMs;
        EXPECT_EQ(where.countIn, c.countIn) << c.atMs;
        EXPECT_EQ(where.chord, c.chord) << c.atMs;
        EXPECT_EQ(where.next, c.next) << c.atMs;
    }
    // 4 count-in beats and 3 chords of 2 beats: the end is at beat 10.
    clock.now = origin + 5000;
    EXPECT_FALSE(player.pump().playing);
    EXPECT_FALSE(player.isPlaying());
}

// Stopping drops what has not played, releases every note that may sound,
// and nothing more is sent until the next start.
TEST_F(PracticePlayerTest, StopSilencesEverythingAndSendsNothingAfter)
{
    for (StrumPattern pattern : {StrumPattern::Down, StrumPattern::DownUp, StrumPattern::BassChord}) {
        output.clear();
        clock.now = 0;
        player.start(PracticeSchedule({AMinor, GMajor}, at120(true, pattern)));
        for (int i = 0; i < 40; ++i) {
            player.pump();
            clock.now += 45;
        }
        const qint64 stoppedAt = clock.now;
        player.stop();
        for (int i = 0; i < 5; ++i) {
            clock.now += 100;
            player.pump();
        }

        std::map<quint32, int> sounding; // note key -> note-ons not yet released
        for (const auto &message : sortedByTime(output.messages())) {
            // No recorded word, timed or not, may be later than the stop, and the five pumps after
            // it must add none.
            EXPECT_LE(message.timeMs, stoppedAt) << "sent after stop";
            // Masking with 0xFF0F keeps the note byte and the channel and drops the status kind,
            // so a note-on and its note-off map to the same key.
            const quint32 key = message.word & 0xFF0F;
            // Only a note-on with non-zero velocity marks a note as sounding; a 0x80 note-off
            // clears it, and the map holds 0 or 1, not a count.
            if ((message.word & 0xF0) == 0x90 && (message.word >> 16) > 0)
                sounding[key] = 1;
            else if ((message.word & 0xF0) == 0x80)
                sounding[key] = 0;
        }
        for (const auto &[key, on] : sounding)
            EXPECT_EQ(on, 0) << "note " << (key >> 8) << " left sounding";
        // The releases of stop itself are sent at once, not timed.
        EXPECT_FALSE(output.messages().back().timed);
    }
}

TEST_F(PracticePlayerTest, VolumeIsReadAsWordsArePlaced)
{
    player.start(PracticeSchedule({AMinor}, at120(true)));
    player.pump();
    const size_t early = output.messages().size();
    velocity = 30;
    // Two seconds on, the look-ahead reaches words the first pump had not placed, so some of them
    // carry the new velocity.
    clock.now += 2000;
    player.pump();
    ASSERT_GT(output.messages().size(), early);
    for (size_t i = 0; i < output.messages().size(); ++i) {
        const quint32 word = output.messages()[i].word;
        if ((word & 0xFF) != 0x90)
            continue;
        // Words placed by the first pump carry 90, read at that pump; every later one carries 30.
        EXPECT_EQ(int(word >> 16), i < early ? 90 : 30) << i;
    }
}

TEST(PracticePlayer, WaitsForTheTimelineToRun)
{
    ManualClock clock;
    RecordingMidiOutput recording(clock);
    LoadingOutput output(recording);
    PracticePlayer player(output, [] { return 100; });
    player.start(PracticeSchedule({AMinor}, at120()));
    clock.now = 5000;
    EXPECT_TRUE(player.pump().playing);
    EXPECT_TRUE(recording.messages().empty());
    EXPECT_FALSE(player.originMs().has_value());
    output.loaded = true;
    player.pump();
    // Once the timeline runs, the next pump fixes the origin at that moment plus StartLeadMs, not
    // at the time start was called.
    EXPECT_EQ(player.originMs(), 5000 + PracticePlayer::StartLeadMs);
    ASSERT_FALSE(recording.messages().empty());
    EXPECT_EQ(recording.messages().front().timeMs, 5000 + PracticePlayer::StartLeadMs);
}

TEST(PracticePlayer, AnEmptyListPlaysNothing)
{
    ManualClock clock;
    RecordingMidiOutput output(clock);
    PracticePlayer player(output, [] { return 100; });
    player.start(PracticeSchedule({}, at120()));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.pump().playing);
    EXPECT_TRUE(output.messages().empty());
}

TEST(PracticeSettings, ReadsItsOwnSectionAndLeavesMainAlone)
{
    const QByteArray main = "[Main]\r\nlang=1\r\ninst=40\r\nplay=0\r\nturn=1\r\ntab=1\r\nnastr=1\r\nspeed=200\r\n"
                            "volume=-90\r\nskin=Night\r\n";
    // Defaults are tempo 80, 4 beats, Down, count-in on, loop and metronome off, ramp off with
    // step 5, every 1, top 160. Section and key names match in any case; a value past its range is
    // held at the nearest end, so TEMPO=999 reads 240 and tempo=3 reads 40; pattern 7 reads Down,
    // ramp=5 reads on, and a value that is no number keeps the default.
    const struct {
        const char *what;
        QByteArray practice;
        PracticeOptions expected;
    } cases[] = {
        {"no section: defaults", "", PracticeOptions{}},
        {"every key", "[Practice]\r\ntempo=120\r\nbeats=2\r\npattern=2\r\ncountIn=0\r\nloop=1\r\nmetronome=1\r\n",
         PracticeOptions{120, 2, StrumPattern::BassChord, false, true, true}},
        {"out of range ends at the range", "[practice]\r\nTEMPO=999\r\nbeats=0\r\npattern=7\r\n",
         PracticeOptions{240, 1, StrumPattern::Down, true, false, false}},
        {"not numbers", "[Practice]\r\ntempo=fast\r\nbeats=\r\n", PracticeOptions{}},
        {"too slow", "[Practice]\r\ntempo=3\r\n", PracticeOptions{40, 4, StrumPattern::Down, true, false, false}},
        {"the ramp", "[Practice]\r\nramp=1\r\nrampStep=10\r\nrampEvery=3\r\nrampTop=200\r\n",
         PracticeOptions{80, 4, StrumPattern::Down, true, false, false, true, 10, 3, 200}},
        {"the ramp out of range", "[Practice]\r\nramp=5\r\nrampStep=0\r\nrampEvery=99\r\nrampTop=20\r\n",
         PracticeOptions{80, 4, StrumPattern::Down, true, false, false, true, 1, 8, 40}},
    };
    for (const auto &c : cases) {
        IniFile file = IniFile::fromBytes(main + c.practice);
        EXPECT_EQ(readPracticeOptions(file), c.expected) << c.what;
    }

    IniFile file = IniFile::fromBytes(main);
    // Writing adds the section after a blank line with all ten keys, the ramp ones at their
    // defaults, and reading it back gives the same options.
    writePracticeOptions(file, PracticeOptions{96, 3, StrumPattern::DownUp, false, true, false});
    EXPECT_EQ(file.toBytes(), main + "\r\n[Practice]\r\ntempo=96\r\nbeats=3\r\npattern=1\r\ncountIn=0\r\nloop=1\r\n"
                                     "metronome=0\r\nramp=0\r\nrampStep=5\r\nrampEvery=1\r\nrampTop=160\r\n");
    EXPECT_EQ(readPracticeOptions(file), (PracticeOptions{96, 3, StrumPattern::DownUp, false, true, false}));
}

// A tempo changed while playing: the beats already placed keep their times,
// the rest follow the new tempo from where the last placed one ends, and
// every beat is strummed once.
TEST_F(PracticePlayerTest, ALiveTempoChangeLeavesNoGapAndNoBeatTwice)
{
    // Looping with one beat a chord and no count-in or clicks, so every beat is one strum of A
    // minor and only the strum times vary.
    PracticeOptions options = at120(true);
    options.countIn = false;
    options.metronome = false;
    options.beatsPerChord = 1;
    player.start(PracticeSchedule({AMinor}, options)); // one strum of A minor a beat
    const qint64 origin = PracticePlayer::StartLeadMs;
    for (; clock.now < 1700; clock.now += 20)
        player.pump();
    // Beats at 0, 500, 1000 and 1500 are placed (the look-ahead reaches 1930).
    options.tempo = 60;
    player.change(options);
    for (; clock.now < 6000; clock.now += 20)
        player.pump();

    std::vector<qint64> strums; // when each strum's lowest note (A2) sounds
    for (const auto &message : sortedByTime(output.messages()))
        if ((message.word & 0xFFFF) == (0x90 | 45 << 8))
            strums.push_back(message.timeMs - origin);
    // 2000 follows 1500 by the old 500 ms, then the beats are 1000 ms apart; the last pump at 5980
    // reaches just past 6000, so 7000 is never placed.
    const std::vector<qint64> expected{0, 500, 1000, 1500, 2000, 3000, 4000, 5000, 6000};
    EXPECT_EQ(strums, expected);
    EXPECT_EQ(player.pump().tempo, 60);
}

// The window follows what is heard: the output's latency after the timeline.
TEST(PracticePlayer, PositionFollowsTheSoundOutOfTheSpeaker)
{
    ManualClock clock;
    RecordingMidiOutput recording(clock);
    // Passes every word through to the recording but reports 70 ms of latency, the time from the
    // timeline to the speaker.
    class LateOutput final : public MidiOutput {
    public:
        explicit LateOutput(RecordingMidiOutput &inner) : m_inner(inner) {}
        void sendShortMessage(quint32 word) override { m_inner.sendShortMessage(word); }
        qint64 timelineMs() const override { return m_inner.timelineMs(); }
        void sendShortMessageAt(quint32 word, qint64 at) override { m_inner.sendShortMessageAt(word, at); }
        qint64 outputLatencyMs() const override { return 70; }

    private:
        RecordingMidiOutput &m_inner;
    } output(recording);
    PracticePlayer player(output, [] { return 100; });
    PracticeOptions options = at120();
    options.countIn = false;
    player.start(PracticeSchedule({AMinor, CMajor}, options)); // C from 1000 ms
    player.pump();
    const qint64 origin = PracticePlayer::StartLeadMs;
    const struct {
        qint64 atMs;
        int chord;
        int beatInBar;
    } cases[] = {{0, -1, -1}, {69, -1, -1}, {70, 0, 0}, {569, 0, 0}, {570, 0, 1}, {1069, 0, 1}, {1070, 1, 0}};
    for (const auto &c : cases) {
        clock.now = origin + c.atMs;
        const PracticePlayer::Position where = player.pump();
        EXPECT_EQ(where.chord, c.chord) << c.atMs;
        EXPECT_EQ(where.beatInBar, c.beatInBar) << c.atMs;
        EXPECT_EQ(where.beatsInBar, 2) << c.atMs;
        EXPECT_EQ(where.steps, 2) << c.atMs;
    }
    // The words themselves are placed on the timeline, not moved by it.
    EXPECT_EQ(sortedByTime(recording.messages()).front().timeMs, origin);
}

// A list of chords on three instruments played through the recording output:
// each beat's note-ons are the notes of its chord's shape on its own
// instrument, low string first, and every one of them is released.
TEST_F(PracticePlayerTest, EachChordSoundsOnItsOwnInstrument)
{
    const auto row = [](const char *alias) -> const Instrument & {
        for (const Instrument &instrument : instrumentTable())
            if (instrument.alias == QLatin1String(alias))
                return instrument;
        throw std::logic_error(alias);
    };
    const struct {
        PracticeChord chord;
        std::vector<int> notes;
    } beats[] = {
        {PracticeChord::fromTab(QStringLiteral("C"), QStringLiteral("0 0 0 3"), row("ukulele")), {67, 60, 64, 72}},
        {PracticeChord::fromTab(QStringLiteral("F"), QStringLiteral("2 0 1 0"), row("ukulele")), {69, 60, 65, 69}},
        {PracticeChord::fromTab(QStringLiteral("Am"), QStringLiteral("X 2 1 2 2 1 2"), row("seven-string")),
         {45, 48, 52, 57, 60, 64}},
        {AMinor, {45, 52, 57, 60, 64}},
    };
    std::vector<PracticeChord> list;
    for (const auto &beat : beats)
        list.push_back(beat.chord);
    // One beat a chord, no count-in and no clicks, so beat n sounds chord n and every note-on on
    // the way belongs to a chord.
    PracticeOptions once = at120();
    once.beatsPerChord = 1;
    once.countIn = false;
    once.metronome = false;

    clock.now = 0;
    player.start(PracticeSchedule(list, once));
    for (int i = 0; i < 60 && player.isPlaying(); ++i) {
        player.pump();
        clock.now += 100;
    }
    ASSERT_FALSE(player.isPlaying());

    const qint64 origin = PracticePlayer::StartLeadMs;
    std::vector<std::vector<int>> started(std::size(beats));
    std::map<int, int> sounding; // note -> note-ons not yet released
    for (const auto &message : sortedByTime(output.messages())) {
        const int note = int(message.word >> 8 & 0x7F);
        if ((message.word & 0xFF) == 0x90 && (message.word >> 16) > 0) {
            // Dividing the time since the origin by 500 gives the beat index; a note-on outside
            // the four beats fails the asserts below.
            const qint64 beat = (message.timeMs - origin) / 500;
            ASSERT_GE(beat, 0);
            ASSERT_LT(beat, qint64(std::size(beats)));
            started[size_t(beat)].push_back(note);
            ++sounding[note];
        } else if ((message.word & 0xFF) == 0x80) {
            // A note-off clears the note whatever its count, so a note struck twice in one chord,
            // like 69 in F on the ukulele, is released by one off.
            sounding[note] = 0;
        }
    }
    for (size_t beat = 0; beat < std::size(beats); ++beat)
        EXPECT_EQ(started[beat], beats[beat].notes) << "beat " << beat;
    for (const auto &[note, on] : sounding)
        EXPECT_EQ(on, 0) << "note " << note << " left sounding";
}
