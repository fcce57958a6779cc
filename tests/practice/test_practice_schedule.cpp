#include "practice/practice_schedule.h"

#include <gtest/gtest.h>

#include <vector>

using namespace strunova;

namespace {

constexpr int Velocity = 100;
constexpr qint64 Ms = 1000; // microseconds

// A minor, X 0 2 2 1 0: A2 E3 A3 C4 E4 from the low string up.
const PracticeChord AMinor = PracticeChord::fromTab(QStringLiteral("Am"), QStringLiteral("X 0 2 2 1 0"));
// C, X 3 2 0 1 0: C3 E3 G3 C4 E4.
const PracticeChord CMajor = PracticeChord::fromTab(QStringLiteral("C"), QStringLiteral("X 3 2 0 1 0"));
const std::vector<int> AMinorDown{45, 52, 57, 60, 64};
const std::vector<int> CMajorDown{48, 52, 55, 60, 64};

PracticeOptions options(int tempo, int beats, StrumPattern pattern, bool countIn, bool loop, bool metronome)
{
    PracticeOptions o;
    o.tempo = tempo;
    o.beatsPerChord = beats;
    o.pattern = pattern;
    o.countIn = countIn;
    o.loop = loop;
    o.metronome = metronome;
    return o;
}

TimedWord on(qint64 ms, int note, int velocity = Velocity, int channel = 0)
{
    return {ms * Ms, noteOnWord(channel, note, velocity)};
}

TimedWord off(qint64 ms, int note, int channel = 0)
{
    return {ms * Ms, noteOffWord(channel, note)};
}

// A strum of notes from `ms` on, one string every StrumSpreadMs.
void strum(std::vector<TimedWord> &words, qint64 ms, const std::vector<int> &notes)
{
    for (size_t i = 0; i < notes.size(); ++i)
        words.push_back(on(ms + qint64(i) * StrumSpreadMs, notes[i]));
}

void release(std::vector<TimedWord> &words, qint64 ms, const std::vector<int> &notes)
{
    for (int note : notes)
        words.push_back(off(ms - ReleaseLeadMs, note));
}

void click(std::vector<TimedWord> &words, qint64 ms, bool accent)
{
    const int note = accent ? practice_midi::AccentClickNote : practice_midi::ClickNote;
    words.push_back(on(ms, note, accent ? Velocity : Velocity * 3 / 4, practice_midi::ClickChannel));
    words.push_back(off(ms + practice_midi::ClickLengthMs, note, practice_midi::ClickChannel));
}

std::vector<int> reversed(std::vector<int> notes)
{
    return {notes.rbegin(), notes.rend()};
}

} // namespace

TEST(PracticeChord, ReadsFretsFromTheShownTablature)
{
    EXPECT_EQ(AMinor.frets, (std::array<int, 6>{0, 1, 2, 2, 0, -1}));
    const PracticeChord odd = PracticeChord::fromTab(QStringLiteral("?"), QStringLiteral("12 x 16 -1 0"));
    EXPECT_EQ(odd.frets, (std::array<int, 6>{-1, 0, -1, -1, -1, 12})); // 16, -1, x and a missing token do not sound
    EXPECT_TRUE(AMinor.sounds());
    EXPECT_FALSE(PracticeChord::makeGap().sounds());
    EXPECT_FALSE(PracticeChord::fromTab(QStringLiteral("-"), QStringLiteral("X X X X X X")).sounds());
    EXPECT_EQ(PracticeSchedule::strumNotes(AMinor, true), AMinorDown);
    EXPECT_EQ(PracticeSchedule::strumNotes(AMinor, false), reversed(AMinorDown));
    EXPECT_EQ(PracticeSchedule::bassNote(CMajor), 48);
}

// Which chord sounds on each beat: the count-in, gaps, the end and the loop.
TEST(PracticeSchedule, ChordOfEveryBeat)
{
    const std::vector<PracticeChord> withGap{AMinor, PracticeChord::makeGap(), CMajor};
    const struct {
        const char *what;
        PracticeOptions options;
        std::vector<int> chords; // chordOnBeat for beats 0, 1, ...
        int countIn;
        qint64 end;
    } cases[] = {
        {"count-in of a 4-beat bar, then 2 beats each", options(80, 2, StrumPattern::Down, true, false, false),
         {-1, -1, -1, -1, 0, 0, 1, 1, 2, 2, -1, -1}, 4, 10},
        {"three beats a chord count in three", options(80, 3, StrumPattern::Down, true, false, false),
         {-1, -1, -1, 0, 0, 0, 1, 1, 1, 2, 2, 2, -1}, 3, 12},
        {"no count-in", options(80, 1, StrumPattern::Down, false, false, false), {0, 1, 2, -1, -1}, 0, 3},
        {"round and round", options(80, 1, StrumPattern::Down, false, true, false), {0, 1, 2, 0, 1, 2, 0}, 0, -1},
        {"the count-in only once", options(80, 2, StrumPattern::Down, true, true, false),
         {-1, -1, -1, -1, 0, 0, 1, 1, 2, 2, 0, 0, 1}, 4, -1},
    };
    for (const auto &c : cases) {
        const PracticeSchedule schedule(withGap, c.options);
        EXPECT_EQ(schedule.countInBeats(), c.countIn) << c.what;
        EXPECT_EQ(schedule.endBeat(), c.end) << c.what;
        std::vector<int> chords;
        for (qint64 beat = 0; beat < qint64(c.chords.size()); ++beat)
            chords.push_back(schedule.chordOnBeat(beat));
        EXPECT_EQ(chords, c.chords) << c.what;
    }
}

TEST(PracticeSchedule, BeatLengthFollowsTheTempoWithinItsRange)
{
    const struct {
        int tempo;
        qint64 beatUs;
    } cases[] = {{80, 750000}, {120, 500000}, {240, 250000}, {300, 250000}, {40, 1500000}, {10, 1500000}, {70, 857142}};
    for (const auto &c : cases) {
        const PracticeSchedule schedule({AMinor}, options(c.tempo, 4, StrumPattern::Down, false, false, false));
        EXPECT_EQ(schedule.beatUs(), c.beatUs) << c.tempo;
        // Beats are counted from the start, never summed: no drift.
        EXPECT_EQ(schedule.beatStartUs(1000), 1000 * c.beatUs) << c.tempo;
        EXPECT_EQ(schedule.beatAt(c.beatUs * 7 + 1), 7);
        EXPECT_EQ(schedule.beatAt(-1), -1);
    }
}

// The words of one beat of A minor after a beat of C, for each pattern, at
// 120 beats a minute: a beat is 500 ms.
TEST(PracticeSchedule, WordsOfABeatForEachPattern)
{
    std::vector<TimedWord> down;
    release(down, 1000, CMajorDown);
    strum(down, 1000, AMinorDown);

    std::vector<TimedWord> downUp = down;
    release(downUp, 1250, AMinorDown);
    strum(downUp, 1250, reversed(AMinorDown));

    std::vector<TimedWord> bassFirst;
    release(bassFirst, 1000, CMajorDown);
    bassFirst.push_back(on(1000, 45));

    std::vector<TimedWord> withClick;
    release(withClick, 1000, CMajorDown);
    click(withClick, 1000, true);
    strum(withClick, 1000, AMinorDown);
    std::stable_sort(withClick.begin(), withClick.end(),
                     [](const TimedWord &a, const TimedWord &b) { return a.timeUs < b.timeUs; });

    const struct {
        const char *what;
        StrumPattern pattern;
        bool metronome;
        std::vector<TimedWord> expected;
    } cases[] = {
        {"down", StrumPattern::Down, false, down},
        {"down and up half-way, the up-strum high string first", StrumPattern::DownUp, false, downUp},
        {"the bass alone on the first beat", StrumPattern::BassChord, false, bassFirst},
        {"an accented click with the first beat", StrumPattern::Down, true, withClick},
    };
    for (const auto &c : cases) {
        // C on beats 0 and 1, A minor on beats 2 and 3.
        const PracticeSchedule schedule({CMajor, AMinor}, options(120, 2, c.pattern, false, false, c.metronome));
        EXPECT_EQ(schedule.wordsOfBeat(2, Velocity), c.expected) << c.what;
    }

    // The bass pattern strums the whole chord on the other beats.
    const PracticeSchedule bass({CMajor, AMinor}, options(120, 2, StrumPattern::BassChord, false, false, false));
    std::vector<TimedWord> second;
    release(second, 1500, AMinorDown);
    strum(second, 1500, AMinorDown);
    EXPECT_EQ(bass.wordsOfBeat(3, Velocity), second);
}

TEST(PracticeSchedule, CountInClicksABarWhateverTheMetronome)
{
    const PracticeSchedule schedule({AMinor}, options(60, 4, StrumPattern::Down, true, false, false));
    for (qint64 beat = 0; beat < 4; ++beat) {
        std::vector<TimedWord> expected;
        click(expected, beat * 1000, beat == 0);
        EXPECT_EQ(schedule.wordsOfBeat(beat, Velocity), expected) << beat;
    }
    // Then the chord, with no click: the metronome is off.
    std::vector<TimedWord> first;
    strum(first, 4000, AMinorDown);
    EXPECT_EQ(schedule.wordsOfBeat(4, Velocity), first);
}

TEST(PracticeSchedule, GapsAndTheEndAreSilentAfterTheRelease)
{
    const PracticeSchedule schedule({AMinor, PracticeChord::makeGap(), CMajor},
                                    options(60, 2, StrumPattern::Down, false, false, false));
    std::vector<TimedWord> gapStart;
    release(gapStart, 2000, AMinorDown);
    EXPECT_EQ(schedule.wordsOfBeat(2, Velocity), gapStart);
    EXPECT_TRUE(schedule.wordsOfBeat(3, Velocity).empty());
    std::vector<TimedWord> afterGap;
    strum(afterGap, 4000, CMajorDown);
    EXPECT_EQ(schedule.wordsOfBeat(4, Velocity), afterGap);

    std::vector<TimedWord> end;
    release(end, 6000, CMajorDown);
    EXPECT_EQ(schedule.endBeat(), 6);
    EXPECT_EQ(schedule.wordsOfBeat(6, Velocity), end);
    EXPECT_TRUE(schedule.wordsOfBeat(7, Velocity).empty());
}

TEST(PracticeSchedule, LoopReleasesTheLastChordIntoTheFirst)
{
    const PracticeSchedule schedule({AMinor, CMajor}, options(60, 1, StrumPattern::Down, true, true, false));
    // Count-in 4 beats; A minor on 4, C on 5, A minor again on 6.
    std::vector<TimedWord> again;
    release(again, 6000, CMajorDown);
    strum(again, 6000, AMinorDown);
    EXPECT_EQ(schedule.wordsOfBeat(6, Velocity), again);
    EXPECT_EQ(schedule.beatInBar(6), 0);
}

TEST(PracticeSchedule, NextChordSkipsGapsAndWrapsOnlyWhenLooping)
{
    const std::vector<PracticeChord> chords{AMinor, PracticeChord::makeGap(), CMajor};
    const PracticeSchedule once(chords, options(80, 4, StrumPattern::Down, true, false, false));
    const PracticeSchedule looping(chords, options(80, 4, StrumPattern::Down, true, true, false));
    const struct {
        int index;
        int once;
        int looping;
    } cases[] = {{-1, 0, 0}, {0, 2, 2}, {1, 2, 2}, {2, -1, 0}};
    for (const auto &c : cases) {
        EXPECT_EQ(once.nextSoundingChord(c.index), c.once) << c.index;
        EXPECT_EQ(looping.nextSoundingChord(c.index), c.looping) << c.index;
    }
}

TEST(PracticeSchedule, VelocityGoesIntoEveryNoteOnAndSilenceStaysSilent)
{
    const PracticeSchedule schedule({AMinor}, options(60, 4, StrumPattern::Down, true, false, true));
    for (int velocity : {0, 1, 64, 127}) {
        for (qint64 beat : {0, 1, 4, 5}) {
            for (const TimedWord &timed : schedule.wordsOfBeat(beat, velocity)) {
                if ((timed.word & 0xF0) != 0x90)
                    continue;
                const int carried = int(timed.word >> 16);
                if (velocity == 0)
                    EXPECT_EQ(carried, 0);
                else
                    EXPECT_TRUE(carried >= 1 && carried <= velocity) << velocity << " " << carried;
            }
        }
    }
}
