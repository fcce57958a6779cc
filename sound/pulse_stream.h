#pragma once

#include <QString>

#include <atomic>
#include <memory>
#include <sys/types.h>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;

namespace strunova {

// A playback stream of our own on the PulseAudio server, rendered on the
// client library's mainloop thread: each time the server asks for sound, the
// render function fills the server's own buffer (float stereo, interleaved)
// and it is handed over without a copy.
//
// The thread asks for real-time scheduling as desktop audio programs do:
// SCHED_FIFO for itself, else through RealtimeKit; refused, it goes on at
// normal priority and realtimeStatus() says why. Without it a busy machine
// (the GUI thread repainting, the accessibility bridge sending events, a
// build beside it) can keep the thread off the CPU for longer than the
// buffer lasts, heard as a click.
class PulseStream {
public:
    // Called on the stream's thread; must not wait on any other thread.
    using RenderFunction = void (*)(void *context, float *interleaved, int frames);

    struct Buffer {
        int requestFrames = 0; // how much the server asks for at a time
        int targetFrames = 0;  // how much it keeps queued: the latency
    };

    // Opens a stream on the default server and sink; null, with the
    // server's complaint in `why`, when there is no library, no server or no
    // sink.
    static std::unique_ptr<PulseStream> open(int sampleRate, Buffer buffer, RenderFunction render, void *context,
                                             QString &why);
    ~PulseStream();
    PulseStream(const PulseStream &) = delete;
    PulseStream &operator=(const PulseStream &) = delete;

    Buffer buffer() const { return m_buffer; }
    // "real-time (SCHED_FIFO 5)", or normal priority with the reason.
    QString realtimeStatus() const { return m_realtimeStatus; }
    // Times the server found the stream's buffer empty while playing.
    int underflows() const { return m_underflows.load(std::memory_order_relaxed); }

private:
    PulseStream(RenderFunction render, void *context) : m_render(render), m_renderContext(context) {}

    static void contextChanged(pa_context *context, void *self);
    static void streamChanged(pa_stream *stream, void *self);
    static void writeRequested(pa_stream *stream, size_t bytes, void *self);
    static void underflowed(pa_stream *stream, void *self);
    bool connect(int sampleRate, Buffer buffer, QString &why);
    void raisePriority();

    RenderFunction m_render;
    void *m_renderContext;
    Buffer m_buffer;
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    pid_t m_threadId = 0;
    bool m_threadRealtime = false;
    QString m_realtimeStatus;
    std::atomic<int> m_underflows{0};
};

} // namespace strunova
