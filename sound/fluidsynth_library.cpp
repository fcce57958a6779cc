// FluidSynth, opened on first use.
//
// FluidSynth brings some forty libraries with it (PulseAudio, JACK, SDL,
// GLib, libsndfile and its codecs, ...), and binding them all cost the
// dynamic loader about as much as Qt Widgets itself, before the program's
// first line ran. The program links none of them: these definitions stand in
// for the FluidSynth functions it calls, open the library on the first call
// that needs it (the synthesiser's loader thread makes that call, off the
// start-up path) and forward to it. Without the library every call fails
// the way FluidSynth reports failure: no handle, FLUID_FAILED.
//
// A FluidSynth function that the program starts to call needs one line in
// the list below; the linker names any that is missing.
#include <fluidsynth.h>

#include "sound/library_forward.h"

#include <dlfcn.h>

#include <array>
#include <mutex>

namespace {

struct LogHandler {
    fluid_log_function_t function = nullptr;
    void *data = nullptr;
};

constexpr int LogLevels = FLUID_DBG + 1; // FLUID_PANIC to FLUID_DBG

struct Library {
    void *handle = nullptr;
    std::mutex logMutex;
    // Log handlers set before the library was open, installed when it opens.
    std::array<LogHandler, LogLevels> logHandlers{};
    bool logForwarded = false;
};

Library &library()
{
    static Library instance;
    return instance;
}

void *openLibrary()
{
    static std::once_flag opened;
    Library &lib = library();
    std::call_once(opened, [&lib] {
        lib.handle = dlopen(STRUNOVA_FLUIDSYNTH_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!lib.handle)
            return;
        using SetLog = fluid_log_function_t (*)(int, fluid_log_function_t, void *);
        const auto setLog = reinterpret_cast<SetLog>(dlsym(lib.handle, "fluid_set_log_function"));
        std::lock_guard lock(lib.logMutex);
        for (int level = 0; level < LogLevels; ++level) {
            const LogHandler &handler = lib.logHandlers[static_cast<size_t>(level)];
            if (setLog && handler.function)
                setLog(level, handler.function, handler.data);
        }
        lib.logForwarded = setLog != nullptr;
    });
    return lib.handle;
}

} // namespace

extern "C" {

STRUNOVA_FORWARD(fluid_settings_t *, new_fluid_settings, nullptr, (void), ())
STRUNOVA_FORWARD(void, delete_fluid_settings, void(), (fluid_settings_t * settings), (settings))
STRUNOVA_FORWARD(int, fluid_settings_setnum, FLUID_FAILED, (fluid_settings_t * settings, const char *name, double value),
                 (settings, name, value))
STRUNOVA_FORWARD(int, fluid_settings_setint, FLUID_FAILED, (fluid_settings_t * settings, const char *name, int value),
                 (settings, name, value))
STRUNOVA_FORWARD(int, fluid_settings_setstr, FLUID_FAILED,
                 (fluid_settings_t * settings, const char *name, const char *value), (settings, name, value))

STRUNOVA_FORWARD(fluid_synth_t *, new_fluid_synth, nullptr, (fluid_settings_t * settings), (settings))
STRUNOVA_FORWARD(void, delete_fluid_synth, void(), (fluid_synth_t * synth), (synth))
STRUNOVA_FORWARD(int, fluid_is_soundfont, 0, (const char *filename), (filename))
STRUNOVA_FORWARD(int, fluid_synth_sfload, FLUID_FAILED, (fluid_synth_t * synth, const char *filename, int resetPresets),
                 (synth, filename, resetPresets))
STRUNOVA_FORWARD(int, fluid_synth_noteon, FLUID_FAILED, (fluid_synth_t * synth, int channel, int key, int velocity),
                 (synth, channel, key, velocity))
STRUNOVA_FORWARD(int, fluid_synth_noteoff, FLUID_FAILED, (fluid_synth_t * synth, int channel, int key),
                 (synth, channel, key))
STRUNOVA_FORWARD(int, fluid_synth_cc, FLUID_FAILED, (fluid_synth_t * synth, int channel, int control, int value),
                 (synth, channel, control, value))
STRUNOVA_FORWARD(int, fluid_synth_program_change, FLUID_FAILED, (fluid_synth_t * synth, int channel, int program),
                 (synth, channel, program))
STRUNOVA_FORWARD(int, fluid_synth_pitch_bend, FLUID_FAILED, (fluid_synth_t * synth, int channel, int value),
                 (synth, channel, value))
STRUNOVA_FORWARD(int, fluid_synth_all_notes_off, FLUID_FAILED, (fluid_synth_t * synth, int channel), (synth, channel))
STRUNOVA_FORWARD(int, fluid_synth_all_sounds_off, FLUID_FAILED, (fluid_synth_t * synth, int channel), (synth, channel))
STRUNOVA_FORWARD(int, fluid_synth_write_float, FLUID_FAILED,
                 (fluid_synth_t * synth, int length, void *left, int leftOffset, int leftStep, void *right,
                  int rightOffset, int rightStep),
                 (synth, length, left, leftOffset, leftStep, right, rightOffset, rightStep))

STRUNOVA_FORWARD(fluid_audio_driver_t *, new_fluid_audio_driver, nullptr,
                 (fluid_settings_t * settings, fluid_synth_t *synth), (settings, synth))
STRUNOVA_FORWARD(fluid_audio_driver_t *, new_fluid_audio_driver2, nullptr,
                 (fluid_settings_t * settings, fluid_audio_func_t render, void *data), (settings, render, data))
STRUNOVA_FORWARD(void, delete_fluid_audio_driver, void(), (fluid_audio_driver_t * driver), (driver))

STRUNOVA_FORWARD(fluid_sequencer_t *, new_fluid_sequencer2, nullptr, (int useSystemTimer), (useSystemTimer))
STRUNOVA_FORWARD(void, delete_fluid_sequencer, void(), (fluid_sequencer_t * sequencer), (sequencer))
STRUNOVA_FORWARD(fluid_seq_id_t, fluid_sequencer_register_fluidsynth, FLUID_FAILED,
                 (fluid_sequencer_t * sequencer, fluid_synth_t *synth), (sequencer, synth))
STRUNOVA_FORWARD(unsigned int, fluid_sequencer_get_tick, 0, (fluid_sequencer_t * sequencer), (sequencer))
STRUNOVA_FORWARD(int, fluid_sequencer_send_at, FLUID_FAILED,
                 (fluid_sequencer_t * sequencer, fluid_event_t *event, unsigned int time, int absolute),
                 (sequencer, event, time, absolute))
STRUNOVA_FORWARD(void, fluid_sequencer_remove_events, void(),
                 (fluid_sequencer_t * sequencer, fluid_seq_id_t source, fluid_seq_id_t dest, int type),
                 (sequencer, source, dest, type))
STRUNOVA_FORWARD(fluid_event_t *, new_fluid_event, nullptr, (void), ())
STRUNOVA_FORWARD(void, delete_fluid_event, void(), (fluid_event_t * event), (event))
STRUNOVA_FORWARD(void, fluid_event_set_source, void(), (fluid_event_t * event, fluid_seq_id_t source), (event, source))
STRUNOVA_FORWARD(void, fluid_event_set_dest, void(), (fluid_event_t * event, fluid_seq_id_t dest), (event, dest))
STRUNOVA_FORWARD(void, fluid_event_noteon, void(), (fluid_event_t * event, int channel, short key, short velocity),
                 (event, channel, key, velocity))
STRUNOVA_FORWARD(void, fluid_event_noteoff, void(), (fluid_event_t * event, int channel, short key),
                 (event, channel, key))

// Setting a log handler does not open the library: the program sets its
// handlers early, and they are installed when the library opens.
fluid_log_function_t fluid_set_log_function(int level, fluid_log_function_t function, void *data)
{
    if (level < 0 || level >= LogLevels)
        return nullptr;
    Library &lib = library();
    std::unique_lock lock(lib.logMutex);
    LogHandler &handler = lib.logHandlers[static_cast<size_t>(level)];
    const fluid_log_function_t previous = handler.function;
    handler = {function, data};
    if (!lib.logForwarded)
        return previous;
    lock.unlock();
    using SetLog = fluid_log_function_t (*)(int, fluid_log_function_t, void *);
    if (const auto setLog = reinterpret_cast<SetLog>(dlsym(lib.handle, "fluid_set_log_function")))
        return setLog(level, function, data);
    return previous;
}

} // extern "C"

#undef STRUNOVA_FORWARD
