// Practice in time: the real main window and its practice window play a
// progression at 120 beats a minute through the built-in synthesiser into a
// PulseAudio null sink, while the fretboard and the practice window's
// diagrams follow every chord and the board is repainted besides every
// 10 ms. It plays twice: on a quiet machine, then with two CPU hogs (busy
// shell loops, one per core of a two-core machine) running beside it. The
// sink's monitor is recorded with parec; each strum's onset is found in the
// recording and set against the ideal grid of 500 ms fitted to the strums of
// its run. Goals in both runs: median error at most 1 ms, worst at most
// 5 ms, no drop-outs.
//
// The instrument is the marimba: a struck bar speaks at once and fades, so
// every strum's first note stands out of the one before. (A guitar's strings
// ring on over the next strum and blur where it begins; the timing is the
// sequencer's either way.)
#include "fretboard/fret_grid.h"
#include "ui/form1.h"
#include "ui/practice_window.h"

#include "named_control.h"
#include "null_sink.h"
#include "window_actions.h"
#include "sounding_window.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using strunova::testing::addChordToPrintList;
using strunova::testing::control;

namespace {

const char *const Name = "bench_practice";
constexpr int Tempo = 120;
constexpr double BeatMs = 60000.0 / Tempo;
constexpr int Strums = 40;
constexpr int Marimba = 12;
// Indexes in the kind list.
constexpr int Major = 0;
constexpr int Minor = 3;

// Where strums begin: the moments at which the sound's edge (its second
// difference, the strike rather than what rings) jumps well above the 10 ms
// before it, at least a third of a beat apart. In ms from the recording's
// start; the first LeadInMs are left out: the recording begins in the middle
// of the lookups' last notes, which would count as an onset.
constexpr int LeadInMs = 400;

std::vector<double> findOnsets(const std::vector<qint16> &samples)
{
    // A click or a strum three times the amplitude of what rings before it.
    return bench::findOnsets(samples, {4000, 0.002, 9, LeadInMs, BeatMs / 3.0});
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Processes that keep a core busy each, until they are destroyed.
class CpuHogs {
public:
    explicit CpuHogs(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto hog = std::make_unique<QProcess>();
            hog->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            if (!hog->waitForStarted(5000))
                bench::fail(Name, QStringLiteral("a CPU hog did not start"));
            m_hogs.push_back(std::move(hog));
        }
    }
    ~CpuHogs()
    {
        for (auto &hog : m_hogs) {
            hog->kill();
            hog->waitForFinished(5000);
        }
    }

private:
    std::vector<std::unique_ptr<QProcess>> m_hogs;
};

// One run of practice: Strums beats from "Играть" to "Стоп", the board
// repainted every 10 ms besides following. Returns the repaints.
int playOnce(TForm1 &form, PracticeWindow &practice)
{
    QTimer repaint;
    int repaints = 0;
    QObject::connect(&repaint, &QTimer::timeout, &form, [&] {
        form.grid()->board()->repaint();
        ++repaints;
    });
    repaint.start(10);
    control<QPushButton>(practice, "play")->click();
    // "Стоп" a quarter of a beat before a strum more than Strums would sound.
    bench::waitFor([] { return false; }, int(Strums * BeatMs - 100));
    control<QPushButton>(practice, "play")->click(); // "Стоп"
    repaint.stop();
    return repaints;
}

// The onsets of one run against the grid fitted to them, and the silent
// runs cut into its sound between `fromMs` and `toMs` of the recording.
void report(const char *title, const std::vector<double> &onsets, const std::vector<qint16> &samples,
            double fromMs, double toMs, int repaints)
{
    std::printf("\n-- %s\n", title);
    if (onsets.size() < 2) {
        std::printf("no strums found in this run\n");
        return;
    }
    std::vector<long> beatOf;
    std::vector<double> offsets;
    for (double onset : onsets) {
        beatOf.push_back(std::lround((onset - onsets.front()) / BeatMs));
        offsets.push_back(onset - double(beatOf.back()) * BeatMs);
    }
    const double gridStart = median(offsets);
    std::vector<double> errors;
    std::printf("%6s %12s %10s\n", "strum", "onset ms", "error ms");
    for (size_t i = 0; i < onsets.size(); ++i) {
        const double error = onsets[i] - gridStart - double(beatOf[i]) * BeatMs;
        errors.push_back(std::abs(error));
        std::printf("%6ld %12.2f %+10.2f\n", beatOf[i], onsets[i], error);
    }
    const size_t from = size_t(std::max(0.0, fromMs)) * bench::SampleRate / 1000 * 2;
    const size_t to = std::min(samples.size(), size_t(toMs) * bench::SampleRate / 1000 * 2);
    const bench::Gaps gaps =
        bench::findGaps(std::vector<qint16>(samples.begin() + qint64(std::min(from, to)), samples.begin() + qint64(to)));
    std::printf("strums found: %zu of %d; fretboard repainted %d times besides following\n", onsets.size(), Strums,
                repaints);
    std::printf("onset error against the grid: median %.2f ms (goal <= 1), worst %.2f ms (goal <= 5)\n",
                median(errors), *std::max_element(errors.begin(), errors.end()));
    std::printf("silent runs of %d ms or longer inside the sound: %d (goal 0)\n", bench::MinimumGapMs, gaps.count);
}

} // namespace

int main(int argc, char **argv)
{
    bench::NullSink sink(Name);
    QApplication application(argc, argv);
    sink.startServer();

    bench::SoundingWindow windows(Name);
    TForm1 &form = *windows.form;

    control<QComboBox>(form, "sComboBox7")->setCurrentIndex(Marimba);
    control<QSlider>(form, "sTrackBar1")->setValue(-100);
    control<QSlider>(form, "sTrackBar2")->setValue(0);
    for (const auto &[root, kind] : {std::pair{9, Minor}, {0, Major}, {7, Major}, {4, Minor}}) // Am C G Em
        addChordToPrintList(form, root, kind, root);
    bench::waitFor([] { return false; }, 1500); // the lookups' strums die away
    sink.startRecording();
    bench::waitFor([] { return false; }, LeadInMs + 100);

    control<QAction>(form, "practice")->trigger();
    auto *practice = form.findChild<PracticeWindow *>(QStringLiteral("Practice"));
    if (!practice)
        bench::fail(Name, QStringLiteral("no practice window"));
    control<QSpinBox>(*practice, "tempo")->setValue(Tempo);
    control<QSpinBox>(*practice, "beatsPerChord")->setValue(1);
    control<QComboBox>(*practice, "pattern")->setCurrentIndex(0);
    control<QCheckBox>(*practice, "countIn")->setChecked(false);
    control<QCheckBox>(*practice, "loop")->setChecked(true);
    control<QCheckBox>(*practice, "metronome")->setChecked(false);
    control<QCheckBox>(*practice, "ramp")->setChecked(false);

    // The two runs lie in one recording, a silence of RestMs between them.
    constexpr int RestMs = 2500;
    const int quietRepaints = playOnce(form, *practice);
    bench::waitFor([] { return false; }, RestMs);
    int loadedRepaints = 0;
    {
        const CpuHogs hogs(2);
        bench::waitFor([] { return false; }, 500);
        loadedRepaints = playOnce(form, *practice);
        bench::waitFor([] { return false; }, 800);
    }

    const std::vector<qint16> samples = sink.stop(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    const std::vector<double> onsets = findOnsets(samples);
    if (onsets.size() < 4)
        bench::fail(Name, QStringLiteral("no strums found in the recording"));
    // The runs part where the onsets leave the longest pause.
    size_t split = 1;
    for (size_t i = 1; i < onsets.size(); ++i) {
        if (onsets[i] - onsets[i - 1] > onsets[split] - onsets[split - 1])
            split = i;
    }
    const std::vector<double> quiet(onsets.begin(), onsets.begin() + qint64(split));
    const std::vector<double> loaded(onsets.begin() + qint64(split), onsets.end());
    const double parting = (onsets[split - 1] + onsets[split]) / 2;

    std::printf("Practice at %d beats a minute, one strum a beat, Am C G Em round (PulseAudio null sink, %s; "
                "output latency taken as %lld ms)\n",
                Tempo, qPrintable(windows.synth.statusText() + QStringLiteral(", ") + windows.synth.audioDriverName()),
                static_cast<long long>(windows.synth.outputLatencyMs()));
    report("quiet machine", quiet, samples, LeadInMs, parting, quietRepaints);
    report("two CPU hogs beside it", loaded, samples, parting, double(samples.size()) * 500 / bench::SampleRate,
           loadedRepaints);
    return 0;
}
