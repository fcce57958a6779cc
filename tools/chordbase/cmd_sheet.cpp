#include "tools/chordbase/commands.h"
#include "tools/chordbase/song_arguments.h"
#include "tools/chordbase/tuning_option.h"

#include "app/resource_library.h"
#include "chordgen/generated_chords.h"
#include "chords/chord_base.h"
#include "chords/chordpro.h"
#include "chords/error.h"
#include "chords/note_names.h"
#include "chords/plural.h"
#include "print/page_printer.h"
#include "print/print_entry.h"
#include "print/print_list.h"
#include "print/sheet_composer.h"
#include "print/sheet_layout.h"
#include "print/song_sheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <algorithm>

namespace chordbase {
namespace {

struct SheetArguments {
    QString list;
    QString output;
    QString base = programDataFile(QStringLiteral("base.zarnik"));
    QString resources = programDataFile(QStringLiteral("res.rcc"));
    SongReading reading; // how a song's chords are read and named
};

// The song's chords as print-list entries, each with its base line. Prints
// what was left out, or why the song cannot make a sheet, and returns false
// in the second case.
bool readSongEntries(const SheetArguments &args, const strunova::TChordBase &base,
                     std::vector<strunova::PrintEntry> &entries, QString &source)
{
    strunova::ChordProSong song;
    try {
        song = strunova::ChordProSong::load(args.list, args.reading.instrument.value_or(strunova::standardGuitar()));
    } catch (const strunova::Error &error) {
        printError(QStringLiteral("chordbase sheet: %1\n").arg(error.message()));
        return false;
    }
    // The song's own {capo} and {transpose} hold unless the command line says otherwise.
    const strunova::SongOptions options = songReadingOptions(song, args.reading, base, args.list);
    const strunova::SongSheet sheet = strunova::songSheet(song, base, options, QFileInfo(args.list).fileName());
    if (!sheet.unclosed.isEmpty())
        printError(QStringLiteral("%1: %2\n").arg(args.list, strunova::unclosedMessage(sheet.unclosed)));
    if (!sheet.notChords.isEmpty())
        printError(QStringLiteral("%1: %2\n").arg(args.list, strunova::notChordsMessage(sheet.notChords)));
    for (const QString &note : sheet.directiveNotes)
        printError(QStringLiteral("%1: %2\n").arg(args.list, note));
    strunova::PrintListModel list;
    const strunova::SongAddition addition = strunova::addSongToList(list, sheet);
    if (!addition.message.isEmpty())
        printError(QStringLiteral("%1: %2\n").arg(args.list, QString(addition.message).replace(u'\r', u' ')));
    entries = list.entries();
    source = sheet.subtitle.isEmpty() ? args.list : QStringLiteral("%1 (%2)").arg(args.list, sheet.subtitle);
    if (options.capo > 0)
        source += QStringLiteral(", каподастр на %1-м ладу").arg(options.capo);
    // Chords left out still leave a sheet; a song with nothing to put on one does not.
    return addition.added;
}

// "Am (X 0 2 2 1 0)": a name, a blank, a token a string in parentheses
// (strings of them, the sheet's instrument's count); or with its own
// instrument after it, "C (0 0 0 3) [ukulele]", a token for each of its strings.
bool isPrintItem(const QString &line, int strings)
{
    static const QRegularExpression item(QStringLiteral("^[^()]+ \\(((?:[^ ()]+ )*[^ ()]+)\\)( \\[[^\\[\\]]+\\])?$"));
    if (line == strunova::GapItem)
        return true;
    const QRegularExpressionMatch match = item.match(line);
    if (!match.hasMatch())
        return false;
    const qsizetype tokens = match.captured(1).count(u' ') + 1;
    if (match.capturedLength(2) == 0)
        return tokens == strings;
    const std::optional<strunova::Instrument> own = strunova::parseTuning(match.captured(2).mid(2).chopped(1));
    return own && tokens == own->stringCount();
}

// Reads the list file: one item per line, blank lines skipped. Prints what
// is wrong and returns false when the file cannot serve as a sheet.
bool readItems(const QString &path, int strings, QStringList &items)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("chordbase sheet: не удалось открыть %1: %2\n").arg(path, file.errorString()));
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(file.readAll());
    if (utf8.hasError()) {
        printError(QStringLiteral("chordbase sheet: %1: текст не в кодировке UTF-8\n").arg(path));
        return false;
    }
    bool readable = true;
    const QStringList lines = strunova::splitBaseLines(text);
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.trimmed().isEmpty())
            continue;
        if (!isPrintItem(line, strings)) {
            printError(QStringLiteral("%1:%2: не элемент списка печати: «%3» (нужно, например, «Am (X 0 2 2 1 0)» или «%4»)\n")
                           .arg(path)
                           .arg(i + 1)
                           .arg(line, strunova::GapItem));
            readable = false;
            continue;
        }
        items << line;
    }
    if (!readable && strunova::ChordProSong::fromText(text).chordNames().size() > 0)
        printError(QStringLiteral("chordbase sheet: %1 похож на песню ChordPro; такие файлы читаются с расширением "
                                  ".cho, .crd, .chopro, .chordpro или .pro\n")
                       .arg(path));
    if (readable && items.size() > strunova::MaxPrintItems) {
        printError(QStringLiteral("chordbase sheet: %1: %2, а на лист помещается %3\n")
                       .arg(path, strunova::countOf(items.size(), strunova::nouns::Item),
                            strunova::countOf(strunova::MaxPrintItems, strunova::nouns::Item)));
        return false;
    }
    return readable;
}

// An item whose tablature no base line has, under a chord name no base
// lists ("Dsus2/F# (2 X 0 2 3 0)"), takes the generated variant of that
// chord with its frets, fingers and all.
void findGeneratedLines(std::vector<strunova::PrintEntry> &entries)
{
    for (strunova::PrintEntry &entry : entries) {
        if (entry.gap || entry.line || !entry.shape)
            continue;
        const std::optional<strunova::SongChord> chord = strunova::parseSongChord(entry.caption);
        const int kind = chord ? strunova::kindIndex(chord->kind) : -1;
        if (kind < 0 || strunova::baseListsChord({chord->root, kind, chord->bass}))
            continue;
        for (const strunova::TChordRecord &record :
             strunova::GeneratedChords::session().variants({chord->root, kind, chord->bass}))
            if (record.fingering.sameFrets(*entry.shape)) {
                entry.line = record;
                break;
            }
    }
}

// Writes the PDF beside its final place first, so a failed print never
// leaves a half-written file under the asked name. The PDF writer paints
// the sheet at 600 dots per inch: text as text, diagrams as drawing.
void writePdf(const strunova::SheetDrawing &sheet, const QString &path)
{
    QTemporaryFile partial(QDir(QFileInfo(path).absolutePath()).filePath(QStringLiteral(".sheet-XXXXXX.pdf")));
    if (!partial.open())
        throw strunova::Error(QStringLiteral("не удалось создать файл рядом с %1: %2").arg(path, partial.errorString()));
    partial.close();
    strunova::writeSheetPdf(sheet, partial.fileName());
    QFile::remove(path);
    if (!QFile::rename(partial.fileName(), path))
        throw strunova::Error(QStringLiteral("не удалось записать %1").arg(path));
    partial.setAutoRemove(false);
    // The temporary file was private to its owner; the sheet is an ordinary file.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::ReadOther);
}

void writePng(const QImage &page, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !page.save(&file, "PNG") || !file.commit())
        throw strunova::Error(QStringLiteral("не удалось записать %1: %2").arg(path, file.errorString()));
}

// A list's items read on another instrument: those that name none take it,
// "C (0 0 0 3)" becoming "C (0 0 0 3) [ukulele]"; items that name theirs
// keep it.
QStringList itemsOnInstrument(const QStringList &items, const strunova::Instrument &instrument)
{
    QStringList read;
    for (const QString &item : items) {
        strunova::PrintEntry entry = strunova::PrintEntry::parse(item);
        if (entry.gap || !entry.onStandardGuitar() || item.endsWith(u']')) {
            read << item;
        } else {
            entry.instrument = instrument;
            read << entry.text();
        }
    }
    return read;
}

// Every refusal after the arguments were understood ends with this line.
int noSheet(int exitCode)
{
    printError(QStringLiteral("chordbase sheet: лист не записан.\n"));
    return exitCode;
}

// A file with another ending (a songbook's ".txt") is a song when it is no
// print list and reads as one: a title or bracketed chords, as a person
// recognises a song by what it holds rather than by its name.
bool readsAsSong(const QString &path, int strings)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList lines = strunova::splitBaseLines(text);
    const bool list = std::all_of(lines.cbegin(), lines.cend(), [strings](const QString &line) {
        return line.trimmed().isEmpty() || isPrintItem(line, strings);
    });
    if (list)
        return false;
    const strunova::ChordProSong song = strunova::ChordProSong::fromText(text);
    return !song.chordNames().isEmpty() || !song.title().isEmpty();
}

} // namespace

int runSheet(const QStringList &given)
{
    QStringList arguments = given;
    const TuningChoice tuning = takeTuning(arguments, "sheet");
    if (!tuning.understood)
        return ExitUsage;
    // A tuning that sounds as the standard guitar (named by its notes, say)
    // makes the same sheet as none.
    SheetArguments args;
    args.reading.instrument = tuning.other;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool takesValue = argument == QStringLiteral("-o") || argument == QStringLiteral("--output")
                                || argument == QStringLiteral("--base") || argument == QStringLiteral("--res");
        const ReadingOption reading = takeReadingOption(arguments, i, args.reading, "sheet");
        if (reading == ReadingOption::Wrong)
            return ExitUsage;
        if (reading == ReadingOption::Taken) {
            continue;
        } else if (takesValue) {
            if (i + 1 >= arguments.size())
                return usageError("sheet", QStringLiteral("после %1 нужно имя файла").arg(argument));
            QString &target = argument == QStringLiteral("--base") ? args.base
                              : argument == QStringLiteral("--res") ? args.resources
                                                                     : args.output;
            target = arguments[++i];
        } else if (args.list.isEmpty()) {
            args.list = argument;
        } else {
            return usageError("sheet", QStringLiteral("лишний аргумент '%1'").arg(argument));
        }
    }
    if (args.list.isEmpty())
        return usageError("sheet", QStringLiteral("нужен файл списка"));
    if (args.output.isEmpty())
        return usageError("sheet", QStringLiteral("нужен выходной файл: -o FILE.png или -o FILE.pdf"));
    const QString format = QFileInfo(args.output).suffix().toLower();
    if (format != QStringLiteral("png") && format != QStringLiteral("pdf"))
        return usageError("sheet", QStringLiteral("выходной файл должен оканчиваться на .png или .pdf"));

    const int listStrings = tuning.other ? tuning.other->stringCount() : strunova::StringCount;
    const bool song = strunova::hasChordProSuffix(args.list) || readsAsSong(args.list, listStrings);
    if (!song && args.reading.movesChords())
        return usageError("sheet", QStringLiteral("--transpose, --capo и --b только для песни ChordPro (.cho, .crd, "
                                                  ".chopro, .chordpro, .pro)"));
    QStringList items;
    if (!song && !readItems(args.list, listStrings, items))
        return noSheet(ExitUsage);
    if (tuning.other)
        items = itemsOnInstrument(items, *tuning.other);

    // A list names its tablatures, so only the base lines with one of them
    // are parsed and checked; a song needs every chord of the base.
    strunova::TChordBase::LineFilter onTheSheet;
    QSet<QString> wantedTabs;
    if (!song) {
        for (const QString &item : std::as_const(items))
            if (const std::optional<strunova::Fingering> shape = strunova::PrintEntry::parse(item).shape)
                wantedTabs.insert(shape->baseTab());
        onTheSheet = [&wantedTabs](const QString &line) {
            return wantedTabs.contains(line.section(u'@', 3, 3));
        };
    }
    strunova::TChordBase base;
    strunova::ResourceLibrary resources;
    try {
        base.load(args.base, onTheSheet);
        resources.load(args.resources);
    } catch (const strunova::Error &error) {
        printError(QStringLiteral("chordbase sheet: %1\n").arg(error.message()));
        return noSheet(ExitUsage);
    }
    const QString problems = base.problemsReport(args.base);
    if (!problems.isEmpty())
        printError(problems + u'\n');
    QString source = args.list;
    // A list file's items find their base lines once, here, by their
    // tablatures; a song's chords come with theirs.
    std::vector<strunova::PrintEntry> entries;
    if (song && !readSongEntries(args, base, entries, source))
        return noSheet(ExitUsage);
    if (!song) {
        entries = strunova::entriesFromTexts(items, base);
        findGeneratedLines(entries);
    }

    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].gap && entries[i].onStandardGuitar() && !entries[i].line)
            printError(QStringLiteral("%1: элемент %2 «%3»: такой табулатуры в базе нет, клетка останется без рисунка\n")
                           .arg(args.list)
                           .arg(i + 1)
                           .arg(entries[i].text()));
    }

    const int count = static_cast<int>(entries.size());
    try {
        strunova::SheetComposer composer(resources);
        // A PDF is painted from the drawing alone.
        composer.setPagePainted(format == QStringLiteral("png"));
        strunova::PrintListModel list;
        list.setEntries(std::move(entries), -1);
        composer.ComposeSheet(list, nullptr, false);
        if (format == QStringLiteral("png"))
            writePng(composer.page(), args.output);
        else
            writePdf(composer.drawing(), args.output);
    } catch (const strunova::Error &error) {
        printError(QStringLiteral("chordbase sheet: %1\n").arg(error.message()));
        return noSheet(ExitProblems);
    }
    printOut(QStringLiteral("%1: %2, лист записан в %3\n")
                 .arg(source, strunova::countOf(count, strunova::nouns::Item), args.output));
    return ExitOk;
}

} // namespace chordbase
