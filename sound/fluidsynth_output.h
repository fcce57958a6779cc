#pragma once

#include "sound/midi_output.h"

#include <QString>
#include <QStringList>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// FluidSynth's handle types, declared here so that users of this header need
// not see the C library.
struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_audio_driver_t;
struct _fluid_sequencer_t;

namespace strunova {

// Debian's General MIDI SoundFont, an alternative that points at whichever
// GM SoundFont package is installed.
inline const QString DefaultSoundFont = QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2");

// The audio driver's buffer: frames per period and the number of periods.
struct AudioBuffer {
    int periodSize = 0;
    int periods = 0;
};

// The buffer chosen for each audio driver, so the sound has no drop-outs
// while the window repaints on a busy machine and its output latency stays
// within about 50 ms at the 44.1 kHz we play at.
//
// FluidSynth's default, 64 frames, gives PulseAudio a 1.5 ms target: any
// pause of the audio thread longer than that (the grid repainting during a
// strum on a loaded two-core machine is enough) runs the stream dry, heard
// as a click. Measured with `make bench` (twenty strums, sink monitor
// recorded) under a load of about 12 on two cores: 64 frames gave over a
// thousand silent runs, 512 frames 40 to 100, 1024 and 1536 frames 0 to 3,
// 2048 frames none.
//
// The drivers count latency differently. PulseAudio's driver asks for one
// period as its target length and FluidSynth's own count only caps the
// server's buffer, so the period alone is the latency: 2048 frames, 46 ms.
// 1024 frames still gave one or two drop-outs in twenty strums on an idle
// machine. PipeWire's driver, like PulseAudio's, takes the period as its
// quantum. ALSA keeps all the periods queued, so two of 1024 frames give the
// same 46 ms. A note-on waits for the next period to be rendered, so on
// PulseAudio it is heard 46 to 93 ms after it was sent.
AudioBuffer audioBufferFor(const QString &driver);

// While the practice window is open, the periods are this many times
// longer: practice keeps time on the sequencer's clock whatever the
// latency, and a busy machine (a build beside it) then never runs the
// stream dry. Measured with the practice benchmark while a build ran beside
// it (a load of 7 to 8 on two cores, two CPU hogs added for the second run
// of forty strums): 2048 frames gave 13 and 33 drop-outs, twice that 0 and
// 3, four times that none. On PulseAudio that is about 280 ms of latency.
inline constexpr int PlacingAheadPeriodFactor = 4;

struct FluidSynthOptions {
    QString soundFont = DefaultSoundFont;
    // Tried in this order; an empty list runs the synthesiser without sound,
    // which is what offline rendering wants.
    QStringList audioDrivers = {QStringLiteral("pulseaudio"), QStringLiteral("pipewire"), QStringLiteral("alsa")};
    double sampleRate = 44100.0;
};

// The built-in synthesiser as the program's MIDI output. Construction returns
// at once: settings, synthesiser, SoundFont and audio driver are set up on a
// background thread, and words sent before that is done are queued and
// played in order when it is. Sound failures never reach the user; state()
// tells what happened.
//
// Timed words go through FluidSynth's sequencer. With an audio driver its
// clock is the audio itself (sample-timed: the synthesiser plays a timed note
// in the block of 64 frames it falls in, whatever the GUI thread does);
// rendering offline advances it by what is rendered. Without an audio device
// it runs on the system clock, so timed playback still keeps time, unheard.
class FluidSynthOutput final : public MidiOutput {
public:
    explicit FluidSynthOutput(FluidSynthOptions options = {});
    ~FluidSynthOutput() override;
    FluidSynthOutput(const FluidSynthOutput &) = delete;
    FluidSynthOutput &operator=(const FluidSynthOutput &) = delete;

    void sendShortMessage(quint32 word) override;
    qint64 timelineMs() const override;
    // Note-on and note-off words only; other timed words are dropped.
    void sendShortMessageAt(quint32 word, qint64 timeMs) override;
    void cancelTimed() override;
    // The timeline moves on as the driver renders a period, and that
    // period is heard one to two periods later: on average one and a half
    // periods of the driver's buffer. 0 without an audio driver.
    qint64 outputLatencyMs() const override;
    // Opens the audio driver again with periods PlacingAheadPeriodFactor
    // times longer, or back as they were; a driver that will not open so is
    // opened as before.
    void setPlacingAhead(bool placingAhead) override;

    OutputState state() const override;
    // The engine's own complaint, or the SoundFont it could not load.
    QString stateReason() const override;
    void whenSettled(StateListener listener) override;
    // The state in words, with its reason.
    QString statusText() const;
    // The audio driver in use, empty without one.
    QString audioDriverName() const;

    // Blocks until the set-up has finished and the state listeners have been
    // told. Returns false on time-out.
    bool waitUntilLoaded(int timeoutMs);

    // Renders frames of audio into two channel buffers. Only possible while
    // no audio driver pulls from the synthesiser; returns false otherwise.
    bool renderFloat(int frames, float *left, float *right);
    double sampleRate() const { return m_options.sampleRate; }

private:
    struct SettingsDeleter {
        void operator()(_fluid_hashtable_t *settings) const;
    };
    struct SynthDeleter {
        void operator()(_fluid_synth_t *synth) const;
    };
    struct DriverDeleter {
        void operator()(_fluid_audio_driver_t *driver) const;
    };
    struct SequencerDeleter {
        void operator()(_fluid_sequencer_t *sequencer) const;
    };
    using SequencerHandle = std::unique_ptr<_fluid_sequencer_t, SequencerDeleter>;
    static SequencerHandle makeSequencer(bool systemTimer, _fluid_synth_t *synth, short &client);

    void load();
    void dispatch(quint32 word);

    const FluidSynthOptions m_options;

    mutable std::mutex m_mutex;
    std::condition_variable m_loadedChanged;
    bool m_loaded = false;  // words go to the synthesiser, not the queue
    bool m_settled = false; // loaded, and the state listeners have been told
    OutputState m_state = OutputState::Loading;
    std::vector<StateListener> m_listeners;
    QString m_detail;
    QString m_driverName;
    int m_periodSize = 0; // of the driver open now
    bool m_placingAhead = false;
    std::vector<quint32> m_pending;

    // Torn down in reverse order of creation: driver, sequencer, synthesiser,
    // settings. The driver goes first: its thread drives the sequencer.
    std::unique_ptr<_fluid_hashtable_t, SettingsDeleter> m_settings;
    std::unique_ptr<_fluid_synth_t, SynthDeleter> m_synth;
    SequencerHandle m_sequencer;
    short m_sequencerClient = -1; // the synthesiser as the sequencer's destination
    std::unique_ptr<_fluid_audio_driver_t, DriverDeleter> m_driver;

    std::thread m_loader;
};

} // namespace strunova
