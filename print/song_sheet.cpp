/*
 * Builds the chord sheet of a ChordPro song for the print list, plus the texts that report on it.
 * SongChordNaming reads each written chord with the song's reading of B, moves it by the options'
 * shift and names it in the chosen notation. songCells goes through the song's chord names once,
 * drops chords already taken and asks a ChordVoice for each shape. songSheet picks that voice,
 * either the instrument's variant 1 or the base's line (generated where no base lists the chord),
 * and then notes what the sheet does with each fingering the song defines itself. adviseSongCapo,
 * the message functions and addSongToList turn these results into user texts and print-list
 * entries.
 */
#include "print/song_sheet.h"

#include "chordgen/chord_theory.h"
#include "chordgen/generated_chords.h"
#include "chordgen/voicing_source.h"
#include "chords/chord_base.h"
#include "chords/lookup.h"
#include "chords/plural.h"
#include "print/print_list.h"

#include <QRegularExpression>

#include <functional>

namespace strunova {
namespace {

// A note's name in the chosen naming system: spelled as the song writes it
// while the chord stays where the song has it, and in the chosen spelling
// once it has moved.
QString noteText(int note, Accidental written, bool moved, const SongOptions &options)
{
    // While the chord is unmoved, a flat written note keeps flats and anything else is spelled
    // with sharps; once moved, options.spelling decides. For example, a written Bb stays "Bb"
    // until it is moved.
    const Spelling spelling = moved ? options.spelling
                              : written == Accidental::Flat ? Spelling::Flats
                                                            : Spelling::Sharps;
    const auto name = noteName(spelling, options.notation, note);
    // When noteName has no name for the note, the result is an empty string.
    return name ? QString::fromLatin1(name->data(), qsizetype(name->size())) : QString();
}

// The notes a song's fingering sounds against its chord's: what is wrong
// with it, or nothing when it sounds the chord.
QString definitionProblem(const ChordDefinition &definition, const SongChord &chord, const Instrument &instrument)
{
    const int kind = kindIndex(chord.kind);
    // An unknown kind, or a fingering for a different number of strings, can't be checked, so no
    // problem is reported.
    if (kind < 0 || definition.shape.stringCount() != instrument.stringCount())
        return QString();
    // This collects the pitch class of every string that isn't muted: the instrument's note at
    // that fret, modulo NoteCount.
    theory::NoteSet sounding = 0;
    for (int string = 1; string <= instrument.stringCount(); ++string)
        if (const int fret = definition.shape.fret(string); fret != ChordDefinition::Muted)
            sounding |= theory::noteBit(instrument.note(string, fret) % theory::NoteCount);
    // The allowed tones take the bass into account, while the required tones come from root and
    // kind alone.
    const theory::NoteSet allowed = theory::allowedTones(ChordId{chord.root, kind, chord.bass});
    const theory::NoteSet required = theory::requiredTones(chord.root, kind);
    const auto names = [](theory::NoteSet notes) {
        QStringList list;
        for (int note = 0; note < theory::NoteCount; ++note)
            if (notes & theory::noteBit(note))
                list << sharpNoteNames().at(note);
        return list.join(QStringLiteral(", "));
    };
    QStringList wrong;
    // There are two independent checks, notes that sound but don't belong and required notes that
    // don't sound, so the text has none, one or both parts, joined by "; ".
    if (sounding & ~allowed)
        wrong << QStringLiteral("звучит не из аккорда: %1").arg(names(sounding & ~allowed));
    if (required & ~sounding)
        wrong << QStringLiteral("не звучит: %1").arg(names(required & ~sounding));
    return wrong.join(QStringLiteral("; "));
}

QString fingeringText(const ChordDefinition &definition)
{
    QString text = definition.name + QStringLiteral(" — ") + definition.tab();
    if (definition.fingersWritten) {
        QStringList fingers;
        // Fingers are listed from the highest-numbered string down to string 1.
        for (int string = definition.shape.stringCount(); string >= 1; --string)
            fingers << QString::number(definition.shape.finger(string));
        text += QStringLiteral(", пальцы ") + fingers.join(u' ');
    }
    return text;
}

QString chordKey(const SongChord &chord)
{
    // The key is made from the root number, kind and bass number, so two spellings that parse to
    // the same root number share one key, while C and C/E have different keys.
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
    // Notations 1 and 2 read B as B flat; every other notation reads it as B natural.
    return notation == 1 || notation == 2 ? LetterB::BFlat : LetterB::BNatural;
}

SongOptions withSongDirectives(const ChordProSong &song, SongOptions options)
{
    // The song's capo and transpose directives replace whatever the options held for them.
    options.songCapo = song.capo();
    options.capo = song.capo();
    options.transpose = song.transpose();
    return options;
}

LetterBChoice songLetterB(const ChordProSong &song, const SongOptions &options)
{
    return chooseLetterB(song, letterBFor(options.notation), options.letterB);
}

SongChordNaming::SongChordNaming(const ChordProSong &song, const SongOptions &options)
    : m_options(options), m_letterB(songLetterB(song, options).reading), m_moved(options.shift() % 12 != 0)
{
}

std::optional<SongChord> SongChordNaming::chord(const QString &written) const
{
    const std::optional<SongChord> read = parseSongChord(written, m_letterB);
    // A name that doesn't parse with the song's reading of B gives nothing, so callers fall back
    // on the written text.
    if (!read)
        return std::nullopt;
    return shiftedChord(*read, m_options.shift());
}

std::optional<QString> SongChordNaming::name(const QString &written) const
{
    const std::optional<SongChord> moved = chord(written);
    if (!moved)
        return std::nullopt;
    return chordName(noteText(moved->root, moved->rootAccidental, m_moved, m_options), moved->kind,
                     noteText(moved->bass, moved->bassAccidental, m_moved, m_options));
}

QString SongChordNaming::bracketText(const QString &written) const
{
    const QString text = written.trimmed();
    // A leading asterisk marks text to be shown as written, without the asterisk.
    if (text.startsWith(u'*'))
        return text.mid(1).trimmed();
    // The whole bracket is tried as a single chord first; only if that fails is it named piece by
    // piece.
    if (const std::optional<QString> whole = name(text))
        return *whole;
    // Names one by one: "Am G", "(A)", "F#mi(E)"; a word stays as it is.
    static const QRegularExpression piece(QStringLiteral("[^\\s()]+"));
    QString shown = text;
    // Matches index into text, but replacements land in shown, so shift keeps the running
    // difference in length. For example, moving "Am G" to "Bbm C": "Am" (2 characters) becomes
    // "Bbm" (3), shift becomes 1, and "G" at 3 is replaced at 4.
    qsizetype shift = 0;
    for (const QRegularExpressionMatch &match : piece.globalMatch(text)) {
        // A chord with a stray mark against it ("B|", "G7!") is named and the mark kept.
        qsizetype start = match.capturedStart();
        qsizetype length = match.capturedLength();
        // chordWithinMarks narrows the match to the chord inside the marks, so only that part is
        // renamed.
        if (const std::optional<TextSpan> core = chordWithinMarks(match.captured())) {
            start += core->start;
            length = core->length;
        }
        const QString written = text.mid(start, length);
        // A piece that doesn't look like a chord is left alone, even if it would parse as one.
        const std::optional<QString> named = looksLikeChord(written) ? name(written) : std::nullopt;
        if (!named)
            continue;
        shown.replace(start + shift, length, *named);
        shift += named->size() - length;
    }
    return shown;
}

namespace {

// A written chord's entry, its caption left for the sheet to fill; none
// when the chord has no shape to print.
using ChordVoice = std::function<std::optional<PrintEntry>(const QString &written, const SongChord &chord)>;

// The sheet of the song's chords in the order the song first names them,
// one cell a chord (C# and Db are one chord and one cell), each named as
// the song spells it and fingered by voice, the chord moved as the options
// say. A name that is no chord, or a chord voice cannot finger, is left out.
SongSheet songCells(const ChordProSong &song, const SongOptions &options, const QString &fallbackTitle,
                    const ChordVoice &voice)
{
    const LetterB letterB = songLetterB(song, options).reading;
    const SongChordNaming naming(song, options);
    SongSheet sheet;
    sheet.title = song.title();
    sheet.subtitle = song.subtitle();
    sheet.notChords = song.notChords();
    sheet.unclosed = song.unclosedSections();
    QStringList chordsTaken;
    for (const QString &name : song.chordNames()) {
        const std::optional<SongChord> written = parseSongChord(name, letterB);
        std::optional<PrintEntry> entry;
        if (written) {
            const SongChord chord = shiftedChord(*written, options.shift());
            entry = voice(name, chord);
            const QString key = chordKey(chord);
            // Only a chord that has an entry and is already taken is skipped; its key is recorded
            // either way.
            if (entry && chordsTaken.contains(key))
                continue;
            chordsTaken.append(key);
        }
        // A name of the song's own ("Xyz7") is its defined shape, where the
        // shape belongs to the instrument and stays where the song has it.
        const ChordDefinition *own = written ? nullptr : song.definitionFor(name);
        if (own && song.definitionsFit(options.instrument) && !naming.moved())
            entry = PrintEntry::onInstrument(QString(), options.instrument, own->drawnShape());
        if (!entry) {
            sheet.leftOut.append(name);
            continue;
        }
        // The caption is the moved chord's name, or the written name when it doesn't parse.
        entry->caption = naming.name(name).value_or(name);
        // fallbackTitle is used only when the song has no title of its own.
        entry->songTitle = song.title().isEmpty() ? fallbackTitle : song.title();
        entry->songCapo = options.capo;
        sheet.names.append(entry->caption);
        sheet.writtenNames.append(name);
        sheet.entries.push_back(std::move(*entry));
    }
    sheet.directiveNotes = song.directiveProblems();
    return sheet;
}

} // namespace

SongSheet songSheet(const ChordProSong &song, const TChordBase &base, const SongOptions &options,
                    const QString &fallbackTitle)
{
    const bool moved = options.shift() % 12 != 0;
    const LetterB letterB = songLetterB(song, options).reading;
    const VoicingSource source(base);
    // This branch covers instruments for which VoicingSource doesn't keep book lines: their chords
    // come from the source's variant 1. The other instruments use the base's lines, further down.
    if (!VoicingSource::keepsBookLines(options.instrument)) {
        // Each chord the song's own shape when it was read for this
        // instrument and stays where the song has it, else the instrument's
        // variant 1.
        const bool ownFit = song.definitionsFit(options.instrument);
        // The lambda captures by reference and is only called inside songCells below, while those
        // locals still exist.
        const ChordVoice onInstrument = [&](const QString &name, const SongChord &chord) -> std::optional<PrintEntry> {
            const int kind = kindIndex(chord.kind);
            if (kind < 0)
                return std::nullopt;
            if (const ChordDefinition *own = song.definitionFor(name); own && ownFit && !moved)
                return PrintEntry::onInstrument(QString(), options.instrument, own->drawnShape());
            const std::optional<TChordRecord> first =
                source.first(options.instrument, ChordId{chord.root, kind, chord.bass});
            if (!first)
                return std::nullopt;
            return PrintEntry::onInstrument(QString(), options.instrument, first->fingering);
        };
        SongSheet sheet = songCells(song, options, fallbackTitle, onInstrument);
        const QString instruments = QStringLiteral("на листе — аппликатура инструмента «%1»").arg(options.instrument.name);
        for (const ChordDefinition &own : song.definitions()) {
            const std::optional<SongChord> chord = parseSongChord(own.name, letterB);
            // A song's fingering is checked only when the song's definitions fit this instrument;
            // otherwise no problem is noted.
            const QString problem = chord && ownFit ? definitionProblem(own, *chord, options.instrument) : QString();
            if (!problem.isEmpty())
                sheet.directiveNotes << QStringLiteral("Аппликатура песни %1 не даёт аккорд %2 (%3); она показана как написана.")
                                            .arg(own.tab(), own.name, problem);
            // The parenthesis tells what the sheet shows for this fingering: nothing, if the song
            // never uses the chord; the instrument's fingering, if the chord was moved; the same
            // shape, if the definitions fit; otherwise the instrument's fingering.
            QString shown = instruments;
            if (!song.chordNames().contains(own.name))
                shown = QStringLiteral("в песне такого аккорда нет");
            else if (ownFit && moved)
                shown = instruments + QStringLiteral(": аккорд сдвинут");
            else if (ownFit)
                shown = QStringLiteral("на листе — она же");
            sheet.ownShapes << fingeringText(own) + QStringLiteral(" (") + shown + u')';
        }
        return sheet;
    }

    const FirstVariants variants(base);
    const ChordVoice fromBase = [&](const QString &name, const SongChord &chord) -> std::optional<PrintEntry> {
        // This starts from the first variant the base holds for the chord.
        const TChordRecord *line = variants.find(chord);
        std::vector<TChordRecord> generated;
        const int kind = kindIndex(chord.kind);
        const ChordId id{chord.root, kind, chord.bass};
        // A chord no base lists (a slash over a kind that takes no bass)
        // is generated by the base's own rules.
        if (!line && kind >= 0 && !baseListsChord(id)) {
            // generated lives until the entry is built, so line may safely point into it.
            generated = GeneratedChords::session().variants(id);
            if (!generated.empty())
                line = &generated.front();
        }
        // The song's own fingering of the shape as written, when the base
        // (or the generator) holds it among the chord's variants.
        if (const ChordDefinition *own = song.definitionFor(name); own && !moved && kind >= 0) {
            // The song's shape replaces variant 1 only when it matches a line in the base or,
            // failing that, a generated variant with the same frets.
            const TChordRecord *ownLine = base.chordLineWithTab(id, own->shape);
            for (const TChordRecord &record : generated)
                if (!ownLine && record.fingering.sameFrets(own->shape))
                    ownLine = &record;
            if (ownLine)
                line = ownLine;
        }
        if (!line)
            return std::nullopt;
        return PrintEntry::fromLine(QString(), *line);
    };
    SongSheet sheet = songCells(song, options, fallbackTitle, fromBase);

    for (const ChordDefinition &own : song.definitions()) {
        const std::optional<SongChord> chord = parseSongChord(own.name, letterB);
        const QString problem = chord ? definitionProblem(own, *chord, options.instrument) : QString();
        if (!problem.isEmpty())
            sheet.directiveNotes << QStringLiteral("Аппликатура песни %1 не даёт аккорд %2 (%3); она показана как написана.")
                                        .arg(own.tab(), own.name, problem);
        QString shown;
        const int kind = chord ? kindIndex(chord->kind) : -1;
        const TChordRecord *ownLine =
            kind < 0 ? nullptr : base.chordLineWithTab(ChordId{chord->root, kind, chord->bass}, own.shape);
        // The order of the tests matters: an unused chord is reported first, then a moved chord,
        // then whether the base holds this exact shape (and as which variant).
        if (!song.chordNames().contains(own.name))
            shown = QStringLiteral("в песне такого аккорда нет");
        else if (moved)
            shown = QStringLiteral("на листе — аппликатура базы: аккорд сдвинут");
        else if (ownLine)
            shown = QStringLiteral("на листе — она же, вариант %1 базы").arg(ownLine->variantNumber);
        else
            shown = QStringLiteral("на листе — аппликатура базы: такой в базе нет");
        sheet.ownShapes << fingeringText(own) + QStringLiteral(" (") + shown + u')';
    }
    return sheet;
}

CapoAdvice adviseSongCapo(const ChordProSong &song, const TChordBase &base, const SongOptions &options)
{
    const LetterB letterB = songLetterB(song, options).reading;
    QList<SongChord> chords;
    for (const QString &name : song.chordOccurrences())
        if (const std::optional<SongChord> chord = parseSongChord(name, letterB))
            chords.append(shiftedChord(*chord, options.transpose + options.songCapo));
    if (!VoicingSource::keepsBookLines(options.instrument)) {
        // Each chord as the instrument's variant 1, the shape its sheet and
        // its lookup show; open within the frets a hand spans there.
        const Instrument instrument = options.instrument;
        const VoicingSource source(base);
        // The lambda holds its own copies of the instrument and the source.
        const auto firstVariant = [instrument, source](const ChordId &id) { return source.first(instrument, id); };
        const FirstVariants onInstrument = FirstVariants::fromSource(firstVariant, instrument.reach);
        return adviseCapo(chords, onInstrument);
    }
    // Chords no base lists count with their generated variant 1.
    const FirstVariants variants(base, [](const ChordId &id) -> std::optional<TChordRecord> {
        // Chords that some base lists get nothing from this function and keep the base's own
        // variant; only the others use the generator's variant 1.
        return baseListsChord(id) ? std::nullopt : GeneratedChords::session().first(id);
    });
    return adviseCapo(chords, variants);
}

QString songTooLongMessage(int chords, int room)
{
    // The \r separates the message's lines, the same separator addSongToList uses.
    return QStringLiteral("Аккорды песни не помещаются на лист: в песне %1, а свободных мест в списке печати: %2 "
                          "(на листе %3).\rУдалите ненужные аккорды из списка или сократите песню.")
        .arg(countOf(chords, nouns::Chord))
        .arg(room)
        .arg(countOf(MaxPrintItems, nouns::Cell));
}

QString leftOutMessage(const QStringList &leftOut)
{
    const qsizetype n = leftOut.size();
    // The pronoun agrees with the count: "он" for one chord, "они" for more.
    return QStringLiteral("Для %1 нет аппликатуры — %2, %3.")
        .arg(leftOut.join(QStringLiteral(", ")), countOf(n, nouns::Chord),
             n == 1 ? QStringLiteral("он пропущен") : QStringLiteral("они пропущены"));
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

namespace {

// Why the fret with the most open chords is not the advice, so that the
// figures never seem to contradict it; empty when there is no such fret.
QString passedOverText(const CapoAdvice &advice, int playedThere)
{
    using Why = CapoAdvice::PassedOver;
    // There is no text when no fret was passed over or no reason was recorded.
    if (advice.passedOver == 0 || advice.passedOverBecause == Why::None)
        return {};
    const QString there = QStringLiteral(" На %1-м ладу открытых аккордов %2, но")
                              .arg(advice.passedOver)
                              .arg(advice.openChords[size_t(advice.passedOver)]);
    switch (advice.passedOverBecause) {
    case Why::AlreadyOpen:
        return there + QStringLiteral(" и без каподастра открытыми играется не меньше трёх четвертей аккордов песни.");
    case Why::OneMoreChord:
        return there + QStringLiteral(" это только на один больше, чем без каподастра; совет — от двух.");
    case Why::LittleMorePlayed:
        return there + QStringLiteral(" открытыми там играется %1 % аккордов песни — прибавка меньше 25 %.").arg(playedThere);
    case Why::HighFretNotAllOpen:
        return there + QStringLiteral(" выше 5-го лада каподастр советуется, только когда открыты все аккорды.");
    case Why::LessPlayed:
        return there + QStringLiteral(" открытыми там играется меньше аккордов песни (%1 %).").arg(playedThere);
    case Why::None:
        break;
    }
    return {};
}

} // namespace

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
    const auto percent = [&advice](int fret) {
        // This rounds to the nearest percent: 7 open occurrences out of 9 gives (700 + 4) / 9 =
        // 78. A song with no occurrences gives 0.
        return advice.occurrences == 0 ? 0
                                       : (advice.openOccurrences[size_t(fret)] * 100 + advice.occurrences / 2)
                                             / advice.occurrences;
    };
    QString played = QStringLiteral(" Открытыми играется %1 % аккордов песни").arg(percent(advice.fret));
    if (advice.fret != 0)
        played += QStringLiteral(" (без каподастра — %1 %)").arg(percent(0));
    return choice + QStringLiteral(" По ладам (лад — открытых): ") + byFret.join(QStringLiteral(", ")) + u'.' + played
           + u'.' + passedOverText(advice, percent(advice.passedOver));
}

SongAddition addSongToList(PrintListModel &list, const SongSheet &sheet)
{
    SongAddition addition;
    QStringList message;
    const int room = MaxPrintItems - list.count();
    const int chords = static_cast<int>(sheet.entries.size());
    // The entries are added all together or not at all. With nothing to add and nothing left out,
    // the song has no chords. With more entries than room, nothing is added.
    if (chords == 0 && sheet.leftOut.isEmpty()) {
        message << SongWithoutChordsMessage;
    } else if (chords > room) {
        message << songTooLongMessage(chords, room);
    } else {
        for (const PrintEntry &entry : sheet.entries)
            list.append(entry);
        // added is true only when at least one entry went into the list.
        addition.added = chords > 0;
    }
    // The left-out note is added in every branch, even when the song didn't fit.
    if (!sheet.leftOut.isEmpty())
        message << leftOutMessage(sheet.leftOut);
    list.select(list.count() - 1);
    addition.message = message.join(u'\r');
    return addition;
}

} // namespace strunova
