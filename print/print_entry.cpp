/*
 * Builds print-list entries and converts them to and from their list text. An entry is a gap, a
 * standard-guitar chord with tablature and an optional base line, or a chord on another instrument
 * with its fingering. text() writes "caption (tab)" and, off the standard guitar, appends the
 * instrument in brackets. parse reads that text back, giving the frets fingers by chord lookup or
 * hand shape. fromText also attaches a base line to standard-guitar entries.
 */
#include "print/print_entry.h"

#include "chords/chord_base.h"
#include "chords/instrument.h"
#include "chords/text_split.h"
#include "chordgen/instrument_chords.h"
#include "chordgen/instrument_voicings.h"
#include "chordgen/voicing_source.h"
#include "chords/chordpro.h"

namespace strunova {

namespace {

// How a list file names an instrument: its alias, or the notes of a tuning
// of one's own, which parseTuning reads back either way.
QString instrumentTag(const Instrument &instrument)
{
    // An empty alias falls back to the tuning's notes.
    return instrument.alias.isEmpty() ? tuningNotesText(instrument) : instrument.alias;
}

// The fingers of the frets: those the instrument's book or generator gives
// the chord the caption names when one of its variants has these frets,
// else those a hand takes for them; none where no hand holds them.
Fingering withFingers(const QString &caption, const Instrument &instrument, const Fingering &frets)
{
    // Only a caption that parses as a chord of a known kind is looked up. Anything else gets its
    // fingers from the hand shape below.
    if (const std::optional<SongChord> chord = parseSongChord(caption); chord && kindIndex(chord->kind) >= 0) {
        const ChordId id{chord->root, kindIndex(chord->kind), chord->bass};
        for (const theory::InstrumentVoicing &voicing : InstrumentChords::session().variants(instrument, id)) {
            const Fingering variant = theory::toFingering(instrument, voicing);
            // The first variant with the same frets wins, along with its own fingers.
            if (variant.sameFrets(frets))
                return variant;
        }
    }
    Fingering fingering = frets;
    const theory::WideShape shape = theory::wideShape(frets);
    // Without a best fingering the frets keep no fingers. Strings are numbered from 1 and the
    // finger array from 0, so string 1 takes fingers[0].
    if (const auto best = theory::bestFingering(shape)) {
        for (int string = 1; string <= instrument.stringCount(); ++string)
            fingering.setFinger(string, best->fingers[size_t(string - 1)]);
    }
    return fingering;
}

} // namespace

QString PrintEntry::text() const
{
    // A gap is written as GapItem, which parse checks before anything else.
    if (gap)
        return GapItem;
    const QString chord = caption + QStringLiteral(" (") + shownTab + u')';
    // For example, caption C with tab 0 0 0 3 reads "C (0 0 0 3)" on the standard guitar;
    // elsewhere it gains " [", the alias or tuning notes, and "]".
    return onStandardGuitar() ? chord : chord + QStringLiteral(" [") + instrumentTag(instrument) + u']';
}

bool PrintEntry::onStandardGuitar() const
{
    return VoicingSource::keepsBookLines(instrument);
}

PrintEntry PrintEntry::onInstrument(const QString &caption, const Instrument &instrument, const Fingering &fingering)
{
    PrintEntry entry;
    entry.caption = caption;
    entry.instrument = instrument;
    entry.shape = fingering;
    entry.shownTab = fingering.tablature();
    return entry;
}

PrintEntry PrintEntry::makeGap()
{
    PrintEntry entry;
    entry.gap = true;
    return entry;
}

PrintEntry PrintEntry::makeChord(const QString &caption, const QString &shownTab, std::optional<TChordRecord> line)
{
    PrintEntry entry;
    entry.caption = caption;
    entry.shownTab = shownTab;
    // The shape is read on the standard guitar and stays empty when the tab does not parse.
    entry.shape = Fingering::fromTablature(shownTab, standardGuitar());
    entry.line = std::move(line);
    return entry;
}

PrintEntry PrintEntry::fromLine(const QString &caption, const TChordRecord &line)
{
    // The shown tab comes from the line itself, so it always matches the line's frets.
    return makeChord(caption, line.fingering.tablature(), line);
}

PrintEntry PrintEntry::parse(const QString &text)
{
    if (text == GapItem)
        return makeGap();
    static const QString open = QStringLiteral(" (");
    // For "C (0 0 0 3) [x]", the caption is "C", the tab is "0 0 0 3" and rest is " [x]".
    const QString caption = TextBefore(open, text);
    const QString tab = TextBefore(QStringLiteral(")"), TextAfter(open, text));
    // "C (0 0 0 3) [ukulele]": the chord's instrument after its tablature.
    const QString rest = TextAfter(QStringLiteral(")"), TextAfter(open, text));
    if (rest.startsWith(QStringLiteral(" [")) && rest.endsWith(u']')) {
        // mid(2, size - 3) strips " [" and "]", so " [x]" gives "x".
        const std::optional<Instrument> instrument = parseTuning(rest.mid(2, rest.size() - 3));
        // A tag that names no tuning, or names the standard guitar, falls through to a plain chord
        // entry.
        if (instrument && !VoicingSource::keepsBookLines(*instrument)) {
            if (const std::optional<Fingering> frets = Fingering::fromTablature(tab, *instrument)) {
                PrintEntry entry = onInstrument(caption, *instrument, withFingers(caption, *instrument, *frets));
                // The tab is kept as written rather than rebuilt from the parsed fingering.
                entry.shownTab = tab;
                return entry;
            }
            // Frets that do not fit the instrument keep their text but no shape; the
            // standard-guitar shape that makeChord parsed is dropped.
            PrintEntry entry = makeChord(caption, tab, std::nullopt);
            entry.shape.reset();
            entry.instrument = *instrument;
            return entry;
        }
    }
    // Text with no tag, or with an unusable one, becomes a standard-guitar chord.
    return makeChord(caption, tab, std::nullopt);
}

PrintEntry PrintEntry::fromText(const QString &text, const TChordBase &base)
{
    PrintEntry entry = parse(text);
    if (entry.shape && entry.onStandardGuitar()) {
        // Takes the last base line with these frets; when none matches, the entry has no line.
        if (const TChordRecord *line = base.lineWithTab(*entry.shape, TChordBase::Occurrence::Last))
            entry.line = *line;
    }
    return entry;
}

} // namespace strunova
