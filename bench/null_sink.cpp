/*
 * Runs a private PulseAudio server with a null sink, records that sink's monitor with parec into a
 * raw file in a temporary folder, and analyses the interleaved stereo samples. The constructor
 * points this process's audio clients at the server through environment variables. Calls go
 * startServer, then startRecording, then stop, which ends both processes and returns the samples.
 * findOnsets finds note attacks from the energy of the second difference, and findGaps counts
 * silent runs that cut into loud sound. waitFor keeps the event loop turning while it polls, and
 * fail ends the process.
 */
#include "null_sink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

namespace {

// 16-bit samples: at most this far from zero is silence (the synthesiser's
// dither leaves a least significant bit or two), at least this loud in the
// 5 ms before a silent run means the run cut the sound off.
constexpr int SilenceLevel = 2;
constexpr int SoundLevel = 200;

} // namespace

std::vector<double> findOnsets(const std::vector<qint16> &samples, const OnsetSearch &search)
{
    // A frame is one left/right pair, so an odd trailing sample is ignored.
    const size_t frames = samples.size() / 2;
    // energy[0] stays 0, so the mean over any span [from, to) is one subtraction, whatever its
    // length.
    std::vector<double> energy(frames + 1, 0.0); // prefix sums of the squared edge
    double previous = 0, beforePrevious = 0;
    for (size_t i = 0; i < frames; ++i) {
        const double mono = (samples[2 * i] + samples[2 * i + 1]) / 2.0;
        // Before the first two frames the previous values count as zero, so a recording that
        // starts loud shows an edge at frame 0.
        const double edge = mono - 2 * previous + beforePrevious;
        beforePrevious = previous;
        previous = mono;
        energy[i + 1] = energy[i] + edge * edge;
    }
    // Mean squared edge per frame; callers always pass to > from.
    const auto level = [&](size_t from, size_t to) { return (energy[to] - energy[from]) / double(to - from); };
    const auto framesIn = [](double ms) { return size_t(ms * SampleRate / 1000); };
    // At 44100 Hz the window is 44 frames (1 ms) and the history is 441 frames (10 ms). With 4000
    // steps a second, step is 11 frames (44100 / 4000 = 11.025, truncated).
    const size_t window = SampleRate / 1000;
    const size_t history = SampleRate / 100;
    const size_t step = size_t(SampleRate / search.stepsPerSecond);
    double loudest = 0;
    // Only whole, non-overlapping 1 ms windows count toward the peak that sets the floor.
    for (size_t i = 0; i + window <= frames; i += window)
        loudest = std::max(loudest, level(i, i + window));
    std::vector<double> onsets;
    // Starting at least one history in keeps i - history from wrapping below zero.
    for (size_t i = std::max(history, framesIn(search.fromMs)); i + window <= frames; i += step) {
        const double now = level(i, i + window);
        // With the defaults and a loudest window of 1e6, a window must exceed 2000 and also be
        // more than 9 times the mean of the 10 ms before it.
        if (now > loudest * search.floor && now > search.rise * level(i - history, i)) {
            onsets.push_back(double(i) * 1000 / SampleRate);
            // The loop's own step is added after the hold, so the next look comes holdMs plus one
            // step later.
            i += framesIn(search.holdMs);
        }
    }
    return onsets;
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        // The time-out is checked only between 20 ms sleeps, so it can overrun by one sleep plus
        // the event processing.
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return true;
}

void fail(const char *benchmark, const QString &what)
{
    std::fprintf(stderr, "%s: %s\n", benchmark, qPrintable(what));
    std::exit(1);
}

NullSink::NullSink(const char *benchmark)
    : m_benchmark(benchmark), m_runtime(QStringLiteral("/tmp/strunova-bench-XXXXXX"))
{
    // The server, its socket and the recording live in a folder of our own,
    // so the benchmark needs no session and leaves nothing behind.
    if (!m_runtime.isValid())
        fail(m_benchmark, QStringLiteral("no temporary folder"));
    m_socket = m_runtime.filePath(QStringLiteral("native"));
    m_server = QStringLiteral("unix:") + m_socket;
    // HOME and the runtime paths also point into the temporary folder.
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    qputenv("PULSE_RUNTIME_PATH", m_runtime.path().toLocal8Bit());
    qputenv("HOME", m_runtime.path().toLocal8Bit());
    qputenv("PULSE_SERVER", m_server.toLocal8Bit());
}

NullSink::~NullSink()
{
    // parec stops before the server, so the recording does not see its server vanish.
    for (QProcess *process : {&m_parec, &m_pulse}) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            process->waitForFinished(5000);
        }
    }
}

void NullSink::startServer()
{
    m_pulse.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_pulse.setStandardOutputFile(QProcess::nullDevice());
    m_pulse.start(QStringLiteral("pulseaudio"),
                  {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                   QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
                   QStringLiteral("--log-level=error"),
                   QStringLiteral("--load=module-null-sink sink_name=bench rate=%1 channels=2").arg(SampleRate),
                   QStringLiteral("--load=module-native-protocol-unix socket=%1 auth-anonymous=1").arg(m_socket)});
    if (!m_pulse.waitForStarted(5000))
        fail(m_benchmark, QStringLiteral("pulseaudio did not start (install pulseaudio)"));
    // The socket file appearing shows the server is accepting clients; a started process alone
    // does not.
    if (!waitFor([this] { return QFile::exists(m_socket); }, 10000))
        fail(m_benchmark, QStringLiteral("pulseaudio opened no socket"));
}

void NullSink::startRecording()
{
    m_parec.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_parec.start(QStringLiteral("parec"),
                  {QStringLiteral("--server=") + m_server, QStringLiteral("--device=bench.monitor"),
                   QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(SampleRate),
                   QStringLiteral("--channels=2"), QStringLiteral("--raw"), QStringLiteral("--latency-msec=20"),
                   m_runtime.filePath(QStringLiteral("monitor.raw"))});
    if (!m_parec.waitForStarted(5000))
        fail(m_benchmark, QStringLiteral("parec did not start (install pulseaudio-utils)"));
}

std::vector<qint16> NullSink::stop(const QString &keepAs)
{
    m_parec.terminate();
    m_parec.waitForFinished(5000);
    m_pulse.terminate();
    m_pulse.waitForFinished(5000);
    const QString path = m_runtime.filePath(QStringLiteral("monitor.raw"));
    // The copy is taken before the file is read. QFile::copy does not overwrite a file that
    // already exists.
    if (!keepAs.isEmpty())
        QFile::copy(path, keepAs);
    QFile recording(path);
    if (!recording.open(QIODevice::ReadOnly))
        fail(m_benchmark, QStringLiteral("no recording"));
    const QByteArray bytes = recording.readAll();
    // A trailing odd byte is dropped.
    std::vector<qint16> samples(size_t(bytes.size()) / sizeof(qint16));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(qint16));
    return samples;
}

// Counts the silent runs of the recording (interleaved stereo) that start
// while the sound is loud.
Gaps findGaps(const std::vector<qint16> &samples)
{
    const size_t frames = samples.size() / 2;
    auto level = [&](size_t frame) {
        return std::max(std::abs(int(samples[2 * frame])), std::abs(int(samples[2 * frame + 1])));
    };
    // minimumRun is 88 frames (2 ms). lookBack is 220 frames (220.5 truncated).
    const size_t minimumRun = SampleRate * MinimumGapMs / 1000;
    const size_t lookBack = SampleRate * 5 / 1000;
    Gaps gaps;
    size_t frame = 0;
    while (frame < frames) {
        // level is the louder of the two channels' magnitudes.
        if (level(frame) > SilenceLevel) {
            if (level(frame) >= SoundLevel)
                gaps.soundingMs += 1000.0 / SampleRate;
            ++frame;
            continue;
        }
        const size_t start = frame;
        while (frame < frames && level(frame) <= SilenceLevel)
            ++frame;
        const size_t run = frame - start;
        // Runs are skipped if they are shorter than 2 ms, begin before a full look-back exists, or
        // last to the end of the recording (the closing silence).
        if (run < minimumRun || start < lookBack || frame == frames)
            continue;
        int before = 0;
        for (size_t f = start - lookBack; f < start; ++f)
            before = std::max(before, level(f));
        if (before >= SoundLevel) {
            ++gaps.count;
            gaps.startsMs.push_back(start * 1000.0 / SampleRate);
            gaps.longestMs = std::max(gaps.longestMs, run * 1000.0 / SampleRate);
        }
    }
    return gaps;
}

} // namespace bench
