/*
 * Works out a practice run beat by beat: which chord of the played part each beat holds, when it
 * starts in microseconds, and which MIDI words sound it. Timing lives in segments, each holding a
 * first beat, its start time and the options from there on. changeFrom cuts that list at a beat
 * and appends a segment, and within a segment the tempo ramp raises the tempo at round starts.
 * beatStartUs and beatAt walk the same runs of one tempo in opposite directions. wordsOfBeat
 * builds on them to give one beat's releases, clicks and strums, sorted by time.
 */
#include "practice/practice_schedule.h"

#include "chordgen/voicing_source.h"
#include "chords/chord_record.h"
#include "chords/vocabulary.h"

#include <algorithm>

namespace strunova {

namespace {

constexpr qint64 UsPerMs = 1000;
constexpr qint64 UsPerMinute = 60 * 1000 * 1000;
// In 4/4, the bar a count-in clicks when a chord lasts less than three beats.
constexpr int CommonBar = 4;

} // namespace

quint32 noteOnWord(int channel, int note, int velocity)
{
    // Packs the status and channel into the low byte, the key into the next and the velocity into
    // the third; noteOnWord(2, 60, 100) is 0x643C92. Inputs out of range are masked, not refused.
    return 0x90u | quint32(channel & 0x0F) | quint32(note & 0x7F) << 8 | quint32(velocity & 0x7F) << 16;
}

quint32 noteOffWord(int channel, int note)
{
    // The same layout, with status 0x80 and a velocity byte of 0.
    return 0x80u | quint32(channel & 0x0F) | quint32(note & 0x7F) << 8;
}

PracticeChord PracticeChord::make(const QString &name, const QString &shownTab, const Fingering &shape,
                                  const Instrument &instrument)
{
    PracticeChord chord;
    chord.name = name;
    chord.shownTab = shownTab;
    chord.shape = shape;
    chord.instrument = instrument;
    return chord;
}

PracticeChord PracticeChord::fromTab(const QString &name, const QString &shownTab, const Instrument &instrument)
{
    // A tablature that does not read as a fingering gives a default Fingering instead of failing.
    return make(name, shownTab, Fingering::fromTablature(shownTab, instrument).value_or(Fingering()), instrument);
}

bool PracticeChord::onStandardGuitar() const
{
    return VoicingSource::keepsBookLines(instrument);
}

PracticeChord PracticeChord::makeGap()
{
    PracticeChord chord;
    // A gap has only this flag set; strumNotes returns no notes for it.
    chord.gap = true;
    return chord;
}

bool PracticeChord::sounds() const
{
    return !gap && shape.sounds();
}

PracticeOptions PracticeOptions::clamped() const
{
    PracticeOptions o = *this;
    o.tempo = std::clamp(o.tempo, MinTempo, MaxTempo);
    o.beatsPerChord = std::clamp(o.beatsPerChord, MinBeatsPerChord, MaxBeatsPerChord);
    o.rampStep = std::clamp(o.rampStep, MinRampStep, MaxRampStep);
    o.rampEvery = std::clamp(o.rampEvery, MinRampEvery, MaxRampEvery);
    // The ramp's top is held to the same range as the tempo.
    o.rampTop = std::clamp(o.rampTop, MinTempo, MaxTempo);
    return o;
}

TChordRecord PracticeChord::diagramRecord() const
{
    // A chord with a base line shows that line. Otherwise a record is built from the shape, with
    // StringCount zero finger digits when the shape has no strings.
    if (line)
        return *line;
    TChordRecord record;
    record.fingering = shape;
    record.tab = shape.baseTab();
    record.fingers = shape.stringCount() > 0 ? shape.fingerDigits() : QString(StringCount, u'0');
    return record;
}

PracticeSchedule::PracticeSchedule(std::vector<PracticeChord> chords, PracticeOptions options, std::vector<int> part)
    : m_chords(std::move(chords))
{
    // Indexes outside the list and repeats are dropped; the part is played
    // in list order. No part is the whole list.
    std::sort(part.begin(), part.end());
    part.erase(std::unique(part.begin(), part.end()), part.end());
    // With four chords, part {3, 1, 3, 7, -1} becomes {1, 3}; {9} empties and so becomes the whole
    // list {0, 1, 2, 3}.
    std::erase_if(part, [this](int index) { return index < 0 || index >= int(m_chords.size()); });
    if (part.empty()) {
        for (int index = 0; index < int(m_chords.size()); ++index)
            part.push_back(index);
    }
    m_part = std::move(part);
    m_segments.push_back({0, 0, options.clamped()});
}

const PracticeSchedule::Segment &PracticeSchedule::segmentOf(qint64 beat) const
{
    auto after = std::upper_bound(m_segments.begin(), m_segments.end(), beat,
                                  [](qint64 b, const Segment &segment) { return b < segment.firstBeat; });
    // Picks the last segment whose first beat is at or before the beat; a beat before all of them
    // falls to the first segment.
    return after == m_segments.begin() ? m_segments.front() : *(after - 1);
}

void PracticeSchedule::changeFrom(qint64 from, PracticeOptions options)
{
    from = std::max<qint64>(from, 0);
    const PracticeOptions &started = m_segments.front().options;
    // Chord length, count-in and looping are kept from the first segment, so steps, rounds and the
    // end beat mean the same before and after a change; only tempo, ramp, pattern and metronome
    // can differ.
    options.beatsPerChord = started.beatsPerChord;
    options.countIn = started.countIn;
    options.loop = started.loop;
    options = options.clamped();
    if (from == 0) {
        m_segments = {{0, 0, options}};
        return;
    }
    // Later segments are dropped before the start time is computed, so beatStartUs(from) uses the
    // timing in force up to that beat and the new segment continues it without a jump.
    std::erase_if(m_segments, [from](const Segment &segment) { return segment.firstBeat >= from; });
    const qint64 startUs = beatStartUs(from);
    m_segments.push_back({from, startUs, options});
}

namespace {

// Division rounding towards minus infinity.
qint64 floorDiv(qint64 a, qint64 b)
{
    // floorDiv(-1, 4) is -1 and floorDiv(-8, 4) is -2; plain division would give 0 for the first.
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

qint64 lengthAt(int tempo)
{
    // Microseconds per beat: 120 gives 500000, and 85 gives 705882 after truncation.
    return UsPerMinute / tempo;
}

} // namespace

qint64 PracticeSchedule::beatUs() const
{
    return lengthAt(options().tempo);
}

qint64 PracticeSchedule::nextRampBeat(const PracticeOptions &o, qint64 beat) const
{
    if (!o.ramp || !o.loop || m_part.empty())
        return -1;
    const qint64 pass = passBeats();
    const qint64 every = o.rampEvery;
    // The first round starting after the beat, brought up to one the ramp names.
    qint64 round = std::max<qint64>(floorDiv(beat - countInBeats(), pass) + 1, 1);
    // Round r begins at countInBeats() + r * passBeats(), and the round after the beat is raised
    // to the next multiple of rampEvery. With a count-in of 4, four chords of 2 beats (pass 8) and
    // rampEvery 2, beat 5 gives round 1, raised to 2, so beat 20; beat 20 gives round 3, raised to
    // 4, so beat 36.
    round = (round + every - 1) / every * every;
    return countInBeats() + round * pass;
}

int PracticeSchedule::tempoIn(const Segment &segment, qint64 beat) const
{
    const PracticeOptions &o = segment.options;
    if (!o.ramp || !o.loop || o.tempo >= o.rampTop || m_part.empty())
        return o.tempo;
    // The rounds the ramp names whose first beat lies after the segment's
    // first beat and not after this one.
    const qint64 pass = passBeats();
    // lowest is the first round starting after the segment's first beat, at least round 1; highest
    // is the round holding the beat.
    const qint64 lowest = std::max<qint64>(floorDiv(segment.firstBeat - countInBeats(), pass) + 1, 1);
    const qint64 highest = floorDiv(beat - countInBeats(), pass);
    if (highest < lowest)
        return o.tempo;
    // Counts the multiples of rampEvery from lowest to highest. With the numbers above, tempo 80
    // and rampStep 5 from beat 0, beat 19 (round 1) stays 80 and beat 21 (round 2) takes one step
    // to 85; the result never passes rampTop.
    const qint64 steps = highest / o.rampEvery - (lowest - 1) / o.rampEvery;
    return int(std::min<qint64>(o.rampTop, o.tempo + steps * o.rampStep));
}

int PracticeSchedule::tempoOnBeat(qint64 beat) const
{
    // Beats before 0 take the tempo of beat 0.
    return tempoIn(segmentOf(beat), std::max<qint64>(beat, 0));
}

qint64 PracticeSchedule::beatLengthUs(qint64 beat) const
{
    return lengthAt(tempoOnBeat(beat));
}

// Walks from the segment's first beat in runs of one tempo: a run ends where
// the ramp may raise it, or at the beat asked for. Each run's beats are
// counted, never summed one by one, so no rounding piles up.
qint64 PracticeSchedule::beatStartUs(qint64 beat) const
{
    // Negative beats are whole beats of the base tempo before time 0: beat -2 at 120 is -1000000
    // us.
    if (beat < 0)
        return beat * beatUs();
    const Segment &segment = segmentOf(beat);
    qint64 at = segment.firstBeat;
    qint64 timeUs = segment.startUs;
    while (at < beat) {
        const int tempo = tempoIn(segment, at);
        qint64 runEnd = beat;
        if (tempo < segment.options.rampTop) {
            const qint64 rise = nextRampBeat(segment.options, at);
            // The run is cut at the next raise only when that raise falls strictly between the
            // walk's position and the beat.
            if (rise > at && rise < beat)
                runEnd = rise;
        }
        // With the ramp above, beat 22 starts after 20 beats of 750000 us and 2 of 705882 us, at
        // 16411764 us.
        timeUs += (runEnd - at) * lengthAt(tempo);
        at = runEnd;
    }
    return timeUs;
}

int PracticeSchedule::countInBeats() const
{
    const PracticeOptions &o = options();
    if (!o.countIn)
        return 0;
    // Chords of three beats or more set the count-in length, and shorter ones count in a bar of
    // four: 2 beats a chord give 4, and 6 give 6.
    return o.beatsPerChord >= 3 ? o.beatsPerChord : CommonBar;
}

qint64 PracticeSchedule::passBeats() const
{
    return qint64(m_part.size()) * options().beatsPerChord;
}

qint64 PracticeSchedule::endBeat() const
{
    // A looping or empty part has no end (-1). Otherwise the end is the beat just after the last
    // chord's last beat.
    if (options().loop || m_part.empty())
        return -1;
    return countInBeats() + passBeats();
}

int PracticeSchedule::stepOnBeat(qint64 beat) const
{
    if (beat < countInBeats() || m_part.empty())
        return -1;
    qint64 inRound = beat - countInBeats();
    // Looping wraps at every pass, and a single pass gives -1 past it. With a count-in of 4, 2
    // beats a chord and three chords, beat 9 is 5 beats into the round, so step 2.
    if (options().loop)
        inRound %= passBeats();
    else if (inRound >= passBeats())
        return -1;
    return int(inRound / options().beatsPerChord);
}

qint64 PracticeSchedule::roundOfBeat(qint64 beat) const
{
    if (beat < countInBeats() || m_part.empty())
        return 0;
    // Rounds count from the count-in's end; count-in beats and an empty part are round 0.
    return (beat - countInBeats()) / passBeats();
}

int PracticeSchedule::chordOnBeat(qint64 beat) const
{
    const int step = stepOnBeat(beat);
    return step < 0 ? -1 : m_part[size_t(step)];
}

int PracticeSchedule::beatInBar(qint64 beat) const
{
    // A count-in beat is its own index in the count-in bar; after it, the index within the chord,
    // so beat 9 above gives 1.
    if (beat < countInBeats())
        return int(beat);
    return int((beat - countInBeats()) % options().beatsPerChord);
}

qint64 PracticeSchedule::beatAt(qint64 timeUs) const
{
    // Before the start: rounds towards minus infinity, so it is beat -1 or less.
    if (timeUs < 0)
        return floorDiv(timeUs, beatUs());
    // The segment in force is the last one that starts at or before the time.
    auto after = std::upper_bound(m_segments.begin(), m_segments.end(), timeUs,
                                  [](qint64 t, const Segment &segment) { return t < segment.startUs; });
    const Segment &segment = after == m_segments.begin() ? m_segments.front() : *(after - 1);
    qint64 at = segment.firstBeat;
    qint64 startUs = segment.startUs;
    for (;;) {
        const int tempo = tempoIn(segment, at);
        const qint64 length = lengthAt(tempo);
        const qint64 rise = tempo < segment.options.rampTop ? nextRampBeat(segment.options, at) : -1;
        // A rise of -1, or one at or before at, means no further raise, so the rest is one run
        // divided by its beat length. At 16000000 us with the ramp above, the first run ends at
        // beat 20 (15000000 us), and 1000000 us into the run at 85 is beat 21.
        if (rise <= at || startUs + (rise - at) * length > timeUs)
            return at + (timeUs - startUs) / length;
        startUs += (rise - at) * length;
        at = rise;
    }
}

int PracticeSchedule::nextSoundingChord(int index) const
{
    const int count = stepCount();
    const auto found = std::find(m_part.begin(), m_part.end(), index);
    // An index not in the part starts the search just before step 0.
    const int from = found == m_part.end() ? -1 : int(found - m_part.begin());
    // Each step is tried at most once; in a loop the last try comes back to the given chord's own
    // step, so a part with one sounding chord returns that chord.
    for (int step = 1; step <= count; ++step) {
        int candidate = from + step;
        if (candidate >= count) {
            // Without looping, nothing follows the last step.
            if (!options().loop)
                return -1;
            candidate -= count;
        }
        const int chord = m_part[size_t(candidate)];
        if (m_chords[size_t(chord)].sounds())
            return chord;
    }
    return -1;
}

std::vector<int> PracticeSchedule::strumNotes(const PracticeChord &chord, bool down)
{
    std::vector<int> notes;
    if (chord.gap)
        return notes;
    const Instrument &instrument = chord.instrument;
    // Only strings that both the shape and the instrument have are played.
    const int strings = std::min(chord.shape.stringCount(), instrument.stringCount());
    for (int i = 0; i < strings; ++i) {
        // Down runs from the highest string number to 1, up from 1 upward; muted strings are
        // skipped.
        const int string = down ? strings - i : i + 1;
        const int fret = chord.shape.fret(string);
        if (fret != Fingering::Muted)
            notes.push_back(instrument.note(string, fret));
    }
    return notes;
}

int PracticeSchedule::bassNote(const PracticeChord &chord)
{
    const std::vector<int> notes = strumNotes(chord, true);
    // The lowest pitch among the sounding strings, whichever string gives it; -1 when none sounds.
    return notes.empty() ? -1 : *std::min_element(notes.begin(), notes.end());
}

void PracticeSchedule::release(std::vector<TimedWord> &words, qint64 atUs, int chordIndex) const
{
    if (chordIndex < 0)
        return;
    // Offs go to every sounding note of the chord, whatever direction struck it; an index of -1
    // releases nothing.
    for (int note : strumNotes(m_chords[size_t(chordIndex)], true))
        words.push_back({atUs, noteOffWord(practice_midi::ChordChannel, note)});
}

void PracticeSchedule::strum(std::vector<TimedWord> &words, qint64 atUs, const PracticeChord &chord, bool down,
                             int velocity) const
{
    qint64 time = atUs;
    for (int note : strumNotes(chord, down)) {
        words.push_back({time, noteOnWord(practice_midi::ChordChannel, note, velocity)});
        // Each following string sounds StrumSpreadMs later, so six notes span five spreads.
        time += StrumSpreadMs * UsPerMs;
    }
}

void PracticeSchedule::click(std::vector<TimedWord> &words, qint64 atUs, bool accent, int velocity) const
{
    using namespace practice_midi;
    const int note = accent ? AccentClickNote : ClickNote;
    // The other beats a little softer than the first, never silent unless muted.
    const int loudness = accent || velocity == 0 ? velocity : std::max(1, velocity * 3 / 4);
    words.push_back({atUs, noteOnWord(ClickChannel, note, loudness)});
    words.push_back({atUs + ClickLengthMs * UsPerMs, noteOffWord(ClickChannel, note)});
}

std::vector<TimedWord> PracticeSchedule::wordsOfBeat(qint64 beat, int velocity) const
{
    std::vector<TimedWord> words;
    const qint64 end = endBeat();
    // Beats before 0, beats past the end and an empty part give no words.
    if (beat < 0 || m_part.empty() || (end >= 0 && beat > end))
        return words;
    velocity = std::clamp(velocity, 0, 127);
    const qint64 start = beatStartUs(beat);
    // The previous beat's chord is released ReleaseLeadMs ahead of this beat's start, on every
    // beat, also when the same chord is struck again.
    const qint64 releaseAt = start - ReleaseLeadMs * UsPerMs;
    // Beat 0 and count-in beats have no chord, so the beat after them releases nothing.
    const int previous = beat > 0 ? chordOnBeat(beat - 1) : -1;
    // Whatever the beat before left sounding stops as this beat begins.
    release(words, releaseAt, previous);
    // The end beat only releases the last chord.
    if (beat == end)
        return words;

    const int inBar = beatInBar(beat);
    // Count-in beats click whether or not the metronome is on, accented on their first beat, and
    // sound no chord.
    if (isCountIn(beat)) {
        click(words, start, inBar == 0, velocity);
        return words;
    }
    // Pattern and metronome come from this beat's segment, so a change applies from that segment's
    // first beat.
    const PracticeOptions &now = optionsOnBeat(beat);
    if (now.metronome)
        click(words, start, inBar == 0, velocity);

    // Past the count-in and before the end, chordOnBeat gives an index into the list; a gap there
    // strums no notes.
    const PracticeChord &chord = m_chords[size_t(chordOnBeat(beat))];
    switch (now.pattern) {
    case StrumPattern::Down:
        strum(words, start, chord, true, velocity);
        break;
    case StrumPattern::DownUp: {
        strum(words, start, chord, true, velocity);
        // The up strum starts half this beat's own length later, after the down strum's early
        // release.
        const qint64 half = start + beatLengthUs(beat) / 2;
        release(words, half - ReleaseLeadMs * UsPerMs, chordOnBeat(beat));
        strum(words, half, chord, false, velocity);
        break;
    }
    case StrumPattern::BassChord:
        // A chord's first beat sounds only its bass note; its later beats strum down.
        if (inBar == 0) {
            const int bass = bassNote(chord);
            if (bass >= 0)
                words.push_back({start, noteOnWord(practice_midi::ChordChannel, bass, velocity)});
        } else {
            strum(words, start, chord, true, velocity);
        }
        break;
    }
    // The stable sort keeps words of equal time in the order they were added, such as a click and
    // a strum at the beat's start.
    std::stable_sort(words.begin(), words.end(),
                     [](const TimedWord &a, const TimedWord &b) { return a.timeUs < b.timeUs; });
    return words;
}

} // namespace strunova
