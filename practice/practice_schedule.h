#pragma once

#include <QString>
#include <QtGlobal>

#include "chords/chord_record.h"

#include <array>
#include <optional>
#include <vector>

namespace strunova {

// How each beat of a chord is played.
enum class StrumPattern {
    Down,      // one down-strum on the beat
    DownUp,    // down on the beat, up half-way to the next
    BassChord, // the chord's lowest note on its first beat, the chord on the others
};
inline constexpr int StrumPatternCount = 3;

struct PracticeOptions {
    static constexpr int MinTempo = 40;
    static constexpr int MaxTempo = 240;
    static constexpr int MinBeatsPerChord = 1;
    static constexpr int MaxBeatsPerChord = 8;
    static constexpr int MinRampStep = 1;
    static constexpr int MaxRampStep = 20;
    static constexpr int MinRampEvery = 1;
    static constexpr int MaxRampEvery = 8;

    int tempo = 80;        // beats a minute
    int beatsPerChord = 4;
    StrumPattern pattern = StrumPattern::Down;
    bool countIn = true;   // a bar of clicks before the first chord
    bool loop = false;     // start again after the last chord
    bool metronome = false; // a click on every beat
    // The tempo ramp: every rampEvery rounds the tempo rises by rampStep
    // beats a minute, up to rampTop, where it stays. A round is one pass
    // over what is played, so only a loop has rounds to climb with.
    bool ramp = false;
    int rampStep = 5;
    int rampEvery = 1;
    int rampTop = 160;

    bool operator==(const PracticeOptions &) const = default;
    // Every number brought into its range.
    PracticeOptions clamped() const;
};

// One item of the progression: a chord to strum, or a gap that keeps a
// chord's length in silence.
struct PracticeChord {
    QString name;        // as the list names it, "Am"
    QString shownTab;    // the first written string first, "X 0 2 2 1 0"
    // The instrument the shape is fingered on: its strings give the notes.
    Instrument instrument = standardGuitar();
    // The frets and fingers played; no strings when the list's text is no
    // tablature, no fingers when they are not known.
    Fingering shape;
    bool gap = false;
    // The base line the chord was found on, when known: shown on the board it
    // stands for the chord, so a chord added from there takes this line too.
    std::optional<TChordRecord> line;

    bool operator==(const PracticeChord &) const = default;

    // A chord shown with this tablature and played with this shape on the
    // instrument.
    static PracticeChord make(const QString &name, const QString &shownTab, const Fingering &shape,
                              const Instrument &instrument = standardGuitar());
    // A shown tablature ("X 0 2 2 1 0", the first written string first) read
    // on the instrument; a text that is no tablature plays nothing.
    static PracticeChord fromTab(const QString &name, const QString &shownTab,
                                 const Instrument &instrument = standardGuitar());
    static PracticeChord makeGap();
    // Whether any string sounds.
    bool sounds() const;
    // Whether the instrument sounds as the standard guitar, whose diagrams
    // are drawn from base lines.
    bool onStandardGuitar() const;
    // The chord as a base line for the diagram painter: its own line when
    // known, else one made from its shape (root, kind and variants unknown).
    // Only for a chord on the standard guitar; another instrument's diagram
    // is drawn from the instrument and the shape.
    TChordRecord diagramRecord() const;
};

// MIDI numbers of the practice sound.
namespace practice_midi {
inline constexpr int ChordChannel = 0;     // the main window's instrument
inline constexpr int ClickChannel = 9;     // General MIDI percussion
inline constexpr int AccentClickNote = 76; // high wood block: the first beat of a bar
inline constexpr int ClickNote = 77;       // low wood block: the other beats
inline constexpr int ClickLengthMs = 60;
} // namespace practice_midi

// The time a strum takes from one string to the next, as a hand spreads it.
inline constexpr int StrumSpreadMs = 6;
// Notes of a strum are released this long before the next strum (or the
// silence after them) begins, so a release never lands after a new note-on
// of the same key at the same instant.
inline constexpr int ReleaseLeadMs = 1;

// A MIDI word and the time it is due, in microseconds from the start of
// playing (the first count-in click, or else the first chord).
struct TimedWord {
    qint64 timeUs = 0;
    quint32 word = 0;
    bool operator==(const TimedWord &) const = default;
};

// What the progression plays, beat by beat: which chord sounds on each beat,
// when each beat begins, and the words of every beat. Beat 0 is the first
// click of the count-in when there is one, else the first chord's first
// beat. Nothing here keeps time; the player asks for beats as their time
// comes near.
//
// The part played is the whole list, or the list indexes given as the part
// (in list order); a step is one chord of it, a round one pass over it.
//
// Beat times follow the tempo from where it was last changed: each beat
// lasts a minute divided by its tempo, and the ramp raises the tempo at the
// rounds it names. A change made while playing (changeFrom) keeps the times
// of every beat before it, so the beat it starts on comes neither early nor
// late and none is left out or played twice.
class PracticeSchedule {
public:
    PracticeSchedule(std::vector<PracticeChord> chords, PracticeOptions options, std::vector<int> part = {});

    const std::vector<PracticeChord> &chords() const { return m_chords; }
    // The options as started; what changed since is in optionsOnBeat.
    const PracticeOptions &options() const { return m_segments.front().options; }
    const PracticeOptions &optionsOnBeat(qint64 beat) const { return segmentOf(beat).options; }

    // From beat `from` on, plays with the tempo, ramp, pattern and metronome
    // of `options`; the beats before keep their times and words. The rest of
    // the options (beats per chord, count-in, loop) stay as started: they
    // decide which chord falls on which beat.
    void changeFrom(qint64 from, PracticeOptions options);

    // The length of a beat at the starting tempo.
    qint64 beatUs() const;
    // The tempo and length of beat b, and when it begins.
    int tempoOnBeat(qint64 beat) const;
    qint64 beatLengthUs(qint64 beat) const;
    qint64 beatStartUs(qint64 beat) const;
    int countInBeats() const;
    // Beats of one round.
    qint64 passBeats() const;
    // The beat at which playing ends, its notes released; -1 when it loops
    // (or when the part is empty, which plays nothing at all).
    qint64 endBeat() const;
    bool isEmpty() const { return m_part.empty(); }

    // The chords played, as list indexes in the order played.
    const std::vector<int> &part() const { return m_part; }
    int stepCount() const { return int(m_part.size()); }
    // The step (0-based place in the part) on beat b; -1 during the
    // count-in and from the end on.
    int stepOnBeat(qint64 beat) const;
    // The round of beat b, 0 for the first (and for the count-in).
    qint64 roundOfBeat(qint64 beat) const;
    // The list index of the chord on beat b; -1 during the count-in and from
    // the end on.
    int chordOnBeat(qint64 beat) const;
    // The 0-based beat within its chord, or within the count-in.
    int beatInBar(qint64 beat) const;
    bool isCountIn(qint64 beat) const { return beat >= 0 && beat < countInBeats(); }
    // The beat during which a time falls (negative before the start).
    qint64 beatAt(qint64 timeUs) const;

    // The list index of the chord to get ready for after list index
    // `index`: the next one of the part that sounds, round to the first when
    // it loops; -1 when none. index -1 asks for the first chord.
    int nextSoundingChord(int index) const;

    // Every word of beat b, in time order: the release of the notes before
    // it, the metronome's click, the strum (or strums) of the beat. Note-ons
    // carry the velocity (1..127); clicks too.
    std::vector<TimedWord> wordsOfBeat(qint64 beat, int velocity) const;

    // The MIDI notes of a chord's strum on its instrument, in the order
    // played: from the first written string to string 1 for a down-strum,
    // the other way for an up-strum.
    static std::vector<int> strumNotes(const PracticeChord &chord, bool down);
    // The lowest note the chord sounds: the guitar's lowest sounding string,
    // on a re-entrant ukulele (high G) the C string's note and not the G's;
    // -1 when none sounds.
    static int bassNote(const PracticeChord &chord);

private:
    // The options from one beat on, and when that beat begins.
    struct Segment {
        qint64 firstBeat = 0;
        qint64 startUs = 0;
        PracticeOptions options;
    };
    const Segment &segmentOf(qint64 beat) const;
    // The first beat after `beat` on which the ramp of a segment may raise
    // the tempo: the start of a round it names; -1 when there is none.
    qint64 nextRampBeat(const PracticeOptions &options, qint64 beat) const;
    int tempoIn(const Segment &segment, qint64 beat) const;

    void release(std::vector<TimedWord> &words, qint64 atUs, int chordIndex) const;
    void strum(std::vector<TimedWord> &words, qint64 atUs, const PracticeChord &chord, bool down,
               int velocity) const;
    void click(std::vector<TimedWord> &words, qint64 atUs, bool accent, int velocity) const;

    std::vector<PracticeChord> m_chords;
    std::vector<int> m_part;
    // In beat order; the first starts at beat 0 with the options as started.
    std::vector<Segment> m_segments;
};

// A MIDI note word: status 0x90 on a channel with the note in bits 8..15.
quint32 noteOnWord(int channel, int note, int velocity);
quint32 noteOffWord(int channel, int note);

} // namespace strunova
