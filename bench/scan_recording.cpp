// Reads a recording of the sink's monitor (raw 16-bit stereo at 44.1 kHz)
// and tells what a listener would hear wrong in it: the silent runs of 2 ms
// or more that cut into the sound, and how far each strum's notes stray from
// their steps.
//
// Usage: strunova_bench_scan_recording FILE STEP_MS
//
// A note's onset is where the sound's edge (its second difference: the
// pluck rather than what rings) jumps well above the 10 ms before it. The
// notes of a strum follow one step apart; the time between two onsets of one
// strum against the step is the error. A drop-out makes an edge too, so the
// onsets are only worth reading where there are no drop-outs.
#include "null_sink.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char *const Name = "scan_recording";

std::vector<double> findNoteOnsets(const std::vector<qint16> &samples, double stepMs)
{
    // A note's attack twice the amplitude of what rings before it.
    return bench::findOnsets(samples, {8000, 0.001, 4, 10, stepMs / 3});
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        bench::fail(Name, QStringLiteral("usage: strunova_bench_scan_recording FILE STEP_MS"));
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        bench::fail(Name, QStringLiteral("cannot read ") + file.fileName());
    const double stepMs = std::atof(argv[2]);
    const QByteArray bytes = file.readAll();
    std::vector<qint16> samples(size_t(bytes.size()) / sizeof(qint16));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(qint16));

    const bench::Gaps gaps = bench::findGaps(samples);
    std::printf("recorded %.1f s, sounding %.1f s\n", double(samples.size()) / 2 / bench::SampleRate,
                gaps.soundingMs / 1000);
    std::printf("silent runs of %d ms or longer inside the sound: %d (goal 0), longest %.1f ms\n",
                bench::MinimumGapMs, gaps.count, gaps.longestMs);

    // Strums are pressed seconds apart; onsets closer than three steps
    // belong to one strum. Two onsets of a strum half a step to one and a
    // half steps apart are neighbouring notes; a closer or farther pair
    // (a note missed or an echo taken for one) is left out.
    const std::vector<double> onsets = findNoteOnsets(samples, stepMs);
    std::vector<double> errors;
    int strums = onsets.empty() ? 0 : 1;
    for (size_t i = 1; i < onsets.size(); ++i) {
        const double apart = onsets[i] - onsets[i - 1];
        if (apart > 3 * stepMs)
            ++strums;
        else if (apart > 0.5 * stepMs && apart < 1.5 * stepMs)
            errors.push_back(std::abs(apart - stepMs));
    }
    // Where the drop-outs fall in their strums: how long after the last
    // note's onset (its note-on, when the window lights the next cell).
    if (!gaps.startsMs.empty()) {
        std::printf("drop-outs, ms after the last note onset:");
        for (double start : gaps.startsMs) {
            const auto after = std::upper_bound(onsets.begin(), onsets.end(), start);
            if (after == onsets.begin())
                std::printf(" (before any)");
            else
                std::printf(" %.0f", start - *(after - 1));
        }
        std::printf("\n");
    }
    std::printf("note onsets: %zu in %d strums; time between neighbouring notes (%zu pairs) against the %.0f ms "
                "step: median error %.1f ms, 95th percentile %.1f ms, worst %.1f ms\n",
                onsets.size(), strums, errors.size(), stepMs, percentile(errors, 0.5), percentile(errors, 0.95),
                percentile(errors, 1.0));
    return 0;
}
