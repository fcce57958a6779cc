#pragma once

// Which capo fret makes a song easy to play: the song's chords shifted
// down by the fret, each looked up as variant 1 in the base, counted when
// that shape is an open one. The chordbase tool and the song dialog both
// ask here.

#include "chords/chordpro.h"

#include <QHash>
#include <array>

namespace strunova {

class TChordBase;
struct TChordRecord;

// Variant 1 of each chord of the base (the first such line in file order,
// as "Найти" shows it), by root, kind and bass.
class FirstVariants {
public:
    explicit FirstVariants(const TChordBase &base);
    const TChordRecord *find(int root, const QString &kind, int bass) const;
    const TChordRecord *find(const SongChord &chord) const { return find(chord.root, chord.kind, chord.bass); }

private:
    QHash<QString, const TChordRecord *> m_lines;
};

// A shape a chord book shows in the first position: at least one open
// string, no finger across several strings (no barre), nothing above the
// third fret.
bool isOpenShape(const TChordRecord &record);

// The chord moved by a number of semitones (negative: down). The written
// accidentals stay; the caller decides how a moved chord is spelled.
SongChord shiftedChord(const SongChord &chord, int semitones);

inline constexpr int HighestAdvisedCapo = 7;

struct CapoAdvice {
    int fret = 0; // 0: no capo
    // How many of the chords have an open shape with the capo at fret 0 … 7.
    std::array<int, HighestAdvisedCapo + 1> openChords{};
    int chords = 0; // the distinct chords counted from
};

// The capo fret 0 … 7 at which the most chords are open shapes; the lower
// fret on a tie.
CapoAdvice adviseCapo(const QList<SongChord> &chords, const FirstVariants &variants);

} // namespace strunova
