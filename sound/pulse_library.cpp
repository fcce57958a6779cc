// The PulseAudio client library, opened on first use, for the same reason
// FluidSynth is (see fluidsynth_library.cpp): libpulse brings its common
// library, libsndfile and its codecs, systemd's and X11's client libraries
// with it, and the program should not pay for binding them before its window
// is up. The synthesiser's loader thread makes the first call. Without the
// library every call fails the way libpulse reports failure: no handle, a
// negative result, and the stream is not opened.
//
// A libpulse function that the program starts to call needs one line in the
// list below; the linker names any that is missing.
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop-api.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include "sound/library_forward.h"

#include <dlfcn.h>

#include <mutex>

namespace {

void *openLibrary()
{
    static std::once_flag opened;
    static void *handle = nullptr;
    std::call_once(opened, [] { handle = dlopen(STRUNOVA_PULSE_SONAME, RTLD_NOW | RTLD_LOCAL); });
    return handle;
}

} // namespace

extern "C" {

STRUNOVA_FORWARD(pa_threaded_mainloop *, pa_threaded_mainloop_new, nullptr, (void), ())
STRUNOVA_FORWARD(void, pa_threaded_mainloop_free, void(), (pa_threaded_mainloop * loop), (loop))
STRUNOVA_FORWARD(int, pa_threaded_mainloop_start, -1, (pa_threaded_mainloop * loop), (loop))
STRUNOVA_FORWARD(void, pa_threaded_mainloop_stop, void(), (pa_threaded_mainloop * loop), (loop))
STRUNOVA_FORWARD(void, pa_threaded_mainloop_lock, void(), (pa_threaded_mainloop * loop), (loop))
STRUNOVA_FORWARD(void, pa_threaded_mainloop_unlock, void(), (pa_threaded_mainloop * loop), (loop))
STRUNOVA_FORWARD(void, pa_threaded_mainloop_wait, void(), (pa_threaded_mainloop * loop), (loop))
STRUNOVA_FORWARD(void, pa_threaded_mainloop_signal, void(), (pa_threaded_mainloop * loop, int waitForAccept),
                 (loop, waitForAccept))
STRUNOVA_FORWARD(pa_mainloop_api *, pa_threaded_mainloop_get_api, nullptr, (pa_threaded_mainloop * loop), (loop))
STRUNOVA_FORWARD(void, pa_threaded_mainloop_set_name, void(), (pa_threaded_mainloop * loop, const char *name),
                 (loop, name))
STRUNOVA_FORWARD(void, pa_mainloop_api_once, void(),
                 (pa_mainloop_api * api, void (*callback)(pa_mainloop_api *api, void *data), void *data),
                 (api, callback, data))

STRUNOVA_FORWARD(pa_context *, pa_context_new, nullptr, (pa_mainloop_api * api, const char *name), (api, name))
STRUNOVA_FORWARD(void, pa_context_unref, void(), (pa_context * context), (context))
STRUNOVA_FORWARD(void, pa_context_set_state_callback, void(),
                 (pa_context * context, pa_context_notify_cb_t callback, void *data), (context, callback, data))
STRUNOVA_FORWARD(int, pa_context_errno, PA_ERR_NOTSUPPORTED, (const pa_context *context), (context))
STRUNOVA_FORWARD(pa_context_state_t, pa_context_get_state, PA_CONTEXT_FAILED, (const pa_context *context), (context))
STRUNOVA_FORWARD(int, pa_context_connect, -1,
                 (pa_context * context, const char *server, pa_context_flags_t flags, const pa_spawn_api *api),
                 (context, server, flags, api))
STRUNOVA_FORWARD(void, pa_context_disconnect, void(), (pa_context * context), (context))

STRUNOVA_FORWARD(pa_stream *, pa_stream_new, nullptr,
                 (pa_context * context, const char *name, const pa_sample_spec *format, const pa_channel_map *map),
                 (context, name, format, map))
STRUNOVA_FORWARD(void, pa_stream_unref, void(), (pa_stream * stream), (stream))
STRUNOVA_FORWARD(pa_stream_state_t, pa_stream_get_state, PA_STREAM_FAILED, (const pa_stream *stream), (stream))
STRUNOVA_FORWARD(int, pa_stream_connect_playback, -1,
                 (pa_stream * stream, const char *device, const pa_buffer_attr *attributes, pa_stream_flags_t flags,
                  const pa_cvolume *volume, pa_stream *syncWith),
                 (stream, device, attributes, flags, volume, syncWith))
STRUNOVA_FORWARD(int, pa_stream_disconnect, -1, (pa_stream * stream), (stream))
STRUNOVA_FORWARD(int, pa_stream_begin_write, -1, (pa_stream * stream, void **data, size_t *bytes),
                 (stream, data, bytes))
STRUNOVA_FORWARD(int, pa_stream_write, -1,
                 (pa_stream * stream, const void *data, size_t bytes, pa_free_cb_t freeData, int64_t offset,
                  pa_seek_mode_t seek),
                 (stream, data, bytes, freeData, offset, seek))
STRUNOVA_FORWARD(void, pa_stream_set_state_callback, void(),
                 (pa_stream * stream, pa_stream_notify_cb_t callback, void *data), (stream, callback, data))
STRUNOVA_FORWARD(void, pa_stream_set_write_callback, void(),
                 (pa_stream * stream, pa_stream_request_cb_t callback, void *data), (stream, callback, data))
STRUNOVA_FORWARD(void, pa_stream_set_underflow_callback, void(),
                 (pa_stream * stream, pa_stream_notify_cb_t callback, void *data), (stream, callback, data))
STRUNOVA_FORWARD(const pa_buffer_attr *, pa_stream_get_buffer_attr, nullptr, (pa_stream * stream), (stream))

STRUNOVA_FORWARD(const char *, pa_strerror, "the PulseAudio library is not installed", (int error), (error))

} // extern "C"

#undef STRUNOVA_FORWARD
