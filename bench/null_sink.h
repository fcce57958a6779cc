#pragma once

// A PulseAudio server of the benchmark's own with a null sink, and the sink's
// monitor recorded with parec: what the program plays, sample for sample,
// with no sound card and no user session.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace bench {

constexpr int SampleRate = 44100;
// The shortest silent run findGaps counts.
constexpr int MinimumGapMs = 2;

// Where notes start in a recording (interleaved stereo), in ms: the moments
// the energy of its second difference over 1 ms rises `rise` times over the
// 10 ms before it and above `floor` times the loudest millisecond. The scan
// starts `fromMs` in, looks `stepsPerSecond` times a second and, after an
// onset, skips `holdMs` so that one note is not found twice.
struct OnsetSearch {
    int stepsPerSecond = 4000;
    double floor = 0.002;
    double rise = 9;
    double fromMs = 10;
    double holdMs = 0;
};
std::vector<double> findOnsets(const std::vector<qint16> &samples, const OnsetSearch &search);

// Waits with the event loop running; false when the time ran out first.
bool waitFor(const std::function<bool()> &condition, int timeoutMs);
// Prints the reason and ends the benchmark.
[[noreturn]] void fail(const char *benchmark, const QString &what);

class NullSink {
public:
    // Points this process's PulseAudio clients at the server; call before
    // anything opens an audio stream (before QApplication is fine).
    explicit NullSink(const char *benchmark);
    ~NullSink();

    // Starts the server; then starts and stops the recording of its monitor.
    void startServer();
    void startRecording();
    // Stops recording and the server; the samples are interleaved stereo.
    std::vector<qint16> stop(const QString &keepAs = QString());

private:
    const char *m_benchmark;
    QTemporaryDir m_runtime;
    QString m_socket;
    QString m_server;
    QProcess m_pulse;
    QProcess m_parec;
};

// Silent runs of the recording that cut into sound: a run of digital silence
// of 2 ms or more starting while the sound is loud (just before it). The
// natural end of a sound fades out first and is not counted.
struct Gaps {
    int count = 0;
    double longestMs = 0;
    double soundingMs = 0;
    std::vector<double> startsMs; // where each begins, from the recording's start
};
Gaps findGaps(const std::vector<qint16> &samples);

} // namespace bench
