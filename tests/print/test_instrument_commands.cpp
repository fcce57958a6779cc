// "chordbase sheet --tuning" and "chordbase song --tuning": a ChordPro song
// printed for the ukulele, read back from its PDF, words and diagrams.
#include "chords/chord_base.h"
#include "chords/chordpro.h"
#include "chords/song_lyrics.h"
#include "diagram/chord_diagram.h"
#include "preview/sheet_printer.h"
#include "print/printable_song.h"
#include "print/sheet_layout.h"
#include "print/song_layout.h"
#include "print/song_painter.h"
#include "print/song_sheet.h"
#include "print_test_support.h"
#include "qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace strunova {
namespace {

using testing::PdfWord;

// The song that SetUp writes as song.cho: a title and two lyric lines with the chords C Am F G
// twice in the same order, so a sheet of it should hold four cells, not eight.
const QByteArray Song = "{title: Дорога домой}\n"
                        "[C]Идём по [Am]дороге, [F]светит [G]луна,\n"
                        "[C]дом за [Am]рекой, и [F]ночь [G]тиха.\n";

// Each test gets a fresh temporary directory with song.cho already written into it, and drives the
// chordbase tool as a separate process through run().
class InstrumentCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::ensureApplication();
        // The path comes from file(), so the song lands inside this test's own temporary
        // directory.
        QFile song(file(QStringLiteral("song.cho")));
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // missing song file.
        ASSERT_TRUE(song.open(QIODevice::WriteOnly));
        // The QFile closes as SetUp returns, which flushes the bytes before any test starts the
        // tool.
        song.write(Song);
    }

    // Paths inside the temporary directory; QTemporaryDir removes the directory and everything in
    // it when the fixture is destroyed.
    QString file(const QString &name) const { return QDir(dir.path()).filePath(name); }

    // exitCode keeps -1 when the tool timed out or did not exit normally, so a failed run never
    // looks like success.
    struct Run {
        int exitCode = -1;
        QString err;
        QString out;
    };
    // Starts the tool at the CHORDBASE_TOOL path and waits up to 60 seconds; on a timeout it
    // records a non-fatal failure and returns the defaults, and the caller's ASSERT on the exit
    // code then stops the test.
    Run run(const QStringList &arguments)
    {
        QProcess tool;
        tool.start(QStringLiteral(CHORDBASE_TOOL), arguments);
        Run result;
        if (!tool.waitForFinished(60000)) {
            ADD_FAILURE() << "chordbase did not finish";
            return result;
        }
        // A crash counts as -1 whatever exitCode() would report, so a crashed run can't compare
        // equal to 0 or 2.
        result.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
        // Both streams are decoded as UTF-8 because the tool's messages are Cyrillic.
        result.err = QString::fromUtf8(tool.readAllStandardError());
        result.out = QString::fromUtf8(tool.readAllStandardOutput());
        return result;
    }

    // Returns the first word whose text matches exactly, or nullptr; words are single tokens, so a
    // title is found by one of its words.
    static const PdfWord *find(const std::vector<PdfWord> &words, const QString &text)
    {
        for (const PdfWord &word : words)
            if (word.text == text)
                return &word;
        return nullptr;
    }

    // A member, so it exists before SetUp runs and lives until the fixture is destroyed.
    QTemporaryDir dir;
};

// Dark runs across a row of a picture: the string lines of a diagram.
int darkRuns(const QImage &image, int y)
{
    // Counts the starts of dark stretches (gray below 110) along row y, so a line several pixels
    // wide counts once; for example white, dark, dark, white, dark gives 2. Lines that touch would
    // merge into one run.
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool dark = qGray(image.pixel(x, y)) < 110;
        runs += dark && !inRun ? 1 : 0;
        inRun = dark;
    }
    return runs;
}

TEST_F(InstrumentCommands, SheetOfASongForTheUkuleleNamesItAndDrawsFourStrings)
{
    const QString output = file(QStringLiteral("uke.pdf"));
    // The song is printed as a chord sheet with --tuning ukulele, into uke.pdf inside the
    // temporary directory.
    const Run result = run({QStringLiteral("sheet"), QStringLiteral("--tuning"), QStringLiteral("ukulele"),
                            file(QStringLiteral("song.cho")), QStringLiteral("-o"), output});
    // On failure the tool's stderr is printed, which is where it reports errors.
    ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);

    // The heading line ends with the song and the instrument; the captions
    // are the song's chords in order.
    const std::vector<PdfWord> words = testing::pdfWords(output);
    // "5.5" is the word the test uses as the anchor of the heading line; the title's last word and
    // then the instrument name must lie to its right, in that order.
    const PdfWord *heading = find(words, QStringLiteral("5.5"));
    const PdfWord *instrument = find(words, QStringLiteral("Укулеле"));
    const PdfWord *song = find(words, QStringLiteral("домой"));
    ASSERT_TRUE(heading && instrument && song);
    EXPECT_GT(instrument->box.left(), song->box.right());
    EXPECT_GT(song->box.left(), heading->box.right());
    // Bottoms within 4 units of each other: the instrument name sits on the heading's line.
    EXPECT_NEAR(instrument->box.bottom(), heading->box.bottom(), 4.0);
    // A lower box means the instrument name is set in a smaller font than the heading word.
    EXPECT_LT(instrument->box.height(), heading->box.height());
    // Only words lying wholly within 20 units below the heading count as captions; the repeated
    // chords of the second lyric line must not add cells.
    QStringList captions;
    for (const PdfWord &word : words)
        if (word.box.top() > heading->box.bottom() && word.box.bottom() < heading->box.bottom() + 20)
            captions << word.text;
    EXPECT_EQ(captions, (QStringList{"C", "Am", "F", "G"}));

    // Each cell's diagram, printed at six dots a page pixel, has four
    // string lines.
    QPrinter printer(QPrinter::HighResolution);
    // The printer is set up only for its page layout; the corner of its paint rectangle at 600 dpi
    // is where the sheet's origin lands on the rendered page.
    usePdfOutput(printer, file(QStringLiteral("unused.pdf")));
    const QPoint corner = printer.pageLayout().paintRectPixels(600).topLeft();
    // Geometry of a four-string diagram, matching the ukulele.
    const pictures::DiagramGeometry g = pictures::diagramGeometry(4);
    // Six diagram pixels below the centre of the last row, scaled from the diagram's height to the
    // cell's DiagramSize, then times 6 for 600 dpi; the integer division truncates before the
    // final multiply.
    const int clearRow = (g.rowCentreY(pictures::DiagramRows) + 6) * Sheet::DiagramSize / pictures::DiagramHeight * 6;
    for (int cell = 0; cell < 4; ++cell) {
        SCOPED_TRACE(cell);
        const QRect box = cellLayout(cell).diagram;
        // Sheet units are scaled by 6 at 600 dpi, which makes one sheet unit one pixel at 100 dpi.
        const QImage dots = testing::renderPdfRegion(output, 600, QRect(corner + box.topLeft() * 6, box.size() * 6));
        // A smaller image would mean the cell's region ran off the rendered page.
        ASSERT_EQ(dots.size(), box.size() * 6);
        // The first cell is kept as a PNG in the temporary directory, so it is removed along with
        // the directory.
        if (cell == 0)
            dots.save(file(QStringLiteral("cell0.png")));
        // Four separate dark runs on the clear row means four string lines survived printing.
        EXPECT_EQ(darkRuns(dots, clearRow), 4);
    }
}

TEST_F(InstrumentCommands, SongPageForTheSevenStringGuitarAndBadTuningsRefused)
{
    const QString output = file(QStringLiteral("song.pdf"));
    const Run result = run({QStringLiteral("song"), QStringLiteral("--tuning"), QStringLiteral("seven-string"),
                            file(QStringLiteral("song.cho")), QStringLiteral("-o"), output});
    // The seven-string page must print; the words checked after it are the tuning label and the
    // instrument name.
    ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
    const std::vector<PdfWord> words = testing::pdfWords(output);
    EXPECT_TRUE(find(words, QStringLiteral("Строй:")));
    EXPECT_TRUE(find(words, QStringLiteral("Семиструнная")));

    // Both verbs must refuse an unreadable tuning in the same way.
    for (const char *verb : {"sheet", "song"}) {
        SCOPED_TRACE(verb);
        // Both iterations use the same path, and it must not exist after either run.
        const QString refused = file(QStringLiteral("refused.pdf"));
        // A tuning written as note tokens the tool can't read.
        const Run bad = run({QString::fromLatin1(verb), QStringLiteral("--tuning"), QStringLiteral("H9 Q2 C4"),
                             file(QStringLiteral("song.cho")), QStringLiteral("-o"), refused});
        // Exit code 2, a message on stderr and no output file: the tuning is refused before
        // anything is written.
        EXPECT_EQ(bad.exitCode, 2);
        EXPECT_TRUE(bad.err.contains(QStringLiteral("Строй не понят"))) << qPrintable(bad.err);
        EXPECT_FALSE(QFile::exists(refused));
    }
}

// "--capo auto" with a tuning advises the fret that opens that
// instrument's shapes, the advice the window's song dialog gives for it, and
// the page is fingered with the capo there.
TEST_F(InstrumentCommands, CapoAdviceForTheInstrumentChosen)
{
    // A second song in E flat, written next to song.cho, for the capo cases.
    QFile song(file(QStringLiteral("eflat.cho")));
    ASSERT_TRUE(song.open(QIODevice::WriteOnly));
    const QByteArray text = "{title: Вечерняя}\n[Eb]Тихо над [Ab]рекой, [Bb]вечер [Cm]идёт\n";
    song.write(text);
    song.close();
    // The immediately called lambda lets the loaded base be const.
    const TChordBase base = [] {
        TChordBase loaded;
        loaded.load(QStringLiteral(STRUNOVA_PROGRAM_DIR "/base.zarnik"));
        return loaded;
    }();
    // Worked numbers: a capo at fret 3 shifts Eb Ab Bb Cm down three semitones to C F G Am; at
    // fret 1 it gives D G A Bm.
    const struct {
        const char *tuning;
        const char *advice;
        const char *chords; // the chords the page fingers with the capo
    } cases[] = {
        {"ukulele", "Каподастр на 3-м ладу: открытых аккордов 4 из 4.", "C F G Am"},
        {"guitar", "Каподастр на 1-м ладу: открытых аккордов 3 из 4.", "D G A Bm"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tuning);
        // Each case overwrites the same output file.
        const QString output = file(QStringLiteral("capo.pdf"));
        const Run result = run({QStringLiteral("song"), QStringLiteral("--tuning"), QString::fromLatin1(c.tuning),
                                QStringLiteral("--capo"), QStringLiteral("auto"), song.fileName(), QStringLiteral("-o"),
                                output});
        ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
        // The tool prints its capo advice on stdout.
        EXPECT_TRUE(result.out.contains(QString::fromUtf8(c.advice))) << qPrintable(result.out);

        // The advice is also computed in process: the parsed tuning set on default options,
        // adviseSongCapo over the same text, formatted by capoAdviceText. The tool's stdout must
        // contain that text as well, so both paths agree.
        SongOptions options;
        // Dereferencing the optional relies on both case aliases parsing.
        options.instrument = *parseTuning(QString::fromLatin1(c.tuning));
        const QString window = capoAdviceText(adviseSongCapo(ChordProSong::fromText(QString::fromUtf8(text)), base, options));
        EXPECT_TRUE(result.out.contains(window)) << qPrintable(result.out) << "\n" << qPrintable(window);

        // Collects first occurrences in page order; the song's own names (Eb, Ab, Bb, Cm) aren't
        // in the list, so a page that kept them would yield fewer names, and any extra listed name
        // would spoil the match.
        QStringList names;
        for (const PdfWord &word : testing::pdfWords(output))
            if (QStringList{"C", "D", "F", "G", "A", "Am", "Bm"}.contains(word.text) && !names.contains(word.text))
                names << word.text;
        EXPECT_EQ(names.join(u' '), QString::fromUtf8(c.chords));
    }
}

TEST_F(InstrumentCommands, ListItemsTakeTheTuningOrNameTheirOwn)
{
    QFile list(file(QStringLiteral("list.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The first item has no bracket and so takes --tuning ukulele; the second names its own
    // instrument and gives seven frets.
    list.write("C (0 0 0 3)\nG (0 0 0 0 0 0 0) [seven-string]\n");
    list.close();
    const QString output = file(QStringLiteral("list.pdf"));
    const Run result = run({QStringLiteral("sheet"), QStringLiteral("--tuning"), QStringLiteral("ukulele"),
                            list.fileName(), QStringLiteral("-o"), output});
    ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
    const std::vector<PdfWord> words = testing::pdfWords(output);
    // Two instruments: no name on the heading line, each cell its alias.
    EXPECT_FALSE(find(words, QStringLiteral("Укулеле")));
    // With more than one instrument each cell carries its instrument's alias, and the full name is
    // left off the heading.
    EXPECT_TRUE(find(words, QStringLiteral("ukulele")));
    EXPECT_TRUE(find(words, QStringLiteral("seven-string")));

    // Six tokens read on the ukulele are no item; nor is an unknown instrument.
    for (const char *item : {"Am (X 0 2 2 1 0)", "C (0 0 0 3) [banjo]"}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        list.write(item);
        list.close();
        const QString refused = file(QStringLiteral("refused.pdf"));
        const Run bad = run({QStringLiteral("sheet"), QStringLiteral("--tuning"), QStringLiteral("ukulele"),
                             list.fileName(), QStringLiteral("-o"), refused});
        // Any non-zero exit counts here; the message must name the file and line as "list.txt:1:".
        EXPECT_NE(bad.exitCode, 0);
        EXPECT_TRUE(bad.err.contains(QStringLiteral("list.txt:1:"))) << qPrintable(bad.err);
        EXPECT_FALSE(QFile::exists(refused));
    }
}

// A ukulele song with its own shapes: printed for the ukulele its page
// draws them (the tool's page is, pixel for pixel, the page of the song's
// shapes, and not the page of the ukulele's first shapes); printed for the
// guitar, each of its defines is named in one line and the page draws the
// program's shapes, as if the song defined none.
TEST_F(InstrumentCommands, AUkuleleSongsOwnShapesOnTheUkuleleAndNamedOnTheGuitar)
{
    const QString songFile = QStringLiteral(STRUNOVA_TEST_DATA "/ukulele_own_shapes.cho");
    // The song file has two defines, C and Am, both in ukulele shapes.
    const QString text = loadSongText(songFile);
    // The same song without its defines: what the program itself fingers.
    const QString undefined = QString(text).remove(QRegularExpression(QStringLiteral("\\{define:[^}]*\\}\\n")));
    ASSERT_FALSE(undefined.contains(QStringLiteral("define")));
    TChordBase base;
    base.load(QStringLiteral(STRUNOVA_PROGRAM_DIR "/base.zarnik"));
    // Builds the printable song in process: the song read for the instrument, its directives
    // applied over default options, then the instrument set on top.
    const auto printable = [&base](const QString &songText, const Instrument &instrument) {
        const ChordProSong song = ChordProSong::fromText(songText, instrument);
        SongOptions options = withSongDirectives(song, {});
        options.instrument = instrument;
        return printableSong(song, SongLyrics::fromText(songText), base, options, QString());
    };
    // Lays the song out and writes it as a PDF in the temporary directory, returning its path.
    const auto pdf = [this](const PrintableSong &song, const char *name) {
        const QString path = file(QString::fromLatin1(name));
        writeSongPdf(SongPageLayout().layOut(song), path, song.title);
        return path;
    };
    // A fixed 827 by 1170 pixel region from the top left at 100 dpi, so pages compare pixel for
    // pixel.
    const auto page = [](const QString &path) { return testing::renderPdfRegion(path, 100, QRect(0, 0, 827, 1170)); };

    const Instrument ukulele = *parseTuning(QStringLiteral("ukulele"));
    const PrintableSong own = printable(text, ukulele);
    QStringList drawn;
    for (const PrintableSong::Diagram &diagram : own.diagrams) {
        ASSERT_TRUE(diagram.fingering);
        EXPECT_EQ(diagram.instrument, ukulele);
        drawn << diagram.fingering->tablature();
    }
    // Worked number: the C define reads base-fret 3 frets 3 2 1 1, and each fret shifted by two
    // gives 5 4 3 3.
    EXPECT_EQ(drawn, (QStringList{"5 4 3 3", "2 0 0 3"}));
    // C's written fingers, the fourth string's third finger first.
    EXPECT_EQ(own.diagrams.front().fingering->finger(4), 3);
    EXPECT_EQ(own.diagrams.front().fingering->finger(1), 1);

    const QString output = file(QStringLiteral("uke.pdf"));
    const Run onUkulele =
        run({QStringLiteral("song"), QStringLiteral("--tuning"), QStringLiteral("ukulele"), songFile, QStringLiteral("-o"), output});
    ASSERT_EQ(onUkulele.exitCode, 0) << qPrintable(onUkulele.err);
    EXPECT_FALSE(onUkulele.err.contains(QStringLiteral("define"))) << qPrintable(onUkulele.err);
    const QImage printed = page(output);
    ASSERT_FALSE(printed.isNull());
    // The tool's page equals the in-process page with the defines, and differs from the page
    // without them.
    EXPECT_EQ(printed, page(pdf(own, "own.pdf")));
    EXPECT_NE(printed, page(pdf(printable(undefined, ukulele), "generated.pdf")));

    // The guitar: one line a define, the page as if there were none.
    const Run onGuitar = run({QStringLiteral("song"), songFile, QStringLiteral("-o"), file(QStringLiteral("guitar.pdf"))});
    ASSERT_EQ(onGuitar.exitCode, 0) << qPrintable(onGuitar.err);
    QStringList told;
    for (const QString &line : onGuitar.err.split(u'\n'))
        if (line.contains(QStringLiteral("{define")))
            told << line.section(QStringLiteral(": "), 1);
    EXPECT_EQ(told, (QStringList{
                        "{define: C base-fret 3 frets 3 2 1 1 fingers 3 2 1 1} (строка 4): в определении C 4 лада, "
                        "а у инструмента «Гитара» 6 струн (нужно 6 ладов) — взята аппликатура программы",
                        "{define: Am frets 2 0 0 3} (строка 5): в определении Am 4 лада, а у инструмента «Гитара» 6 струн "
                        "(нужно 6 ладов) — взята аппликатура программы"}))
        << qPrintable(onGuitar.err);
    const PrintableSong guitar = printable(text, standardGuitar());
    const PrintableSong generated = printable(undefined, standardGuitar());
    // On the guitar each chord gets a six-string fingering whose tab equals the one generated when
    // the song has no defines.
    ASSERT_EQ(guitar.diagrams.size(), 2u);
    ASSERT_EQ(generated.diagrams.size(), 2u);
    for (size_t i = 0; i < guitar.diagrams.size(); ++i) {
        EXPECT_EQ(guitar.diagrams[i].record.fingering.stringCount(), 6);
        EXPECT_EQ(guitar.diagrams[i].record.tab, generated.diagrams[i].record.tab);
    }

    // The ukulele's chord sheet of the song takes the song's shapes too.
    const ChordProSong song = ChordProSong::fromText(text, ukulele);
    SongOptions options;
    options.instrument = ukulele;
    // The ukulele's chord sheet also takes both defined shapes, and no directive note is raised
    // for them.
    const SongSheet sheet = songSheet(song, base, options);
    EXPECT_EQ(sheet.items(), (QStringList{"C (5 4 3 3) [ukulele]", "Am (2 0 0 3) [ukulele]"}));
    EXPECT_TRUE(sheet.directiveNotes.isEmpty()) << qPrintable(sheet.directiveNotes.join('\n'));
}

} // namespace
} // namespace strunova
