#include "sound/fluidsynth_output.h"

#include "sound/pulse_stream.h"
#include "sound/sound_log.h"

#include <fluidsynth.h>
#if STRUNOVA_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace strunova {

namespace {

constexpr quint32 DataMask = 0x7F;
// The synthesiser renders in blocks of this many frames; a word sent at
// once is played at the start of the block it falls in.
constexpr int SynthBlockFrames = 64;

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Decodes one short message as a MIDI device does.
void playWord(fluid_synth_t *synth, quint32 word)
{
    const quint32 status = word & 0xFF;
    const int channel = static_cast<int>(status & 0x0F);
    const int data1 = static_cast<int>((word >> 8) & DataMask);
    const int data2 = static_cast<int>((word >> 16) & DataMask);
    switch (status & 0xF0) {
    case 0x90:
        // A note-on with velocity 0 is a note-off.
        if (data2 == 0)
            fluid_synth_noteoff(synth, channel, data1);
        else
            fluid_synth_noteon(synth, channel, data1, data2);
        break;
    case 0x80:
        fluid_synth_noteoff(synth, channel, data1);
        break;
    case 0xB0:
        fluid_synth_cc(synth, channel, data1, data2);
        break;
    case 0xC0:
        fluid_synth_program_change(synth, channel, data1);
        break;
    case 0xE0:
        fluid_synth_pitch_bend(synth, channel, data1 | (data2 << 7));
        break;
    default:
        // Running status and system messages are not part of what we send.
        break;
    }
}

// Places a note word on the sequencer's timeline, in the event given.
// Note-on and note-off words only; others are dropped.
void placeWord(fluid_sequencer_t *sequencer, short client, fluid_event_t *event, quint32 word, qint64 timeMs)
{
    const quint32 status = word & 0xF0;
    const int channel = static_cast<int>(word & 0x0F);
    const auto key = static_cast<short>((word >> 8) & DataMask);
    const auto velocity = static_cast<short>((word >> 16) & DataMask);
    if (!sequencer || !event || timeMs < 0 || (status != 0x90 && status != 0x80))
        return;
    fluid_event_set_source(event, -1);
    fluid_event_set_dest(event, client);
    // A note-on with velocity 0 is a note-off, as for words sent at once.
    if (status == 0x90 && velocity > 0)
        fluid_event_noteon(event, channel, key, velocity);
    else
        fluid_event_noteoff(event, channel, key);
    fluid_sequencer_send_at(sequencer, event, static_cast<unsigned int>(timeMs), 1);
}

// The engine reports its failures through a global log hook. Installed once,
// it keeps the last complaint of the calling thread instead of printing it, so
// the loader can keep it with the status and the terminal stays quiet.
thread_local QString lastEngineMessage;

void keepEngineMessage(int level, const char *message, void *)
{
    if (level <= FLUID_WARN && message)
        lastEngineMessage = QString::fromLocal8Bit(message);
}

#if STRUNOVA_HAVE_ALSA
// ALSA prints its own complaints when the ALSA driver finds no device; the
// engine's message already says what failed.
void ignoreAlsaMessage(const char *, int, const char *, int, const char *, ...) {}
#endif

void quietEngineLog()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, keepEngineMessage, nullptr);
#if STRUNOVA_HAVE_ALSA
        snd_lib_error_set_handler(ignoreAlsaMessage);
#endif
    });
}

} // namespace

AudioBuffer audioBufferFor(const QString &driver)
{
    if (driver == QLatin1String("pulseaudio"))
        return {512, 6};
    if (driver == QLatin1String("alsa"))
        return {1024, 2};
    return {2048, 2};
}

void FluidSynthOutput::SettingsDeleter::operator()(fluid_settings_t *settings) const
{
    delete_fluid_settings(settings);
}

void FluidSynthOutput::SynthDeleter::operator()(fluid_synth_t *synth) const
{
    delete_fluid_synth(synth);
}

void FluidSynthOutput::DriverDeleter::operator()(fluid_audio_driver_t *driver) const
{
    delete_fluid_audio_driver(driver);
}

void FluidSynthOutput::SequencerDeleter::operator()(fluid_sequencer_t *sequencer) const
{
    delete_fluid_sequencer(sequencer);
}

void FluidSynthOutput::EventDeleter::operator()(fluid_event_t *event) const
{
    delete_fluid_event(event);
}

FluidSynthOutput::SequencerHandle FluidSynthOutput::makeSequencer(bool systemTimer, fluid_synth_t *synth,
                                                                  short &client)
{
    SequencerHandle sequencer(new_fluid_sequencer2(systemTimer ? 1 : 0));
    client = sequencer ? fluid_sequencer_register_fluidsynth(sequencer.get(), synth) : FLUID_FAILED;
    if (client == FLUID_FAILED)
        sequencer.reset();
    return sequencer;
}

FluidSynthOutput::FluidSynthOutput(FluidSynthOptions options) : m_options(std::move(options))
{
    quietEngineLog();
    m_loader = std::thread([this] { load(); });
}

FluidSynthOutput::~FluidSynthOutput()
{
    if (m_loader.joinable())
        m_loader.join();
    // The audio thread stops before the synthesiser it renders goes.
    closeAudio();
}

// Opens the audio output of that name with the buffer given: our own
// PulseAudio stream, or one of FluidSynth's drivers calling back into
// render(). The synthesiser and the sequencer are set in m_audio first: the
// audio thread starts rendering at once.
bool FluidSynthOutput::openAudio(const QString &name, const AudioBuffer &buffer, QString &why)
{
    m_audio.previousBlockNs = 0;
    if (name == QLatin1String("pulseaudio")) {
        m_stream = PulseStream::open(static_cast<int>(m_options.sampleRate),
                                     {buffer.periodSize, buffer.periodSize * buffer.periods}, renderStream, this, why);
        // The server splits the target between the stream's buffer and the
        // sink's; what is heard lags by the whole target.
        if (m_stream)
            m_buffer = buffer;
        return m_stream != nullptr;
    }
    if (fluid_settings_setstr(m_settings.get(), "audio.driver", name.toLatin1().constData()) != FLUID_OK)
        return false;
    fluid_settings_setint(m_settings.get(), "audio.period-size", buffer.periodSize);
    fluid_settings_setint(m_settings.get(), "audio.periods", buffer.periods);
    m_driver.reset(new_fluid_audio_driver2(m_settings.get(), renderDriver, this));
    if (!m_driver) {
        why = lastEngineMessage;
        return false;
    }
    m_buffer = buffer;
    return true;
}

// Stops the audio thread, then plays what it left in the queue.
void FluidSynthOutput::closeAudio()
{
    m_stream.reset();
    m_driver.reset();
    while (const SentWord *word = m_queue.front()) {
        applyWord(m_audio, *word);
        m_queue.pop();
    }
}

// Runs on the loader thread. The GUI thread touches none of the handles
// until m_loaded is set under the lock, so they are made here without it,
// the audio output too (asking for real-time scheduling may take a call to
// RealtimeKit); the words queued meanwhile follow under the lock.
void FluidSynthOutput::load()
{
    m_settings.reset(new_fluid_settings());
    OutputState state = OutputState::Failed;
    QString detail;
    QString driverName;

    if (m_settings) {
        fluid_settings_setnum(m_settings.get(), "synth.sample-rate", m_options.sampleRate);
        m_synth.reset(new_fluid_synth(m_settings.get()));
    }
    if (!m_synth) {
        detail = lastEngineMessage;
    } else {
        const QByteArray fontPath = QFile::encodeName(m_options.soundFont);
        const bool fontLoaded = fluid_is_soundfont(fontPath.constData())
                                && fluid_synth_sfload(m_synth.get(), fontPath.constData(), 1) != FLUID_FAILED;
        // Made before the audio output, whose thread starts driving it at once.
        m_sequencer = makeSequencer(false, m_synth.get(), m_sequencerClient);
        m_event.reset(new_fluid_event());
        m_audio = {m_synth.get(), m_sequencer.get(), m_sequencerClient, m_event.get(), m_options.sampleRate, 0};
        QString why;
        for (const QString &name : m_options.audioDrivers) {
            if (openAudio(name, audioBufferFor(name), why)) {
                driverName = name;
                break;
            }
        }
        if (!fontLoaded) {
            state = OutputState::NoSoundFont;
            detail = m_options.soundFont;
        } else if (!rendersOnAudioThread()) {
            state = OutputState::NoAudioDevice;
            detail = why;
        } else {
            state = OutputState::Ready;
        }
        // Without the audio device nothing renders to move a sample-timed
        // sequencer; one on the system clock keeps timed playback going.
        // Offline rendering (no drivers asked for) keeps the rendered clock.
        // Made after the reason is kept: FluidSynth warns that the system
        // timer is deprecated, which says nothing about the missing sound.
        if (!rendersOnAudioThread() && !m_options.audioDrivers.isEmpty()) {
            m_sequencer.reset();
            m_sequencer = makeSequencer(true, m_synth.get(), m_sequencerClient);
            m_audio.sequencer = m_sequencer.get();
            m_audio.sequencerClient = m_sequencerClient;
        }
    }
    if (!driverName.isEmpty())
        qCInfo(soundLog).noquote() << "audio output:" << audioThreadText();

    std::vector<StateListener> listeners;
    {
        std::lock_guard lock(m_mutex);
        m_state = state;
        m_detail = detail;
        m_driverName = driverName;
        m_loaded = true;
        for (quint32 word : m_pending)
            dispatch(word);
        m_pending.clear();
        m_pending.shrink_to_fit();
        listeners.swap(m_listeners);
    }
    // Outside the lock: a listener may ask for the state.
    for (const StateListener &listener : listeners)
        listener(state, detail);
    // Waiters wake once the listeners have been told.
    std::lock_guard lock(m_mutex);
    m_settled = true;
    m_loadedChanged.notify_all();
}

void FluidSynthOutput::sendShortMessage(quint32 word)
{
    std::lock_guard lock(m_mutex);
    if (!m_loaded)
        m_pending.push_back(word);
    else
        dispatch(word);
}

// Called with the lock held: to the audio thread when one renders, else
// straight to the synthesiser.
void FluidSynthOutput::dispatch(quint32 word)
{
    if (!m_synth)
        return;
    if (rendersOnAudioThread())
        send({word, steadyNs(), -1});
    else
        playWord(m_synth.get(), word);
}

// Called with the lock held. A full queue means the audio thread has stopped
// taking words; the word is dropped rather than waited for.
void FluidSynthOutput::send(const SentWord &word)
{
    if (!m_queue.push(word))
        ++m_droppedWords;
}

void FluidSynthOutput::applyWord(AudioThreadState &audio, const SentWord &word)
{
    if (!audio.synth)
        return;
    if (word.word == CancelTimed) {
        if (audio.sequencer)
            fluid_sequencer_remove_events(audio.sequencer, -1, audio.sequencerClient, -1);
    } else if (word.timeMs >= 0) {
        placeWord(audio.sequencer, audio.sequencerClient, audio.event, word.word, word.timeMs);
    } else {
        playWord(audio.synth, word.word);
    }
}

// The audio thread. The block asked for now follows the one asked for at
// previousBlockNs; a word sent some time after that is played as far into
// this block, to the synthesiser's block of 64 frames, so the words keep the
// spacing they were sent with. A word for at once sent while the block
// renders waits for the next one; a timed word is placed on the sequencer
// as soon as it comes, which plays it in the 64 frames its time falls in.
void FluidSynthOutput::render(float *left, float *right, int step, int frames)
{
    AudioThreadState &audio = m_audio;
    const qint64 now = steadyNs();
    const double nsPerFrame = 1e9 / audio.sampleRate;
    if (audio.previousBlockNs == 0)
        audio.previousBlockNs = now - static_cast<qint64>(frames * nsPerFrame);
    for (int done = 0; done < frames;) {
        const int chunk = std::min(SynthBlockFrames, frames - done);
        const qint64 due = audio.previousBlockNs + static_cast<qint64>((done + chunk) * nsPerFrame);
        while (const SentWord *word = m_queue.front()) {
            // Timed words carry their own time: they go to the sequencer
            // at once, even when sent while this block renders.
            const bool atOnce = word->timeMs < 0 && word->word != CancelTimed;
            if (atOnce && word->sentNs > due)
                break;
            applyWord(audio, *word);
            m_queue.pop();
        }
        const int offset = done * step;
        fluid_synth_write_float(audio.synth, chunk, left, offset, step, right, offset, step);
        done += chunk;
    }
    audio.previousBlockNs = now;
}

void FluidSynthOutput::renderStream(void *self, float *interleaved, int frames)
{
    static_cast<FluidSynthOutput *>(self)->render(interleaved, interleaved + 1, 2, frames);
}

int FluidSynthOutput::renderDriver(void *self, int frames, int effects, float *effectBuffers[], int outputs,
                                   float *out[])
{
    // The effects are rendered into the two channels; separate effect
    // buffers stay silent.
    for (int i = 0; i < effects; ++i)
        if (effectBuffers[i])
            std::memset(effectBuffers[i], 0, sizeof(float) * static_cast<size_t>(frames));
    if (outputs < 2 || !out[0] || !out[1])
        return FLUID_FAILED;
    static_cast<FluidSynthOutput *>(self)->render(out[0], out[1], 1, frames);
    return FLUID_OK;
}

qint64 FluidSynthOutput::timelineMs() const
{
    std::lock_guard lock(m_mutex);
    if (!m_loaded)
        return -1;
    if (!m_sequencer)
        return MidiOutput::timelineMs();
    return fluid_sequencer_get_tick(m_sequencer.get());
}

void FluidSynthOutput::sendShortMessageAt(quint32 word, qint64 timeMs)
{
    std::lock_guard lock(m_mutex);
    if (!m_loaded || !m_sequencer || timeMs < 0)
        return;
    if (rendersOnAudioThread())
        send({word, steadyNs(), timeMs});
    else
        placeWord(m_sequencer.get(), m_sequencerClient, m_event.get(), word, timeMs);
}

void FluidSynthOutput::cancelTimed()
{
    std::lock_guard lock(m_mutex);
    if (!m_loaded || !m_sequencer)
        return;
    if (rendersOnAudioThread())
        send({CancelTimed, steadyNs(), -1});
    else
        fluid_sequencer_remove_events(m_sequencer.get(), -1, m_sequencerClient, -1);
}

// The timeline moves on as a block is rendered; that block is heard once
// the audio queued before it has played: on average the whole buffer less
// half a period (on PulseAudio five and a half periods of 512 frames, on
// the drivers one and a half periods).
qint64 FluidSynthOutput::outputLatencyMs() const
{
    std::lock_guard lock(m_mutex);
    if (!m_loaded || !rendersOnAudioThread() || m_buffer.periodSize <= 0)
        return 0;
    const double frames = (m_buffer.periods - 0.5) * m_buffer.periodSize;
    return qint64(frames * 1000.0 / m_options.sampleRate + 0.5);
}

void FluidSynthOutput::setPlacingAhead(bool placingAhead)
{
    std::lock_guard lock(m_mutex);
    if (!m_loaded || placingAhead == m_placingAhead || !rendersOnAudioThread())
        return;
    m_placingAhead = placingAhead;
    const AudioBuffer normal = audioBufferFor(m_driverName);
    const AudioBuffer longer{normal.periodSize * PlacingAheadPeriodFactor, normal.periods};
    // The audio thread stops here and the new one takes over from the same
    // sample count, so the sequencer's clock goes on where it was.
    closeAudio();
    QString why;
    for (const AudioBuffer &buffer : {placingAhead ? longer : normal, normal}) {
        if (openAudio(m_driverName, buffer, why))
            return;
    }
    // No audio output at all now: the sequencer goes on the system clock, unheard.
    m_state = OutputState::NoAudioDevice;
    m_detail = why;
    m_buffer = {};
    m_sequencer.reset();
    m_sequencer = makeSequencer(true, m_synth.get(), m_sequencerClient);
    m_audio.sequencer = m_sequencer.get();
    m_audio.sequencerClient = m_sequencerClient;
}

OutputState FluidSynthOutput::state() const
{
    std::lock_guard lock(m_mutex);
    return m_state;
}

QString FluidSynthOutput::stateReason() const
{
    std::lock_guard lock(m_mutex);
    return m_detail;
}

void FluidSynthOutput::whenSettled(StateListener listener)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_loaded) {
            m_listeners.push_back(std::move(listener));
            return;
        }
    }
    listener(state(), stateReason());
}

QString FluidSynthOutput::statusText() const
{
    std::lock_guard lock(m_mutex);
    QString text = outputStateText(m_state);
    if (!m_detail.isEmpty())
        text += QStringLiteral(": ") + m_detail;
    return text;
}

QString FluidSynthOutput::audioDriverName() const
{
    std::lock_guard lock(m_mutex);
    return m_driverName;
}

QString FluidSynthOutput::audioThreadText() const
{
    if (m_stream)
        return QStringLiteral("PulseAudio stream, %1 frames queued, %2 asked for at a time; audio thread %3")
            .arg(m_stream->buffer().targetFrames)
            .arg(m_stream->buffer().requestFrames)
            .arg(m_stream->realtimeStatus());
    if (m_driver)
        return QStringLiteral("FluidSynth's %1 driver, %2 periods of %3 frames")
            .arg(m_driverName)
            .arg(m_buffer.periods)
            .arg(m_buffer.periodSize);
    return QStringLiteral("none");
}

QString FluidSynthOutput::audioThreadStatus() const
{
    std::lock_guard lock(m_mutex);
    if (!m_loaded)
        return QString();
    if (m_droppedWords > 0)
        return audioThreadText() + QStringLiteral("; %1 words dropped: the audio thread stopped taking them").arg(m_droppedWords);
    return audioThreadText();
}

bool FluidSynthOutput::waitUntilLoaded(int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    return m_loadedChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_settled; });
}

bool FluidSynthOutput::renderFloat(int frames, float *left, float *right)
{
    std::lock_guard lock(m_mutex);
    if (!m_loaded || !m_synth || rendersOnAudioThread() || frames <= 0)
        return false;
    return fluid_synth_write_float(m_synth.get(), frames, left, 0, 1, right, 0, 1) == FLUID_OK;
}

} // namespace strunova
