// Drop-outs in the sound while the window repaints: a PulseAudio server of
// our own with a null sink, the real main window strumming A minor through
// the built-in synthesiser twenty times, and the sink's monitor recorded with
// parec. A drop-out is a run of digital silence of 2 ms or more that cuts
// into sound (loud just before it); the natural end of a strum fades out
// first and is not counted. The goal is none.

#include "null_sink.h"
#include "sounding_window.h"
#include "named_control.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <cstdio>

namespace {

constexpr int Strums = 20;

} // namespace

int main(int argc, char **argv)
{
    bench::NullSink sink("bench_dropouts");
    QApplication application(argc, argv);
    sink.startServer();
    sink.startRecording();

    // The real windows, with the built-in synthesiser playing into the
    // server above.
    bench::SoundingWindow windows("bench_dropouts");
    TForm1 &form = *windows.form;

    // A minor, as a user picks it; every press of "Найти" strums it.
    using strunova::testing::control;
    auto *roots = control<QComboBox>(form, "sComboBoxEx1");
    auto *kinds = control<QComboBox>(form, "Dopolnenye");
    auto *basses = control<QComboBox>(form, "sComboBox1");
    roots->setCurrentIndex(9);
    Q_EMIT roots->activated(9);
    kinds->setCurrentIndex(kinds->findText(QStringLiteral("m")));
    Q_EMIT kinds->activated(kinds->currentIndex());
    basses->setCurrentIndex(9);
    Q_EMIT basses->activated(9);
    bench::waitFor([] { return false; }, 500);
    for (int strum = 0; strum < Strums; ++strum) {
        control<QPushButton>(form, "sButton1")->click();
        // The strum ends with every note released; let it fade out.
        bench::waitFor([] { return false; }, 600);
    }
    bench::waitFor([] { return false; }, 300);
    // "strunova_bench_dropouts FILE" keeps the recording (raw s16le stereo)
    // for a listen or a closer look.
    const std::vector<qint16> samples = sink.stop(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    const bench::Gaps gaps = bench::findGaps(samples);
    std::printf("Drop-outs while the window strums A minor %d times (PulseAudio null sink, %s)\n", Strums,
                qPrintable(windows.synth.statusText() + QStringLiteral(", ") + windows.synth.audioDriverName()));
    std::printf("audio output: %s\n", qPrintable(windows.synth.audioThreadStatus()));
    std::printf("%10s %12s %14s\n", "recorded s", "sounding s", "longest gap ms");
    std::printf("%10.1f %12.1f %14.1f\n", double(samples.size()) / 2 / bench::SampleRate, gaps.soundingMs / 1000,
                gaps.longestMs);
    std::printf("silent runs of %d ms or longer inside the sound: %d (goal 0)\n", bench::MinimumGapMs, gaps.count);
    return 0;
}
