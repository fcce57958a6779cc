/*
 * Turns a practice schedule into timed MIDI words on the output. start() installs the schedule.
 * Each pump() fixes the time origin at the first running timeline and hands every beat due within
 * the look-ahead to place(). stop() cancels pending words and releases every note key placed. The
 * keys are kept in a set, so each is released once whether or not the schedule's own note-offs
 * already stopped it.
 */
#include "practice/practice_player.h"

#include "sound/midi_output.h"

#include <algorithm>
#include <cmath>

namespace strunova {

namespace {

// A note-on word's channel and key: stop() makes the note-off from it.
quint32 noteKey(quint32 word)
{
    // Keeps the channel nibble and the key byte and drops the status nibble and the velocity:
    // noteOnWord(2, 60, 100) is 0x643C92, and its key is 0x3C02.
    return word & 0xFF0F;
}

bool isNoteOn(quint32 word)
{
    return (word & 0xF0) == 0x90;
}

} // namespace

PracticePlayer::PracticePlayer(MidiOutput &output, std::function<int()> velocity)
    : m_output(output), m_velocity(std::move(velocity))
{
}

PracticePlayer::~PracticePlayer()
{
    stop();
}

void PracticePlayer::start(PracticeSchedule schedule)
{
    stop();
    if (schedule.isEmpty())
        return;
    m_schedule.emplace(std::move(schedule));
    m_originMs.reset();
    m_nextBeat = 0;
}

void PracticePlayer::stop()
{
    if (!m_schedule)
        return;
    // Pending words are dropped first, so no queued note-on can sound after the releases below.
    m_output.cancelTimed();
    // Setting the status nibble to 8 turns a key into a note-off: 0x3C02 becomes 0x3C82.
    for (quint32 note : m_placedNotes)
        m_output.sendShortMessage((note & ~0xF0u) | 0x80u);
    m_placedNotes.clear();
    m_schedule.reset();
    m_originMs.reset();
}

void PracticePlayer::change(const PracticeOptions &options)
{
    if (m_schedule)
        m_schedule->changeFrom(m_nextBeat, options);
}

void PracticePlayer::place(qint64 beat)
{
    // Without a velocity callback, notes play at 100.
    const int velocity = m_velocity ? m_velocity() : 100;
    for (const TimedWord &timed : m_schedule->wordsOfBeat(beat, velocity)) {
        // Schedule times are microseconds from beat 0, rounded to the nearest millisecond: 1500 us
        // lands 2 ms after the origin.
        const qint64 at = *m_originMs + std::llround(double(timed.timeUs) / 1000.0);
        if (isNoteOn(timed.word))
            m_placedNotes.insert(noteKey(timed.word));
        m_output.sendShortMessageAt(timed.word, at);
    }
}

PracticePlayer::Position PracticePlayer::pump()
{
    if (!m_schedule)
        return {};
    const qint64 now = m_output.timelineMs();
    // A negative time means the timeline is not running yet: nothing is placed and the origin
    // stays unset.
    if (now < 0)
        return position();
    // At a first running time of 1000 the origin is 1150.
    if (!m_originMs)
        m_originMs = now + StartLeadMs;
    const qint64 end = m_schedule->endBeat();
    while (end < 0 || m_nextBeat <= end) {
        const qint64 due = *m_originMs + m_schedule->beatStartUs(m_nextBeat) / 1000;
        // At 120 beats a minute with origin 1150 and now 1000, beat 0 (due 1150) is placed and
        // beat 1 (due 1650) waits for a later pump. A looping schedule (end -1) is bounded only by
        // this break.
        if (due >= now + LookAheadMs)
            break;
        place(m_nextBeat++);
    }
    const Position where = position();
    // The end beat is placed too, since it carries the last chord's release; playing stops once
    // the heard beat reaches it.
    if (end >= 0 && where.beat >= end) {
        stop();
        return {};
    }
    return where;
}

PracticePlayer::Position PracticePlayer::position() const
{
    if (!m_schedule)
        return {};
    const PracticeSchedule &schedule = *m_schedule;
    Position where;
    where.playing = true;
    where.steps = schedule.stepCount();
    // The words reach the ear the output's latency after the timeline
    // passes them: what is shown follows what is heard.
    const qint64 now = m_output.timelineMs();
    const qint64 heard = now - m_output.outputLatencyMs();
    where.beat = m_originMs && now >= 0 ? schedule.beatAt((heard - *m_originMs) * 1000) : -1;
    where.tempo = schedule.tempoOnBeat(std::max<qint64>(where.beat, 0));
    // Before beat 0, chord, step and beatInBar stay -1, and next is the first sounding chord,
    // because nextSoundingChord starts at step 0 for an index not in the part.
    if (where.beat < 0) {
        where.countIn = schedule.countInBeats() > 0;
        where.beatsInBar = where.countIn ? schedule.countInBeats() : schedule.options().beatsPerChord;
        where.next = schedule.nextSoundingChord(-1);
        return where;
    }
    where.countIn = schedule.isCountIn(where.beat);
    where.chord = schedule.chordOnBeat(where.beat);
    where.step = schedule.stepOnBeat(where.beat);
    where.beatInBar = schedule.beatInBar(where.beat);
    where.beatsInBar = where.countIn ? schedule.countInBeats() : schedule.options().beatsPerChord;
    where.next = schedule.nextSoundingChord(where.chord);
    return where;
}

} // namespace strunova
