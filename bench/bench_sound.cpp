// How closely a strum keeps its schedule: each note-on of a strum should go
// out at (its index) x (step delay) after the strum began. The strum runs on
// the real clock into a recording output; every message is also stamped with
// a microsecond clock so the 0 ms case shows more than whole milliseconds.
#include "chords/chord_record.h"
#include "chords/clock.h"
#include "chords/fingering.h"
#include "chords/strum.h"
#include "sound/midi_player.h"
#include "sound/recording_output.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace strunova;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Forwards to the recording output and keeps a finer stamp beside it.
class StampedOutput final : public MidiOutput {
public:
    // The recorder is held by reference, so it must outlive this output; measure declares it
    // first, so it does.
    explicit StampedOutput(RecordingMidiOutput &recorder) : m_recorder(recorder) {}
    // The stamp is taken before forwarding, so the recorder's own work on the message is not in
    // the time.
    void sendShortMessage(quint32 word) override
    {
        stamps.push_back({word, SteadyClock::now()});
        m_recorder.sendShortMessage(word);
    }
    // Every message forwarded, note-offs included, in the order sent; measure keeps only the
    // note-ons.
    std::vector<std::pair<quint32, SteadyClock::time_point>> stamps;

private:
    RecordingMidiOutput &m_recorder;
};

// A strum port with no cells to show, playing string one to six only, at a fixed step delay,
// sending notes through the player.
class BenchPort final : public StrumPort {
public:
    BenchPort(TMidiPlayer &player, Clock &clock, int delay) : m_player(player), m_clock(clock), m_delay(delay) {}
    void hideAllCells() override {}
    void showCell(int, int, quint32) override {}
    bool playsOneToSix() const override { return true; }
    bool playsSixToOne() const override { return false; }
    int stepDelayMs() const override { return m_delay; }
    void noteOn(quint32 word) override { m_player.NoteOn(word); }
    void noteOff(quint32 word) override { m_player.NoteOff(word); }
    Clock &clock() override { return m_clock; }

private:
    TMidiPlayer &m_player;
    Clock &m_clock;
    int m_delay;
};

// Microsecond figures come from the steady-clock stamps, millisecond figures from the recorder's
// own times; samples counts the note-ons stamped over all strums.
struct Figures {
    double medianUs = 0, worstUs = 0, medianMsRecorded = 0, worstMsRecorded = 0;
    size_t samples = 0;
};

// For an even count this takes the upper of the two middle values; for none it gives 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Each strum gets its own clock, outputs, player and port, so no state is carried from one run to
// the next; the errors of all runs are pooled.
Figures measure(int delay, int strums)
{
    TChordRecord aMinor;
    aMinor.tab = QStringLiteral("0 1 2 2 0 X");
    aMinor.fingers = QStringLiteral("013200");
    aMinor.fingering = *Fingering::fromBaseFields(aMinor.tab, aMinor.fingers, standardGuitar());

    std::vector<double> errorsUs, errorsMs;
    for (int run = 0; run < strums; ++run) {
        SystemClock clock;
        RecordingMidiOutput recorder(clock);
        StampedOutput output(recorder);
        TMidiPlayer player(output, [] { return -100; });
        player.SetOpenStringNotes();
        BenchPort port(player, clock, delay);

        const auto start = SteadyClock::now();
        strumChord(aMinor, player.openStringNotes, player.currentNotes, port);

        // Only note-ons advance the index, so the nth note-on is due at n times the delay: with
        // 200 ms steps the third (index 2) is due at 400 ms, or 400000 µs.
        int index = 0;
        for (const auto &[word, when] : output.stamps) {
            if ((word & 0xFF) != NoteOnStatus)
                continue;
            const double ideal = index * delay * 1000.0;
            errorsUs.push_back(std::chrono::duration<double, std::micro>(when - start).count() - ideal);
            ++index;
        }
        index = 0;
        for (const RecordingMidiOutput::Message &message : recorder.messages()) {
            if ((message.word & 0xFF) != NoteOnStatus)
                continue;
            errorsMs.push_back(static_cast<double>(message.timeMs) - index * delay);
            ++index;
        }
    }
    Figures figures;
    figures.samples = errorsUs.size();
    figures.medianUs = median(errorsUs);
    // Chosen by size, so an early note counts as much as a late one and keeps its sign.
    figures.worstUs = *std::max_element(errorsUs.begin(), errorsUs.end(),
                                        [](double a, double b) { return std::abs(a) < std::abs(b); });
    figures.medianMsRecorded = median(errorsMs);
    // The recorded worst is the plain largest value, the latest note, not the largest in size.
    figures.worstMsRecorded = *std::max_element(errorsMs.begin(), errorsMs.end());
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("Strum note-on timing error against the ideal schedule (A minor, 5 notes)\n");
    std::printf("%8s %8s %8s %14s %14s %16s %16s\n", "step ms", "strums", "notes", "median us", "worst us",
                "median ms (rec)", "worst ms (rec)");
    // Slow steps over few strums, then 0 ms steps over many, where every ideal is 0 and the error
    // is the spread itself.
    for (const auto &[delay, strums] : {std::pair{200, 6}, std::pair{0, 2000}}) {
        const Figures f = measure(delay, strums);
        std::printf("%8d %8d %8zu %14.1f %14.1f %16.1f %16.1f\n", delay, strums, f.samples, f.medianUs, f.worstUs,
                    f.medianMsRecorded, f.worstMsRecorded);
    }
    return 0;
}
