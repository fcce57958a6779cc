#include "practice/practice_schedule.h"

#include <gtest/gtest.h>

#include <stdexcept>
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
    EXPECT_EQ(AMinor.shape.tablature(), QStringLiteral("X 0 2 2 1 0"));
    EXPECT_EQ(AMinor.shape.fret(1), 0);
    EXPECT_EQ(AMinor.shape.fret(6), Fingering::Muted);
    // A text that is no tablature (a lower-case x, a fret past the neck, a
    // missing string) plays nothing rather than a guess at part of it.
    const PracticeChord odd = PracticeChord::fromTab(QStringLiteral("?"), QStringLiteral("12 x 16 -1 0"));
    EXPECT_FALSE(odd.sounds());
    EXPECT_TRUE(PracticeSchedule::strumNotes(odd, true).empty());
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

// The ramp raises the tempo at the rounds it names, never above its top,
// and the beats follow: each begins where the one before ends.
TEST(PracticeSchedule, RampRaisesTheTempoRoundByRoundAndHoldsTheTop)
{
    const auto ramp = [](int tempo, int step, int every, int top, bool loop) {
        PracticeOptions o = options(tempo, 2, StrumPattern::Down, true, loop, false);
        o.ramp = true;
        o.rampStep = step;
        o.rampEvery = every;
        o.rampTop = top;
        return o;
    };
    const struct {
        const char *what;
        PracticeOptions options;
        std::vector<int> tempoOfRound; // rounds 0, 1, 2, ...
    } cases[] = {
        {"5 up every round to 100", ramp(80, 5, 1, 100, true), {80, 85, 90, 95, 100, 100, 100}},
        {"20 up every second round, the top cuts the last step", ramp(80, 20, 2, 130, true),
         {80, 80, 100, 100, 120, 120, 130, 130}},
        {"starting above the top stays where it started", ramp(150, 5, 1, 120, true), {150, 150, 150}},
        {"the ramp off", [&] { PracticeOptions o = ramp(80, 5, 1, 100, true); o.ramp = false; return o; }(),
         {80, 80, 80}},
        {"without a loop there is one round", ramp(80, 5, 1, 100, false), {80}},
    };
    for (const auto &c : cases) {
        // Two chords of two beats: a round is 4 beats, after a count-in of 4.
        const PracticeSchedule schedule({AMinor, CMajor}, c.options);
        for (qint64 beat = 0; beat < 4; ++beat)
            EXPECT_EQ(schedule.tempoOnBeat(beat), c.options.tempo) << c.what << ": the count-in, beat " << beat;
        for (size_t round = 0; round < c.tempoOfRound.size(); ++round) {
            for (qint64 inRound = 0; inRound < 4; ++inRound) {
                const qint64 beat = 4 + qint64(round) * 4 + inRound;
                EXPECT_EQ(schedule.tempoOnBeat(beat), c.tempoOfRound[round]) << c.what << ", beat " << beat;
                EXPECT_EQ(schedule.roundOfBeat(beat), qint64(round)) << c.what;
            }
        }
        const qint64 beats = 4 + qint64(c.tempoOfRound.size()) * 4;
        qint64 expectedStart = 0;
        for (qint64 beat = 0; beat < beats; ++beat) {
            ASSERT_EQ(schedule.beatStartUs(beat), expectedStart) << c.what << ", beat " << beat;
            EXPECT_EQ(schedule.beatLengthUs(beat), 60'000'000 / schedule.tempoOnBeat(beat)) << c.what;
            EXPECT_EQ(schedule.beatAt(expectedStart), beat) << c.what;
            EXPECT_EQ(schedule.beatAt(expectedStart - 1), beat - 1) << c.what;
            expectedStart += schedule.beatLengthUs(beat);
        }
    }
}

// A tempo changed while playing moves only the beats from the one it starts
// on: those before keep their times, that one begins where its predecessor
// ends, and every chord keeps its beat, none left out, none twice.
TEST(PracticeSchedule, ALiveTempoChangeSpacesTheBeatsFromItsBeatOn)
{
    const PracticeOptions at120 = options(120, 1, StrumPattern::Down, false, true, false);
    PracticeSchedule schedule({AMinor, CMajor}, at120);
    std::vector<int> chordsBefore;
    for (qint64 beat = 0; beat < 12; ++beat)
        chordsBefore.push_back(schedule.chordOnBeat(beat));

    PracticeOptions at60 = at120;
    at60.tempo = 60;
    at60.metronome = true;
    at60.beatsPerChord = 3; // not a thing that changes while playing: ignored
    schedule.changeFrom(5, at60);
    PracticeOptions at240 = at120;
    at240.tempo = 240;
    schedule.changeFrom(8, at240);

    // 500 ms beats up to beat 5, 1000 ms beats from 5 to 8, 250 ms from 8.
    const qint64 expectedMs[] = {0, 500, 1000, 1500, 2000, 2500, 3500, 4500, 5500, 5750, 6000, 6250};
    for (qint64 beat = 0; beat < 12; ++beat) {
        EXPECT_EQ(schedule.beatStartUs(beat), expectedMs[beat] * Ms) << beat;
        EXPECT_EQ(schedule.beatAt(expectedMs[beat] * Ms), beat) << beat;
        EXPECT_EQ(schedule.beatAt(expectedMs[beat] * Ms - 1), beat - 1) << beat;
        EXPECT_EQ(schedule.chordOnBeat(beat), chordsBefore[size_t(beat)]) << beat;
    }
    EXPECT_EQ(schedule.tempoOnBeat(4), 120);
    EXPECT_EQ(schedule.tempoOnBeat(5), 60);
    EXPECT_EQ(schedule.tempoOnBeat(8), 240);
    EXPECT_EQ(schedule.options().beatsPerChord, 1);

    // The words of the beat it starts on: C strummed at 2500 ms, A minor
    // released just before, and the metronome switched on with it.
    std::vector<TimedWord> fifth;
    release(fifth, 2500, AMinorDown);
    click(fifth, 2500, true);
    strum(fifth, 2500, CMajorDown);
    std::stable_sort(fifth.begin(), fifth.end(),
                     [](const TimedWord &a, const TimedWord &b) { return a.timeUs < b.timeUs; });
    EXPECT_EQ(schedule.wordsOfBeat(5, Velocity), fifth);
    std::vector<TimedWord> fourth;
    release(fourth, 2000, CMajorDown);
    strum(fourth, 2000, AMinorDown);
    EXPECT_EQ(schedule.wordsOfBeat(4, Velocity), fourth) << "a beat before the change has no click";

    // A change from an earlier beat replaces those after it; from beat 0 it
    // is as if it had started so.
    schedule.changeFrom(6, at120);
    EXPECT_EQ(schedule.beatStartUs(9), 3500 * Ms + 3 * 500 * Ms);
    schedule.changeFrom(0, at240);
    EXPECT_EQ(schedule.beatStartUs(9), 9 * 250 * Ms);
}

// With the ramp on, a tempo set while playing is where the ramp goes on from.
TEST(PracticeSchedule, TheRampClimbsOnFromALiveTempo)
{
    PracticeOptions o = options(100, 1, StrumPattern::Down, false, true, false);
    o.ramp = true;
    o.rampStep = 10;
    o.rampTop = 200;
    PracticeSchedule schedule({AMinor, CMajor}, o); // a round is two beats
    EXPECT_EQ(schedule.tempoOnBeat(3), 110);
    o.tempo = 60;
    schedule.changeFrom(3, o); // half-way through round 1
    const int expected[] = {100, 100, 110, 60, 70, 70, 80};
    for (qint64 beat = 0; beat < 7; ++beat)
        EXPECT_EQ(schedule.tempoOnBeat(beat), expected[beat]) << beat;
}

// The rows checked in the list: played in list order, looped, the gaps among
// them kept; nothing checked (or nothing valid) plays the whole list.
TEST(PracticeSchedule, ASelectedPartIsPlayedAndLooped)
{
    const PracticeChord GMajor = PracticeChord::fromTab(QStringLiteral("G"), QStringLiteral("3 2 0 0 0 3"));
    const std::vector<PracticeChord> list{AMinor, PracticeChord::makeGap(), CMajor, GMajor};
    const struct {
        const char *what;
        std::vector<int> part;
        bool loop;
        std::vector<int> chords; // chordOnBeat from beat 0
        std::vector<int> steps;
        std::vector<int> next;   // nextSoundingChord of each chord on the way
    } cases[] = {
        {"two of four, checked out of order", {3, 0}, true, {0, 3, 0, 3, 0}, {0, 1, 0, 1, 0}, {3, 0, 3, 0, 3}},
        {"a gap among them", {0, 1, 2}, true, {0, 1, 2, 0}, {0, 1, 2, 0}, {2, 2, 0, 2}},
        {"once through", {2, 3}, false, {2, 3, -1}, {0, 1, -1}, {3, -1, 2}},
        {"nothing checked", {}, true, {0, 1, 2, 3, 0}, {0, 1, 2, 3, 0}, {2, 2, 3, 0, 2}},
        {"nothing valid", {-1, 7}, false, {0, 1, 2, 3, -1}, {0, 1, 2, 3, -1}, {2, 2, 3, -1, 0}},
    };
    for (const auto &c : cases) {
        const PracticeSchedule schedule(list, options(60, 1, StrumPattern::Down, false, c.loop, false), c.part);
        std::vector<int> chords, steps, next;
        for (qint64 beat = 0; beat < qint64(c.chords.size()); ++beat) {
            chords.push_back(schedule.chordOnBeat(beat));
            steps.push_back(schedule.stepOnBeat(beat));
            next.push_back(schedule.nextSoundingChord(chords.back()));
        }
        EXPECT_EQ(chords, c.chords) << c.what;
        EXPECT_EQ(steps, c.steps) << c.what;
        EXPECT_EQ(next, c.next) << c.what;
    }

    // Round the loop, the last chord of the part goes into its first.
    const PracticeSchedule looped(list, options(60, 1, StrumPattern::Down, false, true, false), {0, 3});
    EXPECT_EQ(looped.stepCount(), 2);
    std::vector<TimedWord> again;
    release(again, 2000, {43, 47, 50, 55, 59, 67});
    strum(again, 2000, AMinorDown);
    EXPECT_EQ(looped.wordsOfBeat(2, Velocity), again);
}

namespace {

const Instrument &tableRow(const char *alias)
{
    for (const Instrument &instrument : instrumentTable())
        if (instrument.alias == QLatin1String(alias))
            return instrument;
    throw std::logic_error(alias);
}

} // namespace

// A chord plays the strings of its own instrument: the ukulele's re-entrant
// G4 C4 E4 A4, the seven-string guitar's D2 G2 B2 D3 G3 B3 D4, a tuning of
// the guitar's six strings. The notes are written out by hand here.
TEST(PracticeChord, StrumsTheNotesOfItsOwnInstrument)
{
    const struct {
        const char *alias; // nullptr: the standard guitar
        const char *name;
        const char *tab;
        std::vector<int> down;
        int bass;
    } cases[] = {
        {"ukulele", "C", "0 0 0 3", {67, 60, 64, 72}, 60},
        {"ukulele", "Am", "2 0 0 0", {69, 60, 64, 69}, 60},
        {"ukulele", "G7", "0 2 1 2", {67, 62, 65, 71}, 62},
        {"seven-string", "G", "0 0 0 0 0 0 0", {38, 43, 47, 50, 55, 59, 62}, 38},
        {"seven-string", "Am", "X 2 1 2 2 1 2", {45, 48, 52, 57, 60, 64}, 45},
        {"drop-d", "D", "0 X 0 2 3 2", {38, 50, 57, 62, 66}, 38},
        {nullptr, "Am", "X 0 2 2 1 0", AMinorDown, 45},
    };
    for (const auto &c : cases) {
        const Instrument &instrument = c.alias ? tableRow(c.alias) : standardGuitar();
        SCOPED_TRACE(std::string(c.alias ? c.alias : "guitar") + " " + c.name);
        const PracticeChord chord = PracticeChord::fromTab(QString::fromLatin1(c.name), QString::fromLatin1(c.tab), instrument);
        ASSERT_TRUE(chord.sounds());
        EXPECT_EQ(chord.shape.stringCount(), instrument.stringCount());
        EXPECT_EQ(chord.onStandardGuitar(), c.alias == nullptr);
        EXPECT_EQ(PracticeSchedule::strumNotes(chord, true), c.down);
        EXPECT_EQ(PracticeSchedule::strumNotes(chord, false), reversed(c.down));
        EXPECT_EQ(PracticeSchedule::bassNote(chord), c.bass);
    }
    // A guitar's tablature is no ukulele chord, nor a ukulele's a guitar's:
    // the wrong number of strings plays nothing rather than part of it.
    EXPECT_FALSE(PracticeChord::fromTab(QStringLiteral("C"), QStringLiteral("0 0 3"), tableRow("ukulele")).sounds());
    EXPECT_FALSE(PracticeChord::fromTab(QStringLiteral("C"), QStringLiteral("0 0 0 3"), standardGuitar()).sounds());
}

// The bass-and-chord pattern on the ukulele starts from its lowest note, the
// C string, not the high G that a tablature writes first.
TEST(PracticeSchedule, BassOfAReentrantChordIsItsLowestNote)
{
    const PracticeChord c = PracticeChord::fromTab(QStringLiteral("C"), QStringLiteral("0 0 0 3"), tableRow("ukulele"));
    const PracticeSchedule schedule({c}, options(120, 2, StrumPattern::BassChord, false, false, false));
    EXPECT_EQ(schedule.wordsOfBeat(0, Velocity), (std::vector<TimedWord>{on(0, 60)}));
    std::vector<TimedWord> second;
    release(second, 500, {67, 60, 64, 72});
    strum(second, 500, {67, 60, 64, 72});
    EXPECT_EQ(schedule.wordsOfBeat(1, Velocity), second);
}
