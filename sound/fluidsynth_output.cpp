#include "sound/fluidsynth_output.h"

#include <fluidsynth.h>
#if STRUNOVA_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <QFile>

#include <chrono>

namespace strunova {

namespace {

constexpr quint32 DataMask = 0x7F;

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
}

// Runs on the loader thread. The handles are built in locals and handed over
// under the lock, together with the queued words, so the GUI thread never
// sees a half-made synthesiser.
void FluidSynthOutput::load()
{
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth;
    std::unique_ptr<fluid_audio_driver_t, DriverDeleter> driver;
    SequencerHandle sequencer;
    short sequencerClient = FLUID_FAILED;
    OutputState state = OutputState::Failed;
    QString detail;
    QString driverName;
    int periodSize = 0;

    if (settings) {
        fluid_settings_setnum(settings.get(), "synth.sample-rate", m_options.sampleRate);
        synth.reset(new_fluid_synth(settings.get()));
    }
    if (!synth) {
        detail = lastEngineMessage;
    } else {
        const QByteArray fontPath = QFile::encodeName(m_options.soundFont);
        const bool fontLoaded = fluid_is_soundfont(fontPath.constData())
                                && fluid_synth_sfload(synth.get(), fontPath.constData(), 1) != FLUID_FAILED;
        // Made before the driver, whose thread starts driving it at once.
        sequencer = makeSequencer(false, synth.get(), sequencerClient);
        for (const QString &name : m_options.audioDrivers) {
            if (fluid_settings_setstr(settings.get(), "audio.driver", name.toLatin1().constData()) != FLUID_OK)
                continue;
            const AudioBuffer buffer = audioBufferFor(name);
            fluid_settings_setint(settings.get(), "audio.period-size", buffer.periodSize);
            fluid_settings_setint(settings.get(), "audio.periods", buffer.periods);
            driver.reset(new_fluid_audio_driver(settings.get(), synth.get()));
            if (driver) {
                driverName = name;
                periodSize = buffer.periodSize;
                break;
            }
        }
        if (!fontLoaded) {
            state = OutputState::NoSoundFont;
            detail = m_options.soundFont;
        } else if (!driver) {
            state = OutputState::NoAudioDevice;
            detail = lastEngineMessage;
        } else {
            state = OutputState::Ready;
        }
        // Without the audio device nothing renders to move a sample-timed
        // sequencer; one on the system clock keeps timed playback going.
        // Offline rendering (no drivers asked for) keeps the rendered clock.
        // Made after the reason is kept: FluidSynth warns that the system
        // timer is deprecated, which says nothing about the missing sound.
        if (!driver && !m_options.audioDrivers.isEmpty()) {
            sequencer.reset();
            sequencer = makeSequencer(true, synth.get(), sequencerClient);
        }
    }

    std::vector<StateListener> listeners;
    {
        std::lock_guard lock(m_mutex);
        m_settings = std::move(settings);
        m_synth = std::move(synth);
        m_sequencer = std::move(sequencer);
        m_sequencerClient = sequencerClient;
        m_driver = std::move(driver);
        m_state = state;
        m_detail = detail;
        m_driverName = driverName;
        m_periodSize = periodSize;
        for (quint32 word : m_pending)
            dispatch(word);
        m_pending.clear();
        m_pending.shrink_to_fit();
        m_loaded = true;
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

// Decodes one short message as a MIDI device does. Called with the lock held.
void FluidSynthOutput::dispatch(quint32 word)
{
    if (!m_synth)
        return;
    const quint32 status = word & 0xFF;
    const int channel = static_cast<int>(status & 0x0F);
    const int data1 = static_cast<int>((word >> 8) & DataMask);
    const int data2 = static_cast<int>((word >> 16) & DataMask);
    fluid_synth_t *synth = m_synth.get();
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
    if (!m_sequencer || timeMs < 0)
        return;
    const quint32 status = word & 0xF0;
    const int channel = static_cast<int>(word & 0x0F);
    const auto key = static_cast<short>((word >> 8) & DataMask);
    const auto velocity = static_cast<short>((word >> 16) & DataMask);
    if (status != 0x90 && status != 0x80)
        return;
    const std::unique_ptr<fluid_event_t, void (*)(fluid_event_t *)> event(new_fluid_event(), delete_fluid_event);
    if (!event)
        return;
    fluid_event_set_source(event.get(), -1);
    fluid_event_set_dest(event.get(), m_sequencerClient);
    // A note-on with velocity 0 is a note-off, as for words sent at once.
    if (status == 0x90 && velocity > 0)
        fluid_event_noteon(event.get(), channel, key, velocity);
    else
        fluid_event_noteoff(event.get(), channel, key);
    fluid_sequencer_send_at(m_sequencer.get(), event.get(), static_cast<unsigned int>(timeMs), 1);
}

void FluidSynthOutput::cancelTimed()
{
    std::lock_guard lock(m_mutex);
    if (m_sequencer)
        fluid_sequencer_remove_events(m_sequencer.get(), -1, m_sequencerClient, -1);
}

qint64 FluidSynthOutput::outputLatencyMs() const
{
    std::lock_guard lock(m_mutex);
    if (!m_driver || m_driverName.isEmpty())
        return 0;
    return qint64(1.5 * m_periodSize * 1000.0 / m_options.sampleRate + 0.5);
}

void FluidSynthOutput::setPlacingAhead(bool placingAhead)
{
    std::lock_guard lock(m_mutex);
    if (placingAhead == m_placingAhead || !m_driver)
        return;
    m_placingAhead = placingAhead;
    const AudioBuffer normal = audioBufferFor(m_driverName);
    const int periodSize = placingAhead ? normal.periodSize * PlacingAheadPeriodFactor : normal.periodSize;
    // The driver's thread renders the synthesiser and drives the sequencer;
    // it stops here and the new one takes over from the same sample count,
    // so the sequencer's clock goes on where it was.
    m_driver.reset();
    for (int size : {periodSize, normal.periodSize}) {
        fluid_settings_setint(m_settings.get(), "audio.period-size", size);
        fluid_settings_setint(m_settings.get(), "audio.periods", normal.periods);
        m_driver.reset(new_fluid_audio_driver(m_settings.get(), m_synth.get()));
        if (m_driver) {
            m_periodSize = size;
            return;
        }
    }
    // No driver at all now: the sequencer goes on the system clock, unheard.
    m_state = OutputState::NoAudioDevice;
    m_detail = lastEngineMessage;
    m_periodSize = 0;
    m_sequencer.reset();
    m_sequencer = makeSequencer(true, m_synth.get(), m_sequencerClient);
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

bool FluidSynthOutput::waitUntilLoaded(int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    return m_loadedChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_settled; });
}

bool FluidSynthOutput::renderFloat(int frames, float *left, float *right)
{
    std::lock_guard lock(m_mutex);
    if (!m_loaded || !m_synth || m_driver || frames <= 0)
        return false;
    return fluid_synth_write_float(m_synth.get(), frames, left, 0, 1, right, 0, 1) == FLUID_OK;
}

} // namespace strunova
