// A plain program: how long a chord takes to generate on each instrument of
// the table (the median and the slowest over every chord the window can
// select) and how long the whole table of chords takes, per instrument.
#include "chordgen/instrument_voicings.h"
#include "chordgen/voicing_generator.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main()
{
    const std::vector<strunova::ChordId> chords = strunova::theory::selectableChords();
    for (const strunova::Instrument &instrument : strunova::instrumentTable()) {
        std::vector<double> perChord;
        size_t variants = 0;
        QElapsedTimer whole;
        whole.start();
        for (const strunova::ChordId &chord : chords) {
            QElapsedTimer timer;
            timer.start();
            variants += strunova::theory::instrumentVariants(instrument, chord).size();
            perChord.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        const double total = double(whole.nsecsElapsed()) / 1e9;
        std::sort(perChord.begin(), perChord.end());
        std::printf("%-14s chord: median %.2f ms, slowest %.2f ms; all %zu chords: %.2f s, %zu variants\n",
                    instrument.alias.toUtf8().constData(), perChord[perChord.size() / 2], perChord.back(),
                    chords.size(), total, variants);
    }
    return 0;
}
