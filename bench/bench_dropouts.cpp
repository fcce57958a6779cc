// Drop-outs in the sound while the window repaints: a PulseAudio server of
// our own with a null sink, the real main window strumming A minor through
// the built-in synthesiser twenty times, and the sink's monitor recorded with
// parec. A drop-out is a run of digital silence of 2 ms or more that cuts
// into sound (loud just before it); the natural end of a strum fades out
// first and is not counted. The goal is none.
#include "chords/chord_base.h"
#include "shell/logo.h"
#include "app/resource_library.h"
#include "sound/fluidsynth_output.h"
#include "ui/form1.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int SampleRate = 44100;
constexpr int Strums = 20;
constexpr int MinimumGapMs = 2;
// 16-bit samples: at most this far from zero is silence (the synthesiser's
// dither leaves a least significant bit or two), at least this loud in the
// 5 ms before a silent run means the run cut the sound off.
constexpr int SilenceLevel = 2;
constexpr int SoundLevel = 200;

struct Gaps {
    int count = 0;
    double longestMs = 0;
    double soundingMs = 0;
};

// Counts the silent runs of the recording (interleaved stereo) that start
// while the sound is loud.
Gaps findGaps(const std::vector<qint16> &samples)
{
    const size_t frames = samples.size() / 2;
    auto level = [&](size_t frame) {
        return std::max(std::abs(int(samples[2 * frame])), std::abs(int(samples[2 * frame + 1])));
    };
    const size_t minimumRun = SampleRate * MinimumGapMs / 1000;
    const size_t lookBack = SampleRate * 5 / 1000;
    Gaps gaps;
    size_t frame = 0;
    while (frame < frames) {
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
        if (run < minimumRun || start < lookBack || frame == frames)
            continue;
        int before = 0;
        for (size_t f = start - lookBack; f < start; ++f)
            before = std::max(before, level(f));
        if (before >= SoundLevel) {
            ++gaps.count;
            gaps.longestMs = std::max(gaps.longestMs, run * 1000.0 / SampleRate);
        }
    }
    return gaps;
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return true;
}

void fail(const char *what)
{
    std::fprintf(stderr, "bench_dropouts: %s\n", what);
    std::exit(1);
}

} // namespace

int main(int argc, char **argv)
{
    // The server, its socket and the recording live in a folder of our own,
    // so the benchmark needs no session and leaves nothing behind.
    QTemporaryDir runtime(QStringLiteral("/tmp/strunova-bench-XXXXXX"));
    if (!runtime.isValid())
        fail("no temporary folder");
    const QString socket = runtime.filePath(QStringLiteral("native"));
    const QString server = QStringLiteral("unix:") + socket;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    qputenv("PULSE_RUNTIME_PATH", runtime.path().toLocal8Bit());
    qputenv("HOME", runtime.path().toLocal8Bit());
    qputenv("PULSE_SERVER", server.toLocal8Bit());
    QApplication application(argc, argv);

    QProcess pulse;
    pulse.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    pulse.setStandardOutputFile(QProcess::nullDevice());
    pulse.start(QStringLiteral("pulseaudio"),
                {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                 QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
                 QStringLiteral("--log-level=error"),
                 QStringLiteral("--load=module-null-sink sink_name=bench rate=%1 channels=2").arg(SampleRate),
                 QStringLiteral("--load=module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket)});
    if (!pulse.waitForStarted(5000))
        fail("pulseaudio did not start (install pulseaudio)");
    if (!waitFor([&] { return QFile::exists(socket); }, 10000))
        fail("pulseaudio opened no socket");

    const QString recordingPath = runtime.filePath(QStringLiteral("monitor.raw"));
    QProcess parec;
    parec.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    parec.start(QStringLiteral("parec"),
                {QStringLiteral("--server=") + server, QStringLiteral("--device=bench.monitor"),
                 QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(SampleRate),
                 QStringLiteral("--channels=2"), QStringLiteral("--raw"), QStringLiteral("--latency-msec=20"),
                 recordingPath});
    if (!parec.waitForStarted(5000))
        fail("parec did not start (install pulseaudio-utils)");

    // The real windows over the program folder the build makes, with the
    // built-in synthesiser playing into the server above.
    strunova::FluidSynthOutput synth;
    strunova::AppEnvironment environment;
    environment.programDir = QStringLiteral(STRUNOVA_PROGRAM_DIR);
    environment.midiOutput = &synth;
    strunova::ResourceLibrary resources;
    resources.load(environment.filePath(QStringLiteral("res.rcc")));
    strunova::TChordBase base;
    TLLL logo(resources, environment.programDir);
    TForm1 form(logo, resources, base, environment);
    form.show();
    if (!waitFor([&] { return synth.state() != strunova::OutputState::Loading; }, 30000))
        fail("the synthesiser did not finish loading");
    if (synth.state() != strunova::OutputState::Ready)
        fail(qPrintable(QStringLiteral("the synthesiser is not ready: ") + synth.statusText()));

    // A minor, as a user picks it; every press of "Найти" strums it.
    form.sComboBoxEx1->setCurrentIndex(9);
    Q_EMIT form.sComboBoxEx1->activated(9);
    form.Dopolnenye->setCurrentIndex(form.Dopolnenye->findText(QStringLiteral("m")));
    Q_EMIT form.Dopolnenye->activated(form.Dopolnenye->currentIndex());
    form.sComboBox1->setCurrentIndex(9);
    Q_EMIT form.sComboBox1->activated(9);
    waitFor([] { return false; }, 500);
    for (int strum = 0; strum < Strums; ++strum) {
        form.sButton1->click();
        // The strum ends with every note released; let it fade out.
        waitFor([] { return false; }, 600);
    }
    waitFor([] { return false; }, 300);
    parec.terminate();
    parec.waitForFinished(5000);
    pulse.terminate();
    pulse.waitForFinished(5000);

    // "strunova_bench_dropouts FILE" keeps the recording (raw s16le stereo)
    // for a listen or a closer look.
    if (argc > 1)
        QFile::copy(recordingPath, QString::fromLocal8Bit(argv[1]));
    QFile recording(recordingPath);
    if (!recording.open(QIODevice::ReadOnly))
        fail("no recording");
    const QByteArray bytes = recording.readAll();
    std::vector<qint16> samples(size_t(bytes.size()) / sizeof(qint16));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(qint16));
    const Gaps gaps = findGaps(samples);
    const strunova::AudioBuffer buffer = strunova::audioBufferFor(QStringLiteral("pulseaudio"));
    std::printf("Drop-outs while the window strums A minor %d times (PulseAudio null sink, %s)\n", Strums,
                qPrintable(synth.statusText() + QStringLiteral(", ") + synth.audioDriverName()));
    std::printf("audio buffer: %d frames per period, %d periods\n", buffer.periodSize, buffer.periods);
    std::printf("%10s %12s %14s\n", "recorded s", "sounding s", "longest gap ms");
    std::printf("%10.1f %12.1f %14.1f\n", double(samples.size()) / 2 / SampleRate, gaps.soundingMs / 1000,
                gaps.longestMs);
    std::printf("silent runs of %d ms or longer inside the sound: %d (goal 0)\n", MinimumGapMs, gaps.count);
    return 0;
}
