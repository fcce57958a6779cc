#pragma once

#include "practice/practice_schedule.h"

#include <functional>
#include <optional>
#include <set>

namespace strunova {

class MidiOutput;

// Plays a practice schedule on the MIDI output's own timeline. The window's
// timer calls pump() every few tens of milliseconds; each call places the
// words of the beats that begin within the look-ahead on the output, which
// plays them at their time whatever the GUI thread is doing meanwhile. So a
// late pump, a repaint or a busy machine never moves a beat: only a pause
// longer than the look-ahead could.
class PracticePlayer {
public:
    // How far ahead the words are placed, and how long after "Играть" the
    // first of them sounds.
    static constexpr qint64 LookAheadMs = 400;
    static constexpr qint64 StartLeadMs = 150;

    // Where playing stands at what is heard now: the output's present less
    // its latency.
    struct Position {
        bool playing = false;
        bool countIn = false;  // the count-in is clicking
        int chord = -1;        // the list index sounding now; -1 before the first or in the count-in
        int next = -1;         // the chord to get ready for
        qint64 beat = -1;
        int step = -1;         // the chord's place in the part played; -1 before the first or in the count-in
        int steps = 0;         // chords in the part played
        int beatInBar = -1;    // the beat within the chord or the count-in, from 0; -1 before the first
        int beatsInBar = 0;    // beats of the chord, or of the count-in
        int tempo = 0;         // beats a minute of the beat sounding (or of the first)
        bool operator==(const Position &) const = default;
    };

    // velocity: the note-on velocity 0..127, read each time words are placed.
    PracticePlayer(MidiOutput &output, std::function<int()> velocity);
    ~PracticePlayer();
    PracticePlayer(const PracticePlayer &) = delete;
    PracticePlayer &operator=(const PracticePlayer &) = delete;

    // Starts the schedule from its beat 0. Playing begins at the first pump
    // that finds the output's timeline running.
    void start(PracticeSchedule schedule);
    // Drops every word not yet played and releases every note this player
    // may have sounding. Nothing is sent after it until the next start.
    void stop();
    bool isPlaying() const { return m_schedule.has_value(); }
    // While playing: the tempo, ramp, pattern and metronome of `options`
    // apply from the first beat not yet placed on the output, the next beat
    // or, when that one is already inside the look-ahead, the one after.
    void change(const PracticeOptions &options);
    // The schedule playing; null when stopped.
    const PracticeSchedule *schedule() const { return m_schedule ? &*m_schedule : nullptr; }

    // Places the words now due and tells where playing stands. A schedule
    // that has played to its end stops here, its notes released.
    Position pump();
    Position position() const;

    // The output's time of beat 0; nothing before the first pump that
    // found the timeline running.
    std::optional<qint64> originMs() const { return m_originMs; }

private:
    void place(qint64 beat);

    MidiOutput &m_output;
    std::function<int()> m_velocity;
    std::optional<PracticeSchedule> m_schedule;
    std::optional<qint64> m_originMs;
    qint64 m_nextBeat = 0;
    // Every note word (channel and key, no velocity) placed since start: the
    // ones stop() releases.
    std::set<quint32> m_placedNotes;
};

} // namespace strunova
