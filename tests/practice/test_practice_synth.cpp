// The practice schedule through the real synthesiser: FluidSynth with the
// General MIDI SoundFont, its sequencer timing the notes, rendered offline.
// The audio is checked for where each strum begins and which notes it holds.
#include "practice/practice_player.h"
#include "sound/fluidsynth_output.h"
#include "sound/midi_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace strunova;

namespace {

constexpr int LoadTimeoutMs = 30000;
constexpr int FrameMs = 1;

struct Recording {
    std::vector<float> audio;
    double rate = 44100;

    size_t frameOf(double ms) const { return size_t(ms * rate / 1000); }

    double rms(double fromMs, double toMs) const
    {
        double sum = 0;
        const size_t from = frameOf(fromMs), to = std::min(audio.size(), frameOf(toMs));
        for (size_t i = from; i < to; ++i)
            sum += double(audio[i]) * audio[i];
        return std::sqrt(sum / double(std::max<size_t>(1, to - from)));
    }

    // Power of one frequency over a stretch (Hann-windowed DFT bin).
    double powerAt(double fromMs, double toMs, double frequency) const
    {
        const size_t begin = frameOf(fromMs), end = std::min(audio.size(), frameOf(toMs));
        const double n = double(end - begin);
        double re = 0, im = 0;
        for (size_t i = begin; i < end; ++i) {
            const double t = double(i - begin);
            const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * t / n);
            const double phase = 2 * std::numbers::pi * frequency * double(i) / rate;
            re += audio[i] * window * std::cos(phase);
            im += audio[i] * window * std::sin(phase);
        }
        return (re * re + im * im) / (n * n);
    }

    // The first moment within [fromMs, toMs) where the sound's edge (its
    // second difference: the pluck's click, not the ringing strings before
    // it) jumps well above the 10 ms before: where a strum begins.
    double onsetIn(double fromMs, double toMs) const
    {
        std::vector<float> edge(audio.size(), 0.0f);
        for (size_t i = 2; i < audio.size(); ++i)
            edge[i] = audio[i] - 2 * audio[i - 1] + audio[i - 2];
        const Recording edges{edge, rate};
        for (double ms = fromMs; ms < toMs; ms += 0.25) {
            const double now = edges.rms(ms, ms + FrameMs);
            const double before = edges.rms(ms - 10, ms);
            if (now > 1e-4 && now > 3 * before)
                return ms;
        }
        return -1;
    }
};

double frequency(int note)
{
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

} // namespace

TEST(PracticeThroughTheSynthesiser, StrumsLandOnTheBeatWithTheirChordsNotes)
{
    FluidSynthOptions options;
    options.audioDrivers = {};
    FluidSynthOutput synth(options);
    // Marimba: a struck note speaks at once and fades, so each strum's start
    // stands clear of the one before. A guitar's strings ring on over the
    // next strum and hide where its low string begins.
    synth.sendShortMessage(0x0CC0);
    ASSERT_TRUE(synth.waitUntilLoaded(LoadTimeoutMs));
    ASSERT_EQ(synth.state(), OutputState::NoAudioDevice) << synth.statusText().toStdString();
    ASSERT_EQ(synth.timelineMs(), 0);

    // A minor and C by turns, a beat each, at 120 beats a minute.
    const PracticeChord aMinor = PracticeChord::fromTab(QStringLiteral("Am"), QStringLiteral("X 0 2 2 1 0"));
    const PracticeChord cMajor = PracticeChord::fromTab(QStringLiteral("C"), QStringLiteral("X 3 2 0 1 0"));
    PracticeOptions practice;
    practice.tempo = 120;
    practice.beatsPerChord = 1;
    practice.countIn = false;
    practice.loop = true;
    PracticePlayer player(synth, [] { return 110; });
    player.start(PracticeSchedule({aMinor, cMajor}, practice));

    // Rendering stands in for the audio device; the GUI pumps now and then,
    // at uneven times, as a busy window does.
    Recording recording;
    recording.rate = synth.sampleRate();
    const int pumpEveryMs[] = {20, 35, 5, 150, 60, 10};
    const int chunkFrames = int(recording.rate / 1000); // 1 ms
    std::vector<float> left(static_cast<size_t>(chunkFrames)), right(static_cast<size_t>(chunkFrames));
    int untilPump = 0;
    for (int ms = 0, round = 0; ms < 4300; ++ms) {
        if (untilPump-- <= 0) {
            player.pump();
            untilPump = pumpEveryMs[round++ % std::size(pumpEveryMs)];
        }
        ASSERT_TRUE(synth.renderFloat(chunkFrames, left.data(), right.data()));
        for (int i = 0; i < chunkFrames; ++i)
            recording.audio.push_back((left[size_t(i)] + right[size_t(i)]) / 2);
    }
    player.stop();

    const double origin = double(PracticePlayer::StartLeadMs);
    double earliest = 1e9, latest = -1e9;
    for (int beat = 0; beat < 8; ++beat) {
        const double ideal = origin + beat * 500.0;
        const double onset = recording.onsetIn(ideal - 40, ideal + 40);
        // The sequencer plays a note in the 64-frame block (1.45 ms) its time
        // falls in, and the guitar's sample takes a few ms to speak.
        EXPECT_GE(onset, ideal - 0.5) << "beat " << beat;
        EXPECT_LE(onset, ideal + 8) << "beat " << beat;
        earliest = std::min(earliest, onset - ideal);
        latest = std::max(latest, onset - ideal);

        // A minor has A2 in the bass, C has C3: each beat holds its own.
        const bool isAMinor = beat % 2 == 0;
        const double a2 = recording.powerAt(ideal + 60, ideal + 460, frequency(45));
        const double c3 = recording.powerAt(ideal + 60, ideal + 460, frequency(48));
        if (isAMinor)
            EXPECT_GT(a2, 10 * c3) << "beat " << beat;
        else
            EXPECT_GT(c3, 10 * a2) << "beat " << beat;
    }

    // Every strum is as late as every other: in time, beat after beat.
    EXPECT_LE(latest - earliest, 2.0);

    // Stopped: no strum begins any more, and what rang dies away.
    const double stoppedAt = double(recording.audio.size()) * 1000 / recording.rate;
    const double playing = recording.rms(origin, stoppedAt);
    std::vector<float> tail(size_t(recording.rate)), tailRight(size_t(recording.rate));
    ASSERT_TRUE(synth.renderFloat(int(recording.rate), tail.data(), tailRight.data()));
    for (size_t i = 0; i < tail.size(); ++i)
        recording.audio.push_back((tail[i] + tailRight[i]) / 2);
    EXPECT_EQ(recording.onsetIn(stoppedAt + 20, stoppedAt + 1000), -1);
    EXPECT_LT(recording.rms(stoppedAt + 700, stoppedAt + 1000), playing / 20);
}
