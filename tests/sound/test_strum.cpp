/*
 * Checks strumChord through a StrumRig that implements StrumPort. The rig's fake clock and its
 * LoggingOutput write into one shared log, so grid calls, event rounds, sleeps and MIDI messages
 * can be compared as a single ordered sequence. A strum hides the grid, then for each sounded
 * string shows its cell, runs events, sends a note-on and sleeps the step delay. After a pause of
 * twice the delay it sends a 96-note release sweep; the six-to-one direction also sweeps before it
 * starts. The tests cover order, timing, which words stay in currentNotes, other instruments,
 * settings changed mid-strum, and how a bad finger digit is reported.
 */
#include "chords/chord_record.h"
#include "chords/error.h"
#include "chords/fingering.h"
#include "chords/instrument.h"
#include "chords/strum.h"
#include "sound/midi_output.h"
#include "sound/midi_player.h"
#include "fake_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

using namespace strunova;

namespace {

// One line of everything the strum does, in order: grid calls, event rounds,
// sleeps and the messages as they reach the output.
using Log = std::vector<std::string>;

class LoggingOutput final : public MidiOutput {
public:
    LoggingOutput(Log &log, const Clock &clock) : m_log(log), m_clock(clock) {}
    void sendShortMessage(quint32 word) override
    {
        // The note byte is bits 8-15 and the velocity is everything above bit 16, so a velocity-0
        // message logs "v0".
        const quint32 status = word & 0xFF;
        const std::string kind = status == 0x90 ? "on" : status == 0x80 ? "off" : "status" + std::to_string(status);
        m_log.push_back(kind + " " + std::to_string((word >> 8) & 0xFF) + " v" + std::to_string(word >> 16));
        // Records each message's status with the fake clock's time, which the schedule test uses
        // to check when notes and releases went out.
        times.push_back({status, m_clock.nowMs()});
    }
    std::vector<std::pair<quint32, qint64>> times; // status, time of sending

private:
    Log &m_log;
    const Clock &m_clock;
};

struct StrumRig : StrumPort {
    StrumRig()
    {
        // Without this the open string words stay zero.
        player.SetOpenStringNotes();
        fake.onSleep = [this](int ms) { log.push_back("sleep " + std::to_string(ms)); };
        // Each event round is logged. duringEvents receives the round number, so a test can change
        // the rig's settings at a chosen step of the strum.
        fake.onEvents = [this](int round) {
            log.push_back("events");
            if (duringEvents)
                duringEvents(round);
        };
    }

    void hideAllCells() override { log.push_back("hide"); }
    void showCell(int string, int fret, quint32 colour) override
    {
        log.push_back("show " + std::to_string(string) + " " + std::to_string(fret) + " " + std::to_string(colour));
    }
    // Both direction queries come from one flag, so exactly one of them is true.
    bool playsOneToSix() const override { return !sixToOne; }
    bool playsSixToOne() const override { return sixToOne; }
    int stepDelayMs() const override { return delay; }
    // Notes go through the player, so each message uses the volume the rig holds at that moment.
    void noteOn(quint32 word) override { player.NoteOn(word); }
    void noteOff(quint32 word) override { player.NoteOff(word); }
    Clock &clock() override { return fake; }

    // A line's tablature (string 1 first) and finger digits, its
    // fingering read from them when they are well formed.
    void strum(const QString &fingers, const QString &tab)
    {
        TChordRecord record;
        record.tab = tab;
        record.fingers = fingers;
        // A malformed field gives an empty Fingering, so bad finger digits still reach strumChord,
        // which reports them.
        record.fingering = Fingering::fromBaseFields(tab, fingers, standardGuitar()).value_or(Fingering());
        strumChord(record, player.openStringNotes, player.currentNotes, *this);
    }

    Log log;
    test::FakeClock fake;
    LoggingOutput output{log, fake};
    int volume = -100;
    TMidiPlayer player{output, [this] { return volume; }};
    bool sixToOne = false;
    int delay = 200;
    std::function<void(int round)> duringEvents;
};

// Fields run from string 1 to string 6; X leaves string 6 muted.
const QString AMinorTab = QStringLiteral("0 1 2 2 0 X");
const QString AMinorFingers = QStringLiteral("013200");

// One sounded cell: mark, let events run, note on, pause.
Log soundedCell(int string, int fret, quint32 colour, int note, int velocity, int delay)
{
    return {"show " + std::to_string(string) + " " + std::to_string(fret) + " " + std::to_string(colour), "events",
            "on " + std::to_string(note) + " v" + std::to_string(velocity), "sleep " + std::to_string(delay)};
}

// The release sweep: a note-off for each of the 96 cells.
Log sweep(bool oneToSix, int velocity)
{
    // Outer loop over strings, inner loop over frets 0..15. Forward starts at string 1 fret 0
    // ("off 64"). Backward starts at string 6 fret 15 (40 + 15, so "off 55") and ends at "off 64".
    const int openNotes[6] = {64, 59, 55, 50, 45, 40};
    Log lines;
    for (int i = 0; i < 6; ++i) {
        const int string = oneToSix ? i : 5 - i;
        for (int j = 0; j < 16; ++j)
            lines.push_back("off " + std::to_string(openNotes[string] + (oneToSix ? j : 15 - j)) + " v"
                            + std::to_string(velocity));
    }
    return lines;
}

Log join(std::initializer_list<Log> parts)
{
    Log all;
    for (const Log &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Strings 1-5 hold the A minor words without velocity. String 6 is muted and keeps 0x1234, the
// value each test plants there first.
const StringWords AMinorWords = {0x4090, 0x3C90, 0x3990, 0x3490, 0x2D90, 0x1234};

} // namespace

TEST(Strum, AMinorFromString1To6)
{
    StrumRig rig;
    rig.player.currentNotes[5] = 0x1234; // string 6 keeps the word of an earlier strum
    rig.strum(AMinorFingers, AMinorTab);
    // The colours are packed with red in the low byte: 255 is red, 32768 (0x008000) is green and
    // 16711680 (0xFF0000) is blue. Open strings (fret 0) use 0.
    const Log expected = join({
        {"hide"},
        soundedCell(1, 0, 0, 64, 100, 200),
        soundedCell(2, 1, 255, 60, 100, 200),
        soundedCell(3, 2, 32768, 57, 100, 200),
        soundedCell(4, 2, 16711680, 52, 100, 200),
        soundedCell(5, 0, 0, 45, 100, 200),
        {"sleep 400"},
        sweep(true, 100),
    });
    EXPECT_EQ(rig.log, expected);
    EXPECT_EQ(rig.player.currentNotes, AMinorWords);
}

TEST(Strum, AMinorFromString6To1SweepsBeforeAndAfter)
{
    StrumRig rig;
    rig.sixToOne = true;
    rig.player.currentNotes[5] = 0x1234;
    rig.strum(AMinorFingers, AMinorTab);
    // Six-to-one first waits twice the delay and sweeps forward, then sounds strings 5 to 1, waits
    // again and sweeps backward.
    const Log expected = join({
        {"hide", "sleep 400"},
        sweep(true, 100),
        soundedCell(5, 0, 0, 45, 100, 200),
        soundedCell(4, 2, 16711680, 52, 100, 200),
        soundedCell(3, 2, 32768, 57, 100, 200),
        soundedCell(2, 1, 255, 60, 100, 200),
        soundedCell(1, 0, 0, 64, 100, 200),
        {"sleep 400"},
        sweep(false, 100),
    });
    EXPECT_EQ(rig.log, expected);
    EXPECT_EQ(rig.player.currentNotes, AMinorWords);
}

TEST(Strum, MessagesKeepTheScheduleOfTheStepDelay)
{
    const struct {
        bool sixToOne;
        int delay;
        std::vector<qint64> noteOnTimes;
        qint64 firstSweep, secondSweep; // -1: none
    } cases[] = {
        {false, 200, {0, 200, 400, 600, 800}, 1400, -1},
        {false, 0, {0, 0, 0, 0, 0}, 0, -1},
        {false, 1000, {0, 1000, 2000, 3000, 4000}, 7000, -1},
        {true, 200, {400, 600, 800, 1000, 1200}, 400, 1800},
        {true, 0, {0, 0, 0, 0, 0}, 0, 0},
    };
    for (const auto &c : cases) {
        StrumRig run;
        run.sixToOne = c.sixToOne;
        run.delay = c.delay;
        run.strum(AMinorFingers, AMinorTab);
        std::vector<qint64> noteOns, offTimes;
        for (const auto &[status, time] : run.output.times)
            (status == 0x90 ? noteOns : offTimes).push_back(time);
        EXPECT_EQ(noteOns, c.noteOnTimes) << c.sixToOne << " " << c.delay;
        ASSERT_EQ(offTimes.size(), c.secondSweep < 0 ? 96u : 192u);
        EXPECT_EQ(offTimes.front(), c.firstSweep);
        EXPECT_EQ(offTimes[95], c.firstSweep);
        if (c.secondSweep >= 0) {
            EXPECT_EQ(offTimes.back(), c.secondSweep);
        }
        qint64 total = 0;
        for (int ms : run.fake.sleeps)
            total += ms;
        // (n + 2) steps one way, (n + 4) the other.
        EXPECT_EQ(total, (5 + (c.sixToOne ? 4 : 2)) * c.delay);
    }
}

TEST(Strum, WhichNotesSoundAndWhichStayInCurrentNotes)
{
    const struct {
        const char *what;
        QString tab;
        bool sixToOne;
        std::vector<std::string> noteOns;
        quint32 string1Word, string2Word;
    } cases[] = {
        {"fret 15 on strings 1 and 2", QStringLiteral("15 15 X X X X"), false, {"on 79 v100", "on 74 v100"}, 0x4F90, 0x4A90},
        {"strings 1 and 2, 6 to 1", QStringLiteral("3 1 X X X X"), true, {"on 60 v100", "on 67 v100"}, 0x4390, 0x3C90},
        {"only string 6", QStringLiteral("X X X X X 3"), false, {"on 43 v100"}, 0, 0},
        {"every string muted", QStringLiteral("X X X X X X"), false, {}, 0, 0},
    };
    for (const auto &c : cases) {
        StrumRig run;
        run.sixToOne = c.sixToOne;
        run.strum(QStringLiteral("123400"), c.tab);
        std::vector<std::string> noteOns;
        for (const std::string &line : run.log) {
            if (line.starts_with("on "))
                noteOns.push_back(line);
        }
        EXPECT_EQ(noteOns, c.noteOns) << c.what;
        EXPECT_EQ(run.player.currentNotes[0], c.string1Word) << c.what;
        EXPECT_EQ(run.player.currentNotes[1], c.string2Word) << c.what;
        EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "hide"), 1) << c.what;
    }
}

// Any instrument's fingering: the ukulele's C (0 0 0 3, strings G4 C4 E4 A4
// as a tablature writes them) sounds string 1 first, and its sweep covers
// its four strings.
TEST(Strum, PlaysAFingeringOnAnotherInstrument)
{
    StrumRig rig;
    const Instrument ukulele = *parseTuning(QStringLiteral("ukulele"));
    rig.player.setInstrument(ukulele);
    // The rig's constructor set the guitar's open strings, so they are set again for the ukulele's
    // four strings.
    rig.player.SetOpenStringNotes();
    Fingering c(4);
    for (const auto &[string, fret, finger] : {std::tuple{1, 3, 3}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}) {
        c.setFret(string, fret);
        c.setFinger(string, finger);
    }
    // This overload takes a Fingering and its digits directly instead of a chord record.
    strumChord(c, c.fingerDigits(), rig.player.openStringNotes, rig.player.currentNotes, rig);
    std::vector<std::string> noteOns;
    for (const std::string &line : rig.log)
        if (line.starts_with("on "))
            noteOns.push_back(line);
    // String 1 sounds 69 + 3 = 72; strings 2 to 4 are open.
    EXPECT_EQ(noteOns, (std::vector<std::string>{"on 72 v100", "on 64 v100", "on 60 v100", "on 67 v100"}));
    EXPECT_EQ(std::count_if(rig.log.begin(), rig.log.end(), [](const std::string &l) { return l.starts_with("off "); }),
              4 * FretCount);
    EXPECT_EQ(rig.player.currentNotes, (StringWords{0x4890, 0x4090, 0x3C90, 0x4390}));
}

TEST(Strum, ChangesMadeDuringTheStrumApplyFromTheNextStep)
{
    StrumRig rig;
    rig.duringEvents = [&rig](int round) {
        // Round 2 belongs to string 2's step. Its note-on that follows already uses velocity 0,
        // and the pause after it is 50 instead of 200.
        if (round == 2) {
            rig.delay = 50;      // a speed button
            rig.volume = 0;      // the mute button
            rig.sixToOne = true; // the other radio button
        }
    };
    rig.strum(AMinorFingers, QStringLiteral("0 1 X X X X"));
    const Log expected = join({
        {"hide"},
        soundedCell(1, 0, 0, 64, 100, 200),
        soundedCell(2, 1, 255, 60, 0, 50), // a velocity-0 note-on: silent, still marked
        {"sleep 100"},
        sweep(true, 0),
        // The backward pass had not been asked for when the strum began,
        // but the buttons are read when each pass begins.
        soundedCell(2, 1, 255, 60, 0, 50),
        soundedCell(1, 0, 0, 64, 0, 50),
        {"sleep 100"},
        sweep(false, 0),
    });
    EXPECT_EQ(rig.log, expected);
}

TEST(Strum, ABadFingerReleasesWhatTheStrumStartedAndReportsIt)
{
    const struct {
        QString fingers;
        bool sixToOne;
        const char *message;
        Log afterFirstNotes;
    } cases[] = {
        // String 3 sounds with finger "x": strings 1 and 2 were started.
        {"01x200", false, "'x' is not a valid integer value", {"off 64 v100", "off 60 v100"}},
        // Fingers too short for string 5, reached first in the 6-to-1 pass.
        {"0132", true, "'' is not a valid integer value", {}},
        // Backwards: strings 5 and 4 started before string 3's "-".
        {"01-200", true, "'-' is not a valid integer value", {"off 45 v100", "off 52 v100"}},
    };
    for (const auto &c : cases) {
        StrumRig run;
        run.sixToOne = c.sixToOne;
        try {
            run.strum(c.fingers, AMinorTab);
            ADD_FAILURE() << "no error for " << c.fingers.toStdString();
        } catch (const Error &error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        }
        // The log ends with the last note-on's pause, then the releases.
        Log tail;
        // The tail is everything after the last note's pause. If no note started, the tail is the
        // last afterFirstNotes.size() lines, which is empty for the case where nothing started.
        auto lastSleep = std::find(run.log.rbegin(), run.log.rend(), "sleep 200");
        if (lastSleep != run.log.rend())
            tail.assign(lastSleep.base(), run.log.end());
        else
            tail.assign(run.log.end() - static_cast<long>(c.afterFirstNotes.size()), run.log.end());
        EXPECT_EQ(tail, c.afterFirstNotes) << c.fingers.toStdString();
    }
}

TEST(Strum, FingersWithoutAColourAreSkipped)
{
    StrumRig rig;
    // Finger 7 on string 2 has no colour, so that string is neither shown nor sounded and its
    // current note stays 0.
    rig.strum(QStringLiteral("073200"), AMinorTab);
    const auto shown = std::count_if(rig.log.begin(), rig.log.end(), [](const std::string &l) { return l.starts_with("show"); });
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(std::find(rig.log.begin(), rig.log.end(), "on 60 v100"), rig.log.end());
    EXPECT_EQ(rig.player.currentNotes[1], 0u);
}
