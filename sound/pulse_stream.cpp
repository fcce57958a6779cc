#include "sound/pulse_stream.h"

#include "sound/realtime_priority.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <unistd.h>

#include <algorithm>

namespace strunova {

namespace {

constexpr int Channels = 2;
constexpr size_t FrameBytes = Channels * sizeof(float);

// Holds the mainloop's lock for a scope.
class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop *loop) : m_loop(loop) { pa_threaded_mainloop_lock(m_loop); }
    ~LoopLock() { pa_threaded_mainloop_unlock(m_loop); }
    LoopLock(const LoopLock &) = delete;
    LoopLock &operator=(const LoopLock &) = delete;

private:
    pa_threaded_mainloop *m_loop;
};

} // namespace

std::unique_ptr<PulseStream> PulseStream::open(int sampleRate, Buffer buffer, RenderFunction render, void *context,
                                               QString &why)
{
    std::unique_ptr<PulseStream> stream(new PulseStream(render, context));
    if (!stream->connect(sampleRate, buffer, why))
        return nullptr;
    stream->raisePriority();
    return stream;
}

PulseStream::~PulseStream()
{
    // The thread stops first; then nothing else uses the handles.
    if (m_loop)
        pa_threaded_mainloop_stop(m_loop);
    if (m_stream) {
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
    }
    if (m_context) {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    if (m_loop)
        pa_threaded_mainloop_free(m_loop);
}

void PulseStream::contextChanged(pa_context *, void *self)
{
    pa_threaded_mainloop_signal(static_cast<PulseStream *>(self)->m_loop, 0);
}

void PulseStream::streamChanged(pa_stream *, void *self)
{
    pa_threaded_mainloop_signal(static_cast<PulseStream *>(self)->m_loop, 0);
}

// The server has room for this many bytes: they are rendered straight into
// its buffer.
void PulseStream::writeRequested(pa_stream *stream, size_t bytes, void *self)
{
    auto *that = static_cast<PulseStream *>(self);
    while (bytes >= FrameBytes) {
        void *data = nullptr;
        size_t size = bytes;
        if (pa_stream_begin_write(stream, &data, &size) < 0 || !data || size < FrameBytes)
            return;
        // The server may offer more room than it asked to be filled.
        const int frames = static_cast<int>(std::min(size, bytes) / FrameBytes);
        that->m_render(that->m_renderContext, static_cast<float *>(data), frames);
        if (pa_stream_write(stream, data, size_t(frames) * FrameBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return;
        bytes -= size_t(frames) * FrameBytes;
    }
}

void PulseStream::underflowed(pa_stream *, void *self)
{
    static_cast<PulseStream *>(self)->m_underflows.fetch_add(1, std::memory_order_relaxed);
}

bool PulseStream::connect(int sampleRate, Buffer buffer, QString &why)
{
    m_buffer = buffer;
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop) {
        why = QString::fromLocal8Bit(pa_strerror(PA_ERR_NOTSUPPORTED));
        return false;
    }
    pa_threaded_mainloop_set_name(m_loop, "strunova-audio");
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Strunova");
    if (!m_context) {
        why = QStringLiteral("PulseAudio: no context");
        return false;
    }
    pa_context_set_state_callback(m_context, contextChanged, this);
    // No server of our own is spawned: without one the next output is tried.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        why = QString::fromLocal8Bit(pa_strerror(pa_context_errno(m_context)));
        return false;
    }
    if (pa_threaded_mainloop_start(m_loop) < 0) {
        why = QStringLiteral("PulseAudio: the mainloop thread did not start");
        return false;
    }
    LoopLock lock(m_loop);
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(m_context);
        if (state == PA_CONTEXT_READY)
            break;
        if (!PA_CONTEXT_IS_GOOD(state)) {
            why = QString::fromLocal8Bit(pa_strerror(pa_context_errno(m_context)));
            return false;
        }
        pa_threaded_mainloop_wait(m_loop);
    }

    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(sampleRate), Channels};
    m_stream = pa_stream_new(m_context, "Аккорды", &format, nullptr);
    if (!m_stream) {
        why = QString::fromLocal8Bit(pa_strerror(pa_context_errno(m_context)));
        return false;
    }
    pa_stream_set_state_callback(m_stream, streamChanged, this);
    pa_stream_set_write_callback(m_stream, writeRequested, this);
    pa_stream_set_underflow_callback(m_stream, underflowed, this);
    // The server keeps targetFrames queued and asks for requestFrames at a
    // time, so the buffer never runs lower than the target less one request.
    // Playback starts once the target is queued (the server's default); the
    // server may lower the target to make room for the sink's own buffer,
    // and a start level of our own could then lie above it, never reached.
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<uint32_t>(-1);
    attributes.tlength = static_cast<uint32_t>(size_t(buffer.targetFrames) * FrameBytes);
    attributes.prebuf = static_cast<uint32_t>(-1);
    attributes.minreq = static_cast<uint32_t>(size_t(buffer.requestFrames) * FrameBytes);
    attributes.fragsize = static_cast<uint32_t>(-1);
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY);
    if (pa_stream_connect_playback(m_stream, nullptr, &attributes, flags, nullptr, nullptr) < 0) {
        why = QString::fromLocal8Bit(pa_strerror(pa_context_errno(m_context)));
        return false;
    }
    for (;;) {
        const pa_stream_state_t state = pa_stream_get_state(m_stream);
        if (state == PA_STREAM_READY)
            break;
        if (!PA_STREAM_IS_GOOD(state)) {
            why = QString::fromLocal8Bit(pa_strerror(pa_context_errno(m_context)));
            return false;
        }
        pa_threaded_mainloop_wait(m_loop);
    }
    // What the server granted.
    if (const pa_buffer_attr *granted = pa_stream_get_buffer_attr(m_stream)) {
        m_buffer.targetFrames = static_cast<int>(granted->tlength / FrameBytes);
        m_buffer.requestFrames = static_cast<int>(granted->minreq / FrameBytes);
    }
    return true;
}

// The mainloop thread asks for real-time for itself; refused, the loader
// asks RealtimeKit for it.
void PulseStream::raisePriority()
{
    QString refused;
    {
        LoopLock lock(m_loop);
        bool done = false;
        struct Request {
            PulseStream *stream;
            QString *refused;
            bool *done;
        } request{this, &refused, &done};
        pa_mainloop_api_once(
            pa_threaded_mainloop_get_api(m_loop),
            [](pa_mainloop_api *, void *data) {
                auto *request = static_cast<Request *>(data);
                request->stream->m_threadId = gettid();
                request->stream->m_threadRealtime = makeCallingThreadRealtime(AudioThreadPriority, *request->refused);
                *request->done = true;
                pa_threaded_mainloop_signal(request->stream->m_loop, 0);
            },
            &request);
        while (!done)
            pa_threaded_mainloop_wait(m_loop);
    }
    if (m_threadRealtime) {
        m_realtimeStatus = QStringLiteral("real-time (SCHED_FIFO %1)").arg(AudioThreadPriority);
        return;
    }
    QString kitRefused;
    if (askRealtimeKit(m_threadId, AudioThreadPriority, kitRefused)) {
        m_threadRealtime = true;
        m_realtimeStatus = QStringLiteral("real-time through RealtimeKit");
        return;
    }
    m_realtimeStatus = QStringLiteral("normal priority (real-time refused: %1; RealtimeKit: %2)").arg(refused, kitRefused);
}

} // namespace strunova
