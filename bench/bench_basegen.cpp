// A plain program: how long the build takes to write the chord base, and
// what the base holds (kinds, chords, lines, bytes, variants per chord).
#include "chordgen/base_rules.h"
#include "chordgen/voicing_generator.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <map>

int main()
{
    constexpr int Runs = 3;
    qint64 best = -1;
    std::vector<strunova::theory::ChordVoicings> base;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        base = strunova::theory::generateVariants();
        const qint64 elapsed = timer.elapsed();
        best = best < 0 ? elapsed : std::min(best, elapsed);
    }
    const QStringList lines = strunova::chordBaseLines(base);
    const QByteArray bytes = strunova::chordBaseBytes(lines);
    std::map<size_t, int> perCount;
    for (const auto &chord : base)
        ++perCount[chord.variants.size()];
    std::printf("kinds %d, chords %zu, lines %lld, %lld bytes\n", strunova::theory::kindCount(), base.size(),
                static_cast<long long>(lines.size()), static_cast<long long>(bytes.size()));
    std::printf("generation: best of %d runs %lld ms\n", Runs, static_cast<long long>(best));
    std::printf("chords by number of variants:");
    for (const auto &[count, chords] : perCount)
        std::printf(" %zu: %d", count, chords);
    std::printf("\n");
    return 0;
}
