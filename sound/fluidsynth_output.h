#pragma once

#include "sound/midi_output.h"
#include "sound/word_queue.h"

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
struct _fluid_event_t;

namespace strunova {

class PulseStream;

// Debian's General MIDI SoundFont, an alternative that points at whichever
// GM SoundFont package is installed.
inline const QString DefaultSoundFont = QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2");

// The audio driver's buffer: frames per period and the number of periods.
struct AudioBuffer {
    int periodSize = 0;
    int periods = 0;
};

// The buffer chosen for each audio output, so the sound has no drop-outs
// while the window repaints on a busy machine and its output latency stays
// within about 50 ms at the 44.1 kHz we play at.
//
// On PulseAudio the synthesiser plays through a stream of our own (see
// PulseStream): the target is six periods of 512 frames (70 ms, which the
// server splits between the stream's buffer and the sink's; 46 ms to 93 ms
// was the latency before), the server asks for one period at a time, and
// the thread that renders asks for real-time scheduling. Four periods still
// gave a single drop-out in some runs of thirty strums beside two CPU hogs
// and a build. FluidSynth's own PulseAudio driver, used before,
// rendered on a real-time thread of its own but handed every period to the
// client library's mainloop thread ("threaded-ml"), which ran at normal
// priority; with one period as the whole target, that thread kept off the
// CPU for a moment while a strum lit its cells (repaints, accessibility
// events, the X server) ran the stream dry. bench/dropouts_desktop.sh with
// six CPU hogs: 68 drop-outs in thirty strums, nearly all within 1 ms of a
// note's onset; the same with only "threaded-ml" raised to SCHED_FIFO by
// hand, and with this stream: none.
//
// FluidSynth's own drivers stay for the other servers. The drivers count
// latency differently: PipeWire's takes the period as its quantum; ALSA
// keeps all the periods queued, so two of 1024 frames give 46 ms.
// FluidSynth's default, 64 frames, gave over a thousand drop-outs in twenty
// strums on a loaded machine; 2048 frames none (bench_dropouts).
AudioBuffer audioBufferFor(const QString &driver);

// While the practice window is open, the periods are this many times
// longer: practice keeps time on the sequencer's clock whatever the
// latency, and a busy machine (a build beside it) then never runs the
// stream dry. Measured with the practice benchmark and FluidSynth's own
// PulseAudio driver while a build ran beside it (a load of 7 to 8 on two
// cores, two CPU hogs added for the second run of forty strums): 2048
// frames gave 13 and 33 drop-outs, twice that 0 and 3, four times that
// none. On our PulseAudio stream that is a target of 279 ms.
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
//
// While an audio thread renders the synthesiser, the words sent to it, at
// once or timed, never touch the synthesiser on the sending thread: they are
// handed to the audio thread through a lock-free queue, stamped with the
// moment they were sent, and the audio thread plays each as far into its
// block as it was sent after the previous block (within 64 frames), so a
// strum's notes keep their steps whatever size the blocks are. The audio
// thread never waits on the GUI thread.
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
    // The timeline moves on as a period is rendered, and that period is
    // heard once what was queued before it has played: on average the
    // buffer less half a period (on PulseAudio the whole target, which the
    // server splits between the stream and the sink). 0 without audio.
    qint64 outputLatencyMs() const override;
    // Opens the audio output again with periods PlacingAheadPeriodFactor
    // times longer, or back as they were; an output that will not open so
    // is opened as before.
    void setPlacingAhead(bool placingAhead) override;

    OutputState state() const override;
    // The engine's own complaint, or the SoundFont it could not load.
    QString stateReason() const override;
    void whenSettled(StateListener listener) override;
    // The state in words, with its reason.
    QString statusText() const;
    // The audio driver in use, empty without one.
    QString audioDriverName() const;
    // The audio output: its buffer and how its thread is scheduled, for
    // the log; empty while loading.
    QString audioThreadStatus() const;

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
    struct EventDeleter {
        void operator()(_fluid_event_t *event) const;
    };

    // A word sent while an audio thread renders; CancelTimed drops the timed
    // words not played yet.
    static constexpr quint32 CancelTimed = 0xFFFFFFFF;
    static constexpr size_t QueueCapacity = 4096;

    // What the audio thread uses, set before it starts and touched by no
    // other thread while it runs.
    struct AudioThreadState {
        _fluid_synth_t *synth = nullptr;
        _fluid_sequencer_t *sequencer = nullptr;
        short sequencerClient = -1;
        _fluid_event_t *event = nullptr; // reused for every timed word
        double sampleRate = 44100;
        qint64 previousBlockNs = 0; // when the previous block was asked for
    };

    void load();
    QString audioThreadText() const;
    void dispatch(quint32 word);
    bool openAudio(const QString &name, const AudioBuffer &buffer, QString &why);
    void closeAudio();
    bool rendersOnAudioThread() const { return m_stream || m_driver; }
    void send(const SentWord &word);
    // Audio thread: plays the queued words due by each 64 frames and renders.
    void render(float *left, float *right, int step, int frames);
    static void applyWord(AudioThreadState &audio, const SentWord &word);
    static void renderStream(void *self, float *interleaved, int frames);
    static int renderDriver(void *self, int frames, int effects, float *effectBuffers[], int outputs, float *out[]);

    const FluidSynthOptions m_options;

    mutable std::mutex m_mutex;
    std::condition_variable m_loadedChanged;
    bool m_loaded = false;  // words go to the synthesiser, not the queue
    bool m_settled = false; // loaded, and the state listeners have been told
    OutputState m_state = OutputState::Loading;
    std::vector<StateListener> m_listeners;
    QString m_detail;
    QString m_driverName;
    AudioBuffer m_buffer; // of the audio output open now
    bool m_placingAhead = false;
    std::vector<quint32> m_pending;
    int m_droppedWords = 0; // the audio thread fell that far behind

    // Torn down in reverse order of creation: driver, sequencer, synthesiser,
    // settings. The driver goes first: its thread drives the sequencer.
    std::unique_ptr<_fluid_hashtable_t, SettingsDeleter> m_settings;
    std::unique_ptr<_fluid_synth_t, SynthDeleter> m_synth;
    SequencerHandle m_sequencer;
    short m_sequencerClient = -1; // the synthesiser as the sequencer's destination
    std::unique_ptr<_fluid_event_t, EventDeleter> m_event;
    AudioThreadState m_audio;
    WordQueue<QueueCapacity> m_queue;
    // One of them renders: our own PulseAudio stream, else one of
    // FluidSynth's drivers calling back into render().
    std::unique_ptr<PulseStream> m_stream;
    std::unique_ptr<_fluid_audio_driver_t, DriverDeleter> m_driver;

    std::thread m_loader;
};

} // namespace strunova
