#include "practice/practice_schedule.h"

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
    return 0x90u | quint32(channel & 0x0F) | quint32(note & 0x7F) << 8 | quint32(velocity & 0x7F) << 16;
}

quint32 noteOffWord(int channel, int note)
{
    return 0x80u | quint32(channel & 0x0F) | quint32(note & 0x7F) << 8;
}

PracticeChord PracticeChord::fromTab(const QString &name, const QString &shownTab)
{
    PracticeChord chord;
    chord.name = name;
    chord.shownTab = shownTab;
    const std::array<QString, 6> tokens = tabTokens(shownTab); // string 6 first
    for (int string = 1; string <= StringCount; ++string) {
        bool isNumber = false;
        const int fret = tokens[size_t(StringCount - string)].toInt(&isNumber);
        chord.frets[size_t(string - 1)] = isNumber && fret >= 0 && fret < FretCount ? fret : -1;
    }
    return chord;
}

PracticeChord PracticeChord::makeGap()
{
    PracticeChord chord;
    chord.gap = true;
    return chord;
}

bool PracticeChord::sounds() const
{
    return !gap && std::any_of(frets.begin(), frets.end(), [](int fret) { return fret >= 0; });
}

PracticeSchedule::PracticeSchedule(std::vector<PracticeChord> chords, PracticeOptions options)
    : m_chords(std::move(chords)), m_options(options)
{
    m_options.tempo = std::clamp(m_options.tempo, PracticeOptions::MinTempo, PracticeOptions::MaxTempo);
    m_options.beatsPerChord =
        std::clamp(m_options.beatsPerChord, PracticeOptions::MinBeatsPerChord, PracticeOptions::MaxBeatsPerChord);
}

qint64 PracticeSchedule::beatUs() const
{
    return UsPerMinute / m_options.tempo;
}

int PracticeSchedule::countInBeats() const
{
    if (!m_options.countIn)
        return 0;
    return m_options.beatsPerChord >= 3 ? m_options.beatsPerChord : CommonBar;
}

qint64 PracticeSchedule::passBeats() const
{
    return qint64(m_chords.size()) * m_options.beatsPerChord;
}

qint64 PracticeSchedule::endBeat() const
{
    if (m_options.loop || m_chords.empty())
        return -1;
    return countInBeats() + passBeats();
}

int PracticeSchedule::chordOnBeat(qint64 beat) const
{
    if (beat < countInBeats() || m_chords.empty())
        return -1;
    qint64 inList = beat - countInBeats();
    if (m_options.loop)
        inList %= passBeats();
    else if (inList >= passBeats())
        return -1;
    return int(inList / m_options.beatsPerChord);
}

int PracticeSchedule::beatInBar(qint64 beat) const
{
    if (beat < countInBeats())
        return int(beat);
    return int((beat - countInBeats()) % m_options.beatsPerChord);
}

qint64 PracticeSchedule::beatAt(qint64 timeUs) const
{
    // Rounds towards minus infinity, so the time before the start is beat -1.
    const qint64 beat = timeUs / beatUs();
    return timeUs < 0 && timeUs % beatUs() != 0 ? beat - 1 : beat;
}

int PracticeSchedule::nextSoundingChord(int index) const
{
    const int count = int(m_chords.size());
    for (int step = 1; step <= count; ++step) {
        int candidate = index + step;
        if (candidate >= count) {
            if (!m_options.loop)
                return -1;
            candidate -= count;
        }
        if (m_chords[size_t(candidate)].sounds())
            return candidate;
    }
    return -1;
}

std::vector<int> PracticeSchedule::strumNotes(const PracticeChord &chord, bool down)
{
    std::vector<int> notes;
    if (chord.gap)
        return notes;
    for (int i = 0; i < StringCount; ++i) {
        const int string = down ? StringCount - i : i + 1;
        const int fret = chord.frets[size_t(string - 1)];
        if (fret >= 0)
            notes.push_back(vocabulary::OpenStringMidi[size_t(string - 1)] + fret);
    }
    return notes;
}

int PracticeSchedule::bassNote(const PracticeChord &chord)
{
    const std::vector<int> notes = strumNotes(chord, true);
    return notes.empty() ? -1 : notes.front();
}

void PracticeSchedule::release(std::vector<TimedWord> &words, qint64 atUs, int chordIndex) const
{
    if (chordIndex < 0)
        return;
    for (int note : strumNotes(m_chords[size_t(chordIndex)], true))
        words.push_back({atUs, noteOffWord(practice_midi::ChordChannel, note)});
}

void PracticeSchedule::strum(std::vector<TimedWord> &words, qint64 atUs, const PracticeChord &chord, bool down,
                             int velocity) const
{
    qint64 time = atUs;
    for (int note : strumNotes(chord, down)) {
        words.push_back({time, noteOnWord(practice_midi::ChordChannel, note, velocity)});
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
    if (beat < 0 || m_chords.empty() || (end >= 0 && beat > end))
        return words;
    velocity = std::clamp(velocity, 0, 127);
    const qint64 start = beatStartUs(beat);
    const qint64 releaseAt = start - ReleaseLeadMs * UsPerMs;
    const int previous = beat > 0 ? chordOnBeat(beat - 1) : -1;
    // Whatever the beat before left sounding stops as this beat begins.
    release(words, releaseAt, previous);
    if (beat == end)
        return words;

    const int inBar = beatInBar(beat);
    if (isCountIn(beat)) {
        click(words, start, inBar == 0, velocity);
        return words;
    }
    if (m_options.metronome)
        click(words, start, inBar == 0, velocity);

    const PracticeChord &chord = m_chords[size_t(chordOnBeat(beat))];
    switch (m_options.pattern) {
    case StrumPattern::Down:
        strum(words, start, chord, true, velocity);
        break;
    case StrumPattern::DownUp: {
        strum(words, start, chord, true, velocity);
        const qint64 half = start + beatUs() / 2;
        release(words, half - ReleaseLeadMs * UsPerMs, chordOnBeat(beat));
        strum(words, half, chord, false, velocity);
        break;
    }
    case StrumPattern::BassChord:
        if (inBar == 0) {
            const int bass = bassNote(chord);
            if (bass >= 0)
                words.push_back({start, noteOnWord(practice_midi::ChordChannel, bass, velocity)});
        } else {
            strum(words, start, chord, true, velocity);
        }
        break;
    }
    std::stable_sort(words.begin(), words.end(),
                     [](const TimedWord &a, const TimedWord &b) { return a.timeUs < b.timeUs; });
    return words;
}

} // namespace strunova
