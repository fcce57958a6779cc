#include "print/song_sheet.h"

#include "chords/chord_base.h"
#include "chords/lookup.h"
#include "chords/plural.h"
#include "print/print_list.h"

namespace strunova {
namespace {

// A note's name in the chosen naming system: spelled as the song writes it
// while the chord stays where the song has it, and in the chosen spelling
// once it has moved.
QString noteText(int note, Accidental written, bool moved, const SongOptions &options)
{
    const Spelling spelling = moved ? options.spelling
                              : written == Accidental::Flat ? Spelling::Flats
                                                            : Spelling::Sharps;
    const auto name = noteName(spelling, options.notation, note);
    return name ? QString::fromLatin1(name->data(), qsizetype(name->size())) : QString();
}

QString chordKey(const SongChord &chord)
{
    return QString::number(chord.root) + u'@' + chord.kind + u'@' + QString::number(chord.bass);
}

} // namespace

QStringList SongSheet::items() const
{
    QStringList texts;
    for (const PrintEntry &entry : entries)
        texts << entry.text();
    return texts;
}

LetterB letterBFor(int notation)
{
    return notation == 1 || notation == 2 ? LetterB::BFlat : LetterB::BNatural;
}

SongSheet songSheet(const ChordProSong &song, const TChordBase &base, const SongOptions &options)
{
    const FirstVariants variants(base);
    const LetterB letterB = song.letterB(letterBFor(options.notation));
    const bool moved = options.shift() % 12 != 0;

    SongSheet sheet;
    sheet.title = song.title();
    sheet.subtitle = song.subtitle();
    sheet.notChords = song.notChords();
    sheet.unclosed = song.unclosedSections();
    QStringList chordsTaken; // C# and Db are one chord and one cell
    for (const QString &name : song.chordNames()) {
        const std::optional<SongChord> written = parseSongChord(name, letterB);
        const TChordRecord *line = nullptr;
        SongChord chord;
        if (written) {
            chord = shiftedChord(*written, options.shift());
            line = variants.find(chord);
            const QString key = chordKey(chord);
            if (line && chordsTaken.contains(key))
                continue;
            chordsTaken.append(key);
        }
        if (!line) {
            sheet.leftOut.append(name);
            continue;
        }
        const QString shownName = chordName(noteText(chord.root, chord.rootAccidental, moved, options), chord.kind,
                                            noteText(chord.bass, chord.bassAccidental, moved, options));
        sheet.names.append(shownName);
        sheet.entries.push_back(PrintEntry::fromLine(shownName, *line));
    }
    return sheet;
}

CapoAdvice adviseSongCapo(const ChordProSong &song, const TChordBase &base, const SongOptions &options)
{
    const LetterB letterB = song.letterB(letterBFor(options.notation));
    QList<SongChord> chords;
    for (const QString &name : song.chordNames())
        if (const std::optional<SongChord> chord = parseSongChord(name, letterB))
            chords.append(shiftedChord(*chord, options.transpose));
    return adviseCapo(chords, FirstVariants(base));
}

QString songTooLongMessage(int chords, int room)
{
    return QStringLiteral("Аккорды песни не помещаются на лист: в песне %1, а свободных мест в списке печати: %2 "
                          "(на листе %3).\rУдалите ненужные аккорды из списка или сократите песню.")
        .arg(countOf(chords, nouns::Chord))
        .arg(room)
        .arg(countOf(MaxPrintItems, nouns::Cell));
}

QString leftOutMessage(const QStringList &leftOut)
{
    const qsizetype n = leftOut.size();
    return QStringLiteral("Нет в базе — %1, %2: %3.")
        .arg(countOf(n, nouns::Chord), n == 1 ? QStringLiteral("он пропущен") : QStringLiteral("они пропущены"),
             leftOut.join(QStringLiteral(", ")));
}

QString notChordsMessage(const QStringList &notChords)
{
    const qsizetype n = notChords.size();
    return QStringLiteral("В скобках %1 — %2, %3: %4.")
        .arg(n == 1 ? QStringLiteral("не аккорд") : QStringLiteral("не аккорды"), countOf(n, nouns::Mark),
             n == 1 ? QStringLiteral("она пропущена") : QStringLiteral("они пропущены"),
             notChords.join(QStringLiteral(", ")));
}

QString unclosedMessage(const QList<ChordProSong::UnclosedSection> &sections)
{
    QStringList where;
    for (const ChordProSong::UnclosedSection &section : sections)
        where << QStringLiteral("{%1} (строка %2)").arg(section.directive).arg(section.line);
    if (sections.size() == 1)
        return QStringLiteral("Раздел %1 не закрыт; аккорды после его начала прочитаны.").arg(where.first());
    return QStringLiteral("Не закрыты %1: %2; аккорды после их начала прочитаны.")
        .arg(countOf(sections.size(), nouns::Section), where.join(QStringLiteral(", ")));
}

QString capoAdviceText(const CapoAdvice &advice)
{
    const QString open = QStringLiteral("открытых аккордов %1 из %2")
                             .arg(advice.openChords[size_t(advice.fret)])
                             .arg(advice.chords);
    QStringList byFret;
    for (int fret = 0; fret <= HighestAdvisedCapo; ++fret)
        byFret << QStringLiteral("%1 — %2").arg(fret).arg(advice.openChords[size_t(fret)]);
    const QString choice = advice.fret == 0 ? QStringLiteral("Каподастр не нужен: %1.").arg(open)
                                            : QStringLiteral("Каподастр на %1-м ладу: %2.").arg(advice.fret).arg(open);
    return choice + QStringLiteral(" По ладам (лад — открытых): ") + byFret.join(QStringLiteral(", ")) + u'.';
}

SongAddition addSongToList(PrintListModel &list, const SongSheet &sheet)
{
    SongAddition addition;
    QStringList message;
    const int room = MaxPrintItems - list.count();
    const int chords = static_cast<int>(sheet.entries.size());
    if (chords == 0 && sheet.leftOut.isEmpty()) {
        message << SongWithoutChordsMessage;
    } else if (chords > room) {
        message << songTooLongMessage(chords, room);
    } else {
        for (const PrintEntry &entry : sheet.entries)
            list.append(entry);
        addition.added = chords > 0;
    }
    if (!sheet.leftOut.isEmpty())
        message << leftOutMessage(sheet.leftOut);
    list.select(list.count() - 1);
    addition.message = message.join(u'\r');
    return addition;
}

} // namespace strunova
