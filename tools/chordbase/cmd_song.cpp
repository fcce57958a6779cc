/*
 * Implements the song command, which turns one or more ChordPro files into a PDF. runSong copies
 * the arguments and takes out --tuning first. It then reads the remaining options and song paths
 * and loads the chord base. Each song goes through readSong into a PrintableSong before any layout
 * starts. Warnings about a song go to stderr without stopping it, but an unreadable song, a bad
 * base or a layout or writing error ends the command through noSongbook, so no PDF is written. The
 * base must be loaded before the songs are read, because readSong takes it to build each page's
 * chord diagrams.
 */
#include "tools/chordbase/commands.h"
#include "tools/chordbase/song_arguments.h"
#include "tools/chordbase/tuning_option.h"

#include "chords/chord_base.h"
#include "chords/chordpro.h"
#include "chords/error.h"
#include "chords/plural.h"
#include "chords/song_lyrics.h"
#include "print/printable_song.h"
#include "print/song_layout.h"
#include "print/song_painter.h"

#include <QFileInfo>

namespace chordbase {
namespace {

// Options collected by runSong. base starts as the program's own copy of base.zarnik, and --base
// replaces it.
struct SongArguments {
    QStringList songs;
    QString output;
    QString base = programDataFile(QStringLiteral("base.zarnik"));
    SongReading reading;
};

// Every failure after argument parsing goes through here. It adds the same "PDF not written" line
// and passes the caller's exit code on unchanged.
int noSongbook(int exitCode)
{
    printError(QStringLiteral("chordbase song: PDF не записан.\n"));
    return exitCode;
}

// One song read for its page; prints what the page cannot show. False
// when the file cannot be read.
bool readSong(const QString &path, const SongArguments &args, const strunova::TChordBase &base,
              strunova::PrintableSong &printable)
{
    QString text;
    try {
        // loadSongText reports failure by throwing strunova::Error. The message is printed and
        // false makes runSong stop before any layout.
        text = strunova::loadSongText(path);
    } catch (const strunova::Error &error) {
        printError(QStringLiteral("chordbase song: %1\n").arg(error.message()));
        return false;
    }
    // The song's own shapes are read for the instrument printed for.
    const strunova::ChordProSong song =
        strunova::ChordProSong::fromText(text, args.reading.instrument.value_or(strunova::standardGuitar()));
    // The options depend on the parsed song, the command-line reading settings and the base, so
    // they can only be built once the song is parsed.
    const strunova::SongOptions options = songReadingOptions(song, args.reading, base, path);
    // Unclosed sections, directive problems, missing glyphs and chords without diagrams are
    // warnings only. The song still gets its page and readSong still returns true.
    if (!song.unclosedSections().isEmpty())
        printError(QStringLiteral("%1: %2\n").arg(path, strunova::unclosedMessage(song.unclosedSections())));
    for (const QString &note : song.directiveProblems())
        printError(QStringLiteral("%1: %2\n").arg(path, note));
    // The lyrics are parsed from the same text separately from the chord song; both go into the
    // glyph check and the printable song.
    const strunova::SongLyrics lyrics = strunova::SongLyrics::fromText(text);
    if (const QString glyphs = strunova::missingGlyphsMessage(song, lyrics); !glyphs.isEmpty())
        printError(QStringLiteral("%1: %2\n").arg(path, glyphs));
    // The file name is passed without its last suffix: "a/b.v2.cho" gives "b.v2".
    printable = strunova::printableSong(song, lyrics, base, options, QFileInfo(path).completeBaseName());
    if (!printable.withoutDiagram.isEmpty())
        printError(QStringLiteral("%1: нет аппликатуры в базе и в песне, аккорды напечатаны без рисунка: %2\n")
                       .arg(path, printable.withoutDiagram.join(QStringLiteral(", "))));
    return true;
}

} // namespace

int runSong(const QStringList &given)
{
    // The list is copied because takeTuning and takeReadingOption remove what they consume.
    QStringList arguments = given;
    // --tuning and its value are removed before the loop, so the loop does not reject them as
    // unknown parameters.
    const TuningChoice tuning = takeTuning(arguments, "song");
    if (!tuning.understood)
        return ExitUsage;
    SongArguments args;
    args.reading.instrument = tuning.other;
    QString resources; // taken as "sheet" takes it; song diagrams are drawn, not pictures
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Reading options (names, flats, transpose, capo, --b) are offered to takeReadingOption
        // first. Taken means it consumed the argument here.
        const ReadingOption reading = takeReadingOption(arguments, i, args.reading, "song");
        if (reading == ReadingOption::Wrong)
            return ExitUsage;
        if (reading == ReadingOption::Taken)
            continue;
        if (argument == QStringLiteral("-o") || argument == QStringLiteral("--output")
            || argument == QStringLiteral("--base") || argument == QStringLiteral("--res")) {
            // An option that needs a value but comes last on the line is a usage error.
            if (i + 1 >= arguments.size())
                return usageError("song", QStringLiteral("после %1 нужно имя файла").arg(argument));
            // The reference picks which string receives the value. ++i then skips that value so it
            // is not also read as a song path.
            QString &target = argument == QStringLiteral("--base") ? args.base
                              : argument == QStringLiteral("--res") ? resources
                                                                     : args.output;
            target = arguments[++i];
        } else if (argument.startsWith(u'-') && argument.size() > 1) {
            return usageError("song", QStringLiteral("неизвестный параметр '%1'").arg(argument));
        } else {
            args.songs << argument;
        }
    }
    if (args.songs.isEmpty())
        return usageError("song", QStringLiteral("нужен файл песни ChordPro"));
    if (args.output.isEmpty())
        return usageError("song", QStringLiteral("нужен выходной файл: -o FILE.pdf"));
    // The suffix check ignores case: "book.PDF" passes, while "book.pdf.txt" fails because only
    // the last suffix counts.
    if (QFileInfo(args.output).suffix().toLower() != QStringLiteral("pdf"))
        return usageError("song", QStringLiteral("выходной файл должен оканчиваться на .pdf"));

    strunova::TChordBase base;
    try {
        // A base that cannot be loaded is treated as an unreadable file, so it gives ExitUsage.
        base.load(args.base);
    } catch (const strunova::Error &error) {
        printError(QStringLiteral("chordbase song: %1\n").arg(error.message()));
        return noSongbook(ExitUsage);
    }
    // Problems found in the base's lines are reported but do not stop printing.
    const QString problems = base.problemsReport(args.base);
    if (!problems.isEmpty())
        printError(problems + u'\n');

    // Slots are allocated up front and readSong fills each one by reference. The first unreadable
    // song aborts the whole book.
    std::vector<strunova::PrintableSong> songs(size_t(args.songs.size()));
    for (qsizetype s = 0; s < args.songs.size(); ++s)
        if (!readSong(args.songs[s], args, base, songs[size_t(s)]))
            return noSongbook(ExitUsage);

    try {
        const strunova::SongPageLayout layout;
        // One song gets its own layout. Two or more go through the songbook layout instead.
        const std::vector<strunova::SongPage> pages =
            songs.size() == 1 ? layout.layOut(songs.front()) : layout.layOutSongbook(songs);
        // The PDF title is the song's title for a single song, and a fixed songbook title
        // otherwise.
        strunova::writeSongPdf(pages, args.output, songs.size() == 1 ? songs.front().title : QStringLiteral("Песенник"));
        // A summary goes to stdout with plural-aware counts, for example "book.pdf: 3 songs, 7
        // pages" in the program's wording.
        printOut(QStringLiteral("%1: %2, %3\n")
                     .arg(args.output, strunova::countOf(songs.size(), strunova::nouns::Song),
                          strunova::countOf(pages.size(), strunova::nouns::Page)));
    } catch (const strunova::Error &error) {
        printError(QStringLiteral("chordbase song: %1\n").arg(error.message()));
        // Errors in layout or writing give ExitProblems, unlike argument and reading errors, which
        // give ExitUsage.
        return noSongbook(ExitProblems);
    }
    return ExitOk;
}

} // namespace chordbase
