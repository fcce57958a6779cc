/*
 * Tests the FluidSynth output offline, with no audio driver, so that sound is rendered into
 * buffers and measured instead of played. RenderingClock joins the pieces: a strum sleeps on it
 * between strings, and each sleep renders that many milliseconds of synthesiser output, so the
 * audio follows the strum's steps exactly. SynthPort passes strumChord's note words to a
 * TMidiPlayer that drives the synthesiser. powerAt and rms then measure single pitches and
 * loudness over chosen stretches of that audio. Each test waits for the sound font to load before
 * it checks state or renders.
 */
#include "chords/chord_record.h"
#include "chords/clock.h"
#include "chords/fingering.h"
#include "chords/strum.h"
#include "sound/fluidsynth_output.h"
#include "sound/midi_player.h"

#include <gtest/gtest.h>

#include <atomic>

#include <QFile>
#include <QTemporaryFile>

#include <cmath>
#include <numbers>
#include <vector>

using namespace strunova;

namespace {

constexpr int LoadTimeoutMs = 30000;

// An empty driver list opens no device, which is why the default sound font settles as
// NoAudioDevice and the driver name stays empty.
FluidSynthOptions offline(const QString &soundFont = DefaultSoundFont)
{
    FluidSynthOptions options;
    options.soundFont = soundFont;
    options.audioDrivers = {};
    return options;
}

// A clock that renders the synthesiser's output while it "sleeps", so the
// audio has exactly the strum's timeline.
class RenderingClock final : public Clock {
public:
    explicit RenderingClock(FluidSynthOutput &synth) : m_synth(synth) {}
    void sleepMs(int milliseconds) override
    {
        // Milliseconds become frames by truncation; at 44100 Hz a 300 ms step gives 13230 frames.
        const int frames = static_cast<int>(m_synth.sampleRate() * milliseconds / 1000.0);
        std::vector<float> left(static_cast<size_t>(frames)), right(static_cast<size_t>(frames));
        if (frames > 0 && m_synth.renderFloat(frames, left.data(), right.data())) {
            for (int i = 0; i < frames; ++i)
                audio.push_back((left[static_cast<size_t>(i)] + right[static_cast<size_t>(i)]) / 2);
        } else {
            // When nothing is rendered, silence of the same length keeps the audio aligned with
            // the clock's time.
            audio.resize(audio.size() + static_cast<size_t>(frames), 0.0f);
        }
        m_now += milliseconds;
    }
    void processEvents() override {}
    qint64 nowMs() const override { return m_now; }

    std::vector<float> audio;

private:
    FluidSynthOutput &m_synth;
    qint64 m_now = 0;
};

// The grid calls do nothing; strings are played only from one to six, and the 300 ms step delay
// sets the time windows the strum test measures.
class SynthPort final : public StrumPort {
public:
    SynthPort(TMidiPlayer &player, Clock &clock) : m_player(player), m_clock(clock) {}
    void hideAllCells() override {}
    void showCell(int, int, quint32) override {}
    bool playsOneToSix() const override { return true; }
    bool playsSixToOne() const override { return false; }
    int stepDelayMs() const override { return 300; }
    void noteOn(quint32 word) override { m_player.NoteOn(word); }
    void noteOff(quint32 word) override { m_player.NoteOff(word); }
    Clock &clock() override { return m_clock; }

private:
    TMidiPlayer &m_player;
    Clock &m_clock;
};

// Power of one frequency over a stretch of audio (Hann-windowed DFT bin).
double powerAt(const std::vector<float> &audio, double sampleRate, double fromMs, double toMs, double frequency)
{
    // Times in milliseconds become sample indices; end is clamped to the audio so a window past
    // the end is cut short.
    const size_t begin = static_cast<size_t>(fromMs * sampleRate / 1000);
    const size_t end = std::min(audio.size(), static_cast<size_t>(toMs * sampleRate / 1000));
    const double n = static_cast<double>(end - begin);
    double re = 0, im = 0;
    for (size_t i = begin; i < end; ++i) {
        const double t = static_cast<double>(i - begin);
        // The Hann window tapers the stretch's edges to zero, which keeps neighbouring pitches
        // from leaking into the measured bin.
        const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * t / n);
        const double phase = 2 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate;
        re += audio[i] * window * std::cos(phase);
        im += audio[i] * window * std::sin(phase);
    }
    // Dividing by n squared makes stretches of different lengths comparable.
    return (re * re + im * im) / (n * n);
}

double noteFrequency(int note)
{
    // MIDI note 69 is A4 at 440 Hz and each semitone multiplies by the twelfth root of two, so
    // note 57 gives 220 Hz and note 45 gives 110 Hz.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

double rms(const std::vector<float> &audio, size_t from, size_t to)
{
    double sum = 0;
    for (size_t i = from; i < to && i < audio.size(); ++i)
        sum += double(audio[i]) * audio[i];
    // The max with one keeps an empty range from dividing by zero; samples past the audio's end
    // count as zero.
    return std::sqrt(sum / double(std::max<size_t>(1, to - from)));
}

} // namespace

TEST(FluidSynthOutput, StatusTellsWhyThereIsNoSound)
{
    QTemporaryFile notASoundFont;
    ASSERT_TRUE(notASoundFont.open());
    notASoundFont.write("RIFF but not really a SoundFont");
    notASoundFont.flush();

    // The default sound font loads but has no device; a missing file and a file that only starts
    // like RIFF both end as NoSoundFont, with the path as the reason.
    const struct {
        QString soundFont;
        OutputState expected;
    } cases[] = {
        {DefaultSoundFont, OutputState::NoAudioDevice},
        {QStringLiteral("/nonexistent/none.sf2"), OutputState::NoSoundFont},
        {notASoundFont.fileName(), OutputState::NoSoundFont},
    };
    for (const auto &c : cases) {
        FluidSynthOutput synth(offline(c.soundFont));
        std::atomic<int> settledCalls{0};
        std::atomic<OutputState> settled{OutputState::Loading};
        synth.whenSettled([&](OutputState state, const QString &) {
            settled = state;
            ++settledCalls;
        });
        // Words sent while loading are queued, not lost or crashed on.
        synth.sendShortMessage(0x18C0);
        synth.sendShortMessage(0x644090);
        ASSERT_TRUE(synth.waitUntilLoaded(LoadTimeoutMs));
        EXPECT_EQ(synth.state(), c.expected) << c.soundFont.toStdString();
        // The settle callback runs exactly once, even though it was registered before loading
        // finished.
        EXPECT_EQ(settledCalls, 1);
        EXPECT_EQ(settled, c.expected);
        if (c.expected == OutputState::NoSoundFont) {
            EXPECT_EQ(synth.stateReason(), c.soundFont);
        }
        // A listener that comes late hears the settled state at once.
        OutputState late = OutputState::Loading;
        synth.whenSettled([&](OutputState state, const QString &) { late = state; });
        EXPECT_EQ(late, c.expected);
        EXPECT_TRUE(synth.statusText().startsWith(outputStateText(c.expected)));
        EXPECT_TRUE(synth.audioDriverName().isEmpty());
        // A word is also sent after the state has settled, with no sound font in two of the cases.
        synth.sendShortMessage(0x644080);
    }
}

TEST(FluidSynthOutput, DecodesNoteOffsAsAMidiDeviceDoes)
{
    // An organ holds its note until released, so silence after the release
    // message shows the message was understood as a note-off.
    const struct {
        const char *what;
        quint32 release; // 0: not released
        bool silentAfter;
    } cases[] = {
        {"note-off", 0x004580, true},
        {"note-off with velocity", 0x644580, true},
        {"note-on with velocity 0", 0x004590, true},
        {"no release", 0, false},
    };
    for (const auto &c : cases) {
        FluidSynthOutput synth(offline());
        synth.sendShortMessage(0x13C0);   // program 19, church organ
        synth.sendShortMessage(0x644590); // A4 at velocity 100
        ASSERT_TRUE(synth.waitUntilLoaded(LoadTimeoutMs));
        const int rate = static_cast<int>(synth.sampleRate());
        std::vector<float> left(static_cast<size_t>(rate)), right(static_cast<size_t>(rate));
        // Half a second of the held note gives the sounding level.
        ASSERT_TRUE(synth.renderFloat(rate / 2, left.data(), right.data()));
        const double sounding = rms(left, 0, static_cast<size_t>(rate / 2));
        if (c.release)
            synth.sendShortMessage(c.release);
        // This render starts again at the buffer's start; only its second half, 0.5 to 1 s after
        // the release, is measured, so the release tail has time to fade.
        ASSERT_TRUE(synth.renderFloat(rate, left.data(), right.data()));
        const double after = rms(left, static_cast<size_t>(rate / 2), static_cast<size_t>(rate));
        ASSERT_GT(sounding, 1e-3) << c.what;
        EXPECT_EQ(after < sounding / 100, c.silentAfter) << c.what << " " << sounding << " " << after;
    }
}

TEST(FluidSynthOutput, AStrumSoundsTheChordsPitchesInOrder)
{
    FluidSynthOutput synth(offline());
    int volume = -110;
    TMidiPlayer player(synth, [&volume] { return volume; });
    player.SelectInstrument(24);
    player.SetOpenStringNotes();
    ASSERT_TRUE(synth.waitUntilLoaded(LoadTimeoutMs));
    ASSERT_EQ(synth.state(), OutputState::NoAudioDevice) << synth.statusText().toStdString();

    RenderingClock clock(synth);
    SynthPort port(player, clock);
    TChordRecord aMinor;
    aMinor.tab = QStringLiteral("0 1 2 2 0 X");
    aMinor.fingers = QStringLiteral("013200");
    // The X marks the low E string as unplayed, which leaves the five notes listed below.
    aMinor.fingering = *Fingering::fromBaseFields(aMinor.tab, aMinor.fingers, standardGuitar());
    strumChord(aMinor, player.openStringNotes, player.currentNotes, port);
    clock.sleepMs(500); // the tail after the release

    const double rate = synth.sampleRate();
    const int step = port.stepDelayMs();
    const int notes[5] = {64, 60, 57, 52, 45}; // E4 C4 A3 E3 A2, in strum order

    // Each note starts at its own step: its pitch is weak before it and
    // strong after it.
    for (int i = 0; i < 5; ++i) {
        const double f = noteFrequency(notes[i]);
        // Windows start 20 ms after each step to skip the attack; for the third note with 300 ms
        // steps, before is 320 to 600 ms and after is 620 to 900 ms. The first note has nothing
        // before it.
        const double before = i == 0 ? 0.0 : powerAt(clock.audio, rate, (i - 1) * step + 20, i * step, f);
        const double after = powerAt(clock.audio, rate, i * step + 20, (i + 1) * step, f);
        EXPECT_GT(after, 10 * before + 1e-9) << "note " << notes[i] << " before " << before << " after " << after;
    }

    // With the whole chord sounding, every chord note stands above pitches
    // that nothing played (the low E string, and notes off the harmonics of
    // the chord).
    const double chordFrom = 5 * step + 20, chordTo = 7 * step;
    double weakestPlayed = 1e9;
    for (int note : notes)
        weakestPlayed = std::min(weakestPlayed, powerAt(clock.audio, rate, chordFrom, chordTo, noteFrequency(note)));
    // Each unplayed pitch must be ten times weaker than the weakest played one.
    for (int silent : {40, 54, 56, 61, 63, 66}) { // E2 F#3 G#3 C#4 D#4 F#4
        const double power = powerAt(clock.audio, rate, chordFrom, chordTo, noteFrequency(silent));
        EXPECT_LT(power * 10, weakestPlayed) << "note " << silent << " " << power << " vs " << weakestPlayed;
    }

    // After the release sweep the board falls silent.
    const size_t end = clock.audio.size();
    // The last tenth of a second after the release must be thirty times quieter than the first
    // tenth of a second of the full chord.
    const size_t chordStart = static_cast<size_t>(chordFrom * rate / 1000);
    EXPECT_LT(rms(clock.audio, end - static_cast<size_t>(rate / 10), end),
              rms(clock.audio, chordStart, chordStart + static_cast<size_t>(rate / 10)) / 30);
}
