// A plain program: how long one chord takes to generate on demand (the
// median over slash chords no base lists and chords the base holds, each
// generated afresh) and how long a diagram takes to paint on first show.
#include "chordgen/generated_chords.h"
#include "chordgen/voicing_generator.h"
#include "chords/chordpro.h"
#include "diagram/diagram_picture.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    std::vector<strunova::ChordId> chords;
    // Every root under the slashes songs write over kinds without a bass,
    // and a few chords the base holds.
    for (const char *pattern : {"%1sus2/%2", "%1maj7/%2", "%1add9/%2", "%1m9/%2", "%1", "%1m7", "%111"})
        for (const QString &root : strunova::sharpNoteNames()) {
            const QString bass = strunova::sharpNoteNames().at((strunova::sharpNoteNames().indexOf(root) + 4) % 12);
            const QString symbol = QString::fromLatin1(pattern).replace(QStringLiteral("%1"), root).replace(QStringLiteral("%2"), bass);
            if (const auto chord = strunova::parseSongChord(symbol))
                chords.push_back({chord->root, strunova::kindIndex(chord->kind), chord->bass});
        }
    std::vector<double> generating;
    std::vector<double> painting;
    std::vector<strunova::TChordRecord> firsts;
    for (const strunova::ChordId &chord : chords) {
        strunova::GeneratedChords fresh;
        QElapsedTimer timer;
        timer.start();
        const std::vector<strunova::TChordRecord> variants = fresh.variants(chord);
        generating.push_back(double(timer.nsecsElapsed()) / 1e6);
        for (const strunova::TChordRecord &record : variants) {
            strunova::pictures::DiagramCache cache;
            QElapsedTimer paint;
            paint.start();
            cache.picture(record);
            painting.push_back(double(paint.nsecsElapsed()) / 1e6);
        }
    }
    std::printf("generated chord: median %.2f ms, slowest %.2f ms over %zu chords\n", median(generating),
                *std::max_element(generating.begin(), generating.end()), generating.size());
    std::printf("diagram painted on first show: median %.3f ms (eight: %.2f ms) over %zu diagrams\n",
                median(painting), 8 * median(painting), painting.size());
    return 0;
}
