#pragma once

// Which capo fret makes a song easy to play: the song's chords shifted
// down by the fret, each looked up as variant 1 in the base (or generated
// when the base lists no such chord), or on another instrument as the
// instrument's own variant 1, counted when that shape is an open one. The
// chordbase tool and the song dialog both ask here.

#include "chords/chord_id.h"
#include "chords/chord_record.h"
#include "chords/chordpro.h"

#include <QHash>
#include <array>
#include <functional>
#include <map>
#include <optional>

namespace strunova {

class TChordBase;
struct TChordRecord;

// The highest fret of the first position on the guitar: the fret a hand
// spans from the nut (Instrument::reach; the ukulele's short neck lets the
// hand reach the fourth, as its Em 0 4 3 2 needs).
inline constexpr int FirstPositionFrets = 3;

// Variant 1 of each chord of the base (the first such line in file order,
// as "Найти" shows it), by root, kind and bass: the base's own query. A
// chord the base lacks is asked of the fallback, when there is one (the
// caller's generator of chords no base lists); its answers are kept.
//
// An instrument other than the standard guitar has no base: there every
// chord is asked of the caller's source of the instrument's variant 1 (a
// record whose fingering has the instrument's strings), answers kept too.
class FirstVariants {
public:
    using Fallback = std::function<std::optional<TChordRecord>(const ChordId &)>;
    explicit FirstVariants(const TChordBase &base, Fallback fallback = {})
        : m_base(&base), m_fallback(std::move(fallback))
    {
    }
    // Every chord from the source alone, its shapes open within the frets
    // a hand spans from the nut on that instrument (isOpenShape).
    static FirstVariants fromSource(Fallback source, int firstPositionFrets)
    {
        return FirstVariants(std::move(source), firstPositionFrets);
    }

    const TChordRecord *find(int root, const QString &kind, int bass) const;
    const TChordRecord *find(const SongChord &chord) const { return find(chord.root, chord.kind, chord.bass); }
    int firstPositionFrets() const { return m_firstPositionFrets; }

private:
    FirstVariants(Fallback source, int firstPositionFrets)
        : m_fallback(std::move(source)), m_firstPositionFrets(firstPositionFrets)
    {
    }

    const TChordBase *m_base = nullptr;
    Fallback m_fallback;
    int m_firstPositionFrets = FirstPositionFrets;
    mutable std::map<ChordId, std::optional<TChordRecord>> m_fallbackAnswers;
};

// A shape a chord book shows in the first position: at least one open
// string, no finger across several strings (no barre), nothing above the
// first position's highest fret. Read from the record's fingering, so any
// number of strings.
bool isOpenShape(const TChordRecord &record, int firstPositionFrets = FirstPositionFrets);

// The chord moved by a number of semitones (negative: down). The written
// accidentals stay; the caller decides how a moved chord is spelled.
SongChord shiftedChord(const SongChord &chord, int semitones);

inline constexpr int HighestAdvisedCapo = 7;

struct CapoAdvice {
    int fret = 0; // 0: no capo
    // How many of the distinct chords have an open shape with the capo at
    // fret 0 … 7, and how many of the chords as played, repeats included.
    std::array<int, HighestAdvisedCapo + 1> openChords{};
    std::array<int, HighestAdvisedCapo + 1> openOccurrences{};
    int chords = 0;      // the distinct chords counted from
    int occurrences = 0; // the chords as played, repeats included

    // Why the fret with the most open chords is not the advice, when there
    // is such a fret other than the advised one (passedOver, 0 when none).
    enum class PassedOver {
        None,
        AlreadyOpen,       // three quarters of the playing open without a capo
        OneMoreChord,      // only one distinct chord more becomes open
        LittleMorePlayed,  // less than 25 points more of the playing open
        HighFretNotAllOpen, // above fret 5, and some chord stays barred
        LessPlayed,        // the advised fret plays more of the song open
    };
    int passedOver = 0;
    PassedOver passedOverBecause = PassedOver::None;
};

// The capo fret a player would take for the song's chords as played, in
// order with their repeats: none when three quarters of them are open
// shapes already; otherwise the fret that makes most of them open, provided
// it brings at least two more distinct chords and 25 percentage points more
// of the occurrences to open shapes, and at frets 6 and 7 only when every
// chord becomes open; the lower fret on a tie.
CapoAdvice adviseCapo(const QList<SongChord> &occurrences, const FirstVariants &variants);

} // namespace strunova
