/*
 * Builds the instruments a player can pick and reads the tunings a player types. Notes become MIDI
 * numbers through parseOctaveNote, which the fixed rows and typed tunings share, and turn back
 * into names through octaveNoteName. standardGuitar and instrumentTable build their values on the
 * first call and hand out references. parseTuning searches that table by name or alias, then by
 * notes, so a typed tuning that equals a row takes that row's name, fret range and reach.
 */
#include "chords/instrument.h"

#include "chords/vocabulary.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace strunova {
namespace {

constexpr int SemitonesPerOctave = 12;
// MIDI numbers C-1 = 0, so a note's octave begins at 12 * (octave + 1).
constexpr int MidiOctaveOffset = 1;
// The ukulele's short neck: twelve frets to the body on most sopranos and
// concert models, and a hand spans four of them.
constexpr int UkuleleFrets = 12;
constexpr int UkuleleReach = 4;

// Note texts are written as a tablature writes them, highest-numbered string first, and go through
// the same reader as typed tunings. The defaults give the guitar's fret range and reach.
Instrument fromNotes(const char *name, const char *alias, const char *notes, int highestFret = vocabulary::HighestFret,
                     int reach = 3)
{
    Instrument instrument;
    instrument.name = QString::fromUtf8(name);
    instrument.alias = QString::fromLatin1(alias);
    instrument.highestFret = highestFret;
    instrument.reach = reach;
    for (const QString &token : QString::fromUtf8(notes).split(u' ', Qt::SkipEmptyParts))
        instrument.openNotes.push_back(*parseOctaveNote(token));
    return instrument;
}

} // namespace

bool Instrument::reentrant() const
{
    // Not ascending means some string is tuned above a later one. The ukulele's G4 C4 E4 A4 runs
    // 67 then 60, so it is reentrant; every guitar row ascends, and equal neighbours count as
    // ascending.
    return !std::is_sorted(openNotes.begin(), openNotes.end());
}

const Instrument &standardGuitar()
{
    // Built once, on the first call; its reach keeps the default of 3.
    static const Instrument guitar = [] {
        Instrument instrument;
        instrument.name = QStringLiteral("Гитара");
        instrument.alias = QStringLiteral("guitar");
        // The vocabulary lists string 1 first; an instrument lists them as a
        // tablature writes them.
        for (auto note = vocabulary::OpenStringMidi.rbegin(); note != vocabulary::OpenStringMidi.rend(); ++note)
            instrument.openNotes.push_back(*note);
        instrument.highestFret = vocabulary::HighestFret;
        return instrument;
    }();
    return guitar;
}

bool tunedAsStandardGuitar(const Instrument &instrument)
{
    // Name, alias and reach are not compared, so a typed tuning with these notes and frets counts,
    // while Drop D does not.
    return instrument.openNotes == standardGuitar().openNotes && instrument.highestFret == standardGuitar().highestFret;
}

const std::vector<Instrument> &instrumentTable()
{
    // The standard guitar comes first, so both searches in parseTuning reach it before any other
    // row.
    static const std::vector<Instrument> table{
        standardGuitar(),
        fromNotes("Гитара, Drop D", "drop-d", "D2 A2 D3 G3 B3 E4"),
        fromNotes("Гитара, DADGAD", "dadgad", "D2 A2 D3 G3 A3 D4"),
        fromNotes("Гитара, открытый соль", "open-g", "D2 G2 D3 G3 B3 D4"),
        fromNotes("Гитара, открытый ре", "open-d", "D2 A2 D3 F#3 A3 D4"),
        fromNotes("Гитара, на полтона ниже", "e-flat", "E♭2 A♭2 D♭3 G♭3 B♭3 E♭4"),
        fromNotes("Семиструнная гитара", "seven-string", "D2 G2 B2 D3 G3 B3 D4"),
        fromNotes("Укулеле", "ukulele", "G4 C4 E4 A4", UkuleleFrets, UkuleleReach),
    };
    return table;
}

std::optional<int> parseOctaveNote(const QString &text)
{
    // A letter, any number of sharps or flats, an octave 0..9.
    static const QRegularExpression pattern(QStringLiteral("^([A-Ga-g])([#♯b♭]*)([0-9])$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    static constexpr int Naturals[]{9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    // Naturals is indexed from A. For "Bb3", B gives 11 and the flat makes it 10; octave 3 adds 12
    // * 4, giving 58. "E♭2" gives 3 + 36 = 39.
    int note = Naturals[match.captured(1).toUpper().at(0).unicode() - u'A'];
    // Only '#' and U+266F raise the note; 'b' and '♭' lower it. Accidentals stack and may cross C,
    // which the octave sum absorbs: "Cb4" is 59.
    for (const QChar accidental : match.captured(2))
        note += accidental == u'#' || accidental == QChar(0x266F) ? 1 : -1;
    const int octave = match.captured(3).toInt();
    const int midi = SemitonesPerOctave * (octave + MidiOctaveOffset) + note;
    // Octave 9 can pass the MIDI range: "G#9" is 128 and gives nothing.
    if (midi < 0 || midi > 127)
        return std::nullopt;
    return midi;
}

QString octaveNoteName(int midiNote)
{
    // The note's place in the octave picks the sharp name, and integer division gives the octave:
    // 40 gives index 4 and octave 2.
    return QString::fromLatin1(vocabulary::NoteNames[size_t(midiNote % SemitonesPerOctave)].data())
           + QString::number(midiNote / SemitonesPerOctave - MidiOctaveOffset);
}

QString tuningNotesText(const Instrument &instrument)
{
    QStringList names;
    for (int note : instrument.openNotes)
        names.append(octaveNoteName(note));
    return names.join(u' ');
}

std::optional<Instrument> parseTuning(const QString &text, QString *problem)
{
    // A reason is written only when the caller passed somewhere to put it.
    const auto fail = [&](const QString &why) -> std::optional<Instrument> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    // simplified trims and collapses whitespace, so the split below yields no empty tokens and
    // names match however they are spaced.
    const QString given = text.simplified();
    if (given.isEmpty())
        return fail(QStringLiteral("строй не указан"));
    // Case is ignored for both name and alias, so "DROP-D" gives that row.
    for (const Instrument &instrument : instrumentTable())
        if (given.compare(instrument.name, Qt::CaseInsensitive) == 0
            || given.compare(instrument.alias, Qt::CaseInsensitive) == 0)
            return instrument;

    Instrument own;
    own.highestFret = vocabulary::HighestFret;
    const QStringList tokens = given.split(u' ');
    for (const QString &token : tokens) {
        const std::optional<int> note = parseOctaveNote(token);
        if (!note) {
            // One word that reads as no note is most likely a name misspelt.
            if (tokens.size() == 1)
                return fail(QStringLiteral("«%1» — нет такого инструмента и это не ноты струн").arg(given));
            return fail(QStringLiteral("«%1» — не нота с октавой (как E2, F#3, Bb3)").arg(token));
        }
        own.openNotes.push_back(*note);
    }
    // The count is checked only after every token parses, so a bad note is reported before a wrong
    // number of strings.
    if (own.stringCount() < MinStrings || own.stringCount() > MaxStrings)
        return fail(QStringLiteral("струн %1, а нужно от %2 до %3").arg(own.stringCount()).arg(MinStrings).arg(MaxStrings));
    // Notes equal to a row give the whole row: "E2 A2 D3 G3 B3 E4" returns the standard guitar
    // with its name and alias.
    for (const Instrument &instrument : instrumentTable())
        if (instrument.openNotes == own.openNotes)
            return instrument;
    // A tuning of one's own is named by its notes and keeps the default fret range, reach 3 and an
    // empty alias.
    own.name = tuningNotesText(own);
    return own;
}

} // namespace strunova
