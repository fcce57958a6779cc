// The synthesiser through its own PulseAudio stream: into the null sink of a
// server the test starts itself (skipped where PulseAudio is not
// installed), and with no server at all.
#include "sound/fluidsynth_output.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

using namespace strunova;

namespace {

constexpr int LoadTimeoutMs = 30000;
constexpr int Rate = 44100;

void sleepMs(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

FluidSynthOptions pulseOnly()
{
    FluidSynthOptions options;
    options.audioDrivers = {QStringLiteral("pulseaudio")};
    return options;
}

// A PulseAudio server of the test's own with a null sink, its monitor
// recorded with parec.
class NullSinkServer {
public:
    bool start()
    {
        if (!m_folder.isValid())
            return false;
        const QString socket = m_folder.filePath(QStringLiteral("native"));
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        QStringList environment = QProcess::systemEnvironment();
        environment << QStringLiteral("XDG_RUNTIME_DIR=") + m_folder.path()
                    << QStringLiteral("HOME=") + m_folder.path();
        m_server.setEnvironment(environment);
        m_server.setStandardOutputFile(QProcess::nullDevice());
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
                        QStringLiteral("--load=module-null-sink sink_name=test rate=%1 channels=2").arg(Rate),
                        QStringLiteral("--load=module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket)});
        if (!m_server.waitForStarted(5000))
            return false;
        for (int i = 0; i < 100 && !QFile::exists(socket); ++i)
            sleepMs(100);
        if (!QFile::exists(socket))
            return false;
        m_recorder.setEnvironment(environment);
        m_recorder.start(QStringLiteral("parec"),
                         {QStringLiteral("--device=test.monitor"), QStringLiteral("--format=s16le"),
                          QStringLiteral("--rate=%1").arg(Rate), QStringLiteral("--channels=2"),
                          QStringLiteral("--raw"), QStringLiteral("--latency-msec=20"),
                          m_folder.filePath(QStringLiteral("monitor.raw"))});
        if (!m_recorder.waitForStarted(5000))
            return false;
        // Until it has connected nothing is recorded.
        sleepMs(300);
        return true;
    }

    // Stops the recording; the monitor's sound, left and right averaged.
    std::vector<float> recording()
    {
        m_recorder.terminate();
        m_recorder.waitForFinished(5000);
        QFile file(m_folder.filePath(QStringLiteral("monitor.raw")));
        std::vector<float> mono;
        if (!file.open(QIODevice::ReadOnly))
            return mono;
        const QByteArray bytes = file.readAll();
        const auto *samples = reinterpret_cast<const qint16 *>(bytes.constData());
        for (qsizetype i = 0; i + 1 < bytes.size() / 2; i += 2)
            mono.push_back((samples[i] + samples[i + 1]) / 65536.0f);
        return mono;
    }

    ~NullSinkServer()
    {
        for (QProcess *process : {&m_recorder, &m_server}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                process->waitForFinished(5000);
            }
        }
        qunsetenv("PULSE_SERVER");
    }

private:
    QTemporaryDir m_folder;
    QProcess m_server;
    QProcess m_recorder;
};

// Power of one frequency over a stretch (Hann-windowed DFT bin).
double powerAt(const std::vector<float> &audio, size_t begin, size_t end, double frequency)
{
    const double n = static_cast<double>(end - begin);
    double re = 0, im = 0;
    for (size_t i = begin; i < end; ++i) {
        const double t = static_cast<double>(i - begin);
        const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * t / n);
        const double phase = 2 * std::numbers::pi * frequency * t / Rate;
        re += audio[i] * window * std::cos(phase);
        im += audio[i] * window * std::sin(phase);
    }
    return (re * re + im * im) / (n * n);
}

} // namespace

TEST(PulseAudioOutput, PlaysTheNoteItIsSentAndKeepsItsTimelineWhenPlacingAhead)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
        GTEST_SKIP() << "PulseAudio is not installed";
    NullSinkServer server;
    ASSERT_TRUE(server.start());

    FluidSynthOutput synth(pulseOnly());
    ASSERT_TRUE(synth.waitUntilLoaded(LoadTimeoutMs));
    ASSERT_EQ(synth.state(), OutputState::Ready) << synth.statusText().toStdString();
    EXPECT_EQ(synth.audioDriverName(), QStringLiteral("pulseaudio"));
    // Real-time where it is granted; refused (no right to it, no
    // RealtimeKit), the thread plays on at normal priority and says why.
    const QString status = synth.audioThreadStatus();
    EXPECT_TRUE(status.startsWith(QStringLiteral("PulseAudio stream"))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("audio thread real-time"))
                || status.contains(QRegularExpression(QStringLiteral("audio thread normal priority \\(real-time refused: .+; RealtimeKit: .+\\)"))))
        << status.toStdString();
    const qint64 latency = synth.outputLatencyMs();
    EXPECT_GT(latency, 20);
    EXPECT_LT(latency, 100);

    // The timeline moves with the audio rendered. A null sink that has
    // just started renders two seconds ahead before it heeds the stream's
    // latency; the test waits that out.
    qint64 timeline = 0;
    for (int waited = 0; waited < 5000 && timeline < 300; waited += 50) {
        sleepMs(50);
        timeline = synth.timelineMs();
    }
    ASSERT_GE(timeline, 300) << "the stream is not played";

    synth.sendShortMessage(0x13C0);   // program 19, church organ: it holds its note
    synth.sendShortMessage(0x644590); // A4 at velocity 100
    sleepMs(800);
    synth.sendShortMessage(0x004580);
    sleepMs(600);
    EXPECT_GE(synth.timelineMs(), timeline + 1000);
    timeline = synth.timelineMs();

    // Longer periods for practice: the stream is opened again, the timeline
    // goes on from where it was.
    synth.setPlacingAhead(true);
    EXPECT_EQ(synth.state(), OutputState::Ready);
    EXPECT_GT(synth.outputLatencyMs(), 2 * latency);
    sleepMs(300);
    EXPECT_GE(synth.timelineMs(), timeline + 100);
    synth.setPlacingAhead(false);
    EXPECT_EQ(synth.outputLatencyMs(), latency);

    // The organ's A4 is in the recording, well above its neighbours.
    const std::vector<float> audio = server.recording();
    size_t loudest = 0;
    for (size_t i = 0; i < audio.size(); ++i)
        if (std::abs(audio[i]) > std::abs(audio[loudest]))
            loudest = i;
    ASSERT_GT(std::abs(audio.empty() ? 0.0f : audio[loudest]), 0.01f) << "nothing was heard";
    const size_t from = loudest > size_t(Rate / 10) ? loudest - size_t(Rate / 10) : 0;
    const size_t to = std::min(audio.size(), from + size_t(Rate / 5));
    const double a4 = powerAt(audio, from, to, 440.0);
    for (double neighbour : {415.3, 466.2})
        EXPECT_GT(a4, 20 * powerAt(audio, from, to, neighbour)) << neighbour << " Hz";
}

TEST(PulseAudioOutput, WithoutAServerTheSynthesiserRunsUnheardOnTheSystemClock)
{
    QTemporaryDir folder;
    qputenv("PULSE_SERVER", ("unix:" + folder.filePath(QStringLiteral("none"))).toLocal8Bit());
    FluidSynthOutput synth(pulseOnly());
    synth.sendShortMessage(0x644590); // sent while loading: queued, then played unheard
    ASSERT_TRUE(synth.waitUntilLoaded(LoadTimeoutMs));
    qunsetenv("PULSE_SERVER");
    EXPECT_EQ(synth.state(), OutputState::NoAudioDevice);
    EXPECT_FALSE(synth.stateReason().isEmpty()) << "the reason is kept for the log";
    EXPECT_TRUE(synth.audioDriverName().isEmpty());
    EXPECT_EQ(synth.outputLatencyMs(), 0);
    synth.sendShortMessage(0x004580);
    const qint64 start = synth.timelineMs();
    sleepMs(200);
    EXPECT_GE(synth.timelineMs(), start + 100);
    synth.setPlacingAhead(true); // nothing to reopen; no harm done
    EXPECT_EQ(synth.state(), OutputState::NoAudioDevice);
}
