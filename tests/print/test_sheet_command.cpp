// "chordbase sheet": the same sheet as the program's, written as PNG or PDF,
// and clear refusals for lists that cannot make a sheet.
#include "app/resource_library.h"
#include "chords/chord_base.h"
#include "chords/chordpro.h"
#include "diagram/chord_diagram.h"
#include "preview/sheet_printer.h"
#include "print/page_printer.h"
#include "print/print_list.h"
#include "print/sheet_composer.h"
#include "print/sheet_layout.h"
#include "print/song_sheet.h"
#include "print_test_support.h"
#include "qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace strunova {
namespace {

// Two list items in the list file's own "name (tab)" form, shared by several tests.
const QString Am = QStringLiteral("Am (X 0 2 2 1 0)");
const QString E = QStringLiteral("E (0 2 2 1 0 0)");

// What a run of the tool left behind; exitCode stays -1 when the tool timed out or did not exit
// normally.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Each test gets a temporary directory, the small test base, and a resource bundle made from that
// base's pictures, written into the same directory.
class SheetCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::ensureApplication();
        basePath = QStringLiteral(STRUNOVA_TEST_DATA "/small_base.zarnik");
        base.load(basePath);
        resPath = testing::makeResourceBundle(dir, testing::basePictures(base));
    }

    // Every file a test writes or expects sits inside the temporary directory.
    QString file(const QString &name) const { return QDir(dir.path()).filePath(name); }

    // Lines are joined with CRLF and end with one, written as UTF-8; each call overwrites the same
    // list.txt. EXPECT_TRUE is used because gtest's ASSERT macros only work in functions returning
    // void.
    QString writeList(const QStringList &lines)
    {
        const QString path = file(QStringLiteral("list.txt"));
        QFile list(path);
        EXPECT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        list.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        return path;
    }

    // Runs the tool with "sheet" as its first argument. If it has not finished after 60 seconds, a
    // failure is recorded and the default result is returned.
    ToolRun run(const QStringList &arguments)
    {
        QProcess tool;
        tool.start(QStringLiteral(CHORDBASE_TOOL), QStringList{QStringLiteral("sheet")} + arguments);
        ToolRun result;
        if (!tool.waitForFinished(60000)) {
            ADD_FAILURE() << "chordbase sheet did not finish";
            return result;
        }
        // A crash counts as exit code -1, so it can never pass as 0.
        result.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
        result.out = QString::fromUtf8(tool.readAllStandardOutput());
        result.err = QString::fromUtf8(tool.readAllStandardError());
        return result;
    }

    // The base and bundle options every run needs; the first two entries are the --base pair,
    // which a test can drop to give its own.
    QStringList sources() const { return {QStringLiteral("--base"), basePath, QStringLiteral("--res"), resPath}; }

    // The directory is removed when the fixture is destroyed, so each test starts with no files
    // left from another.
    QTemporaryDir dir;
    TChordBase base;
    QString basePath;
    QString resPath;
};

TEST_F(SheetCommand, PngIsTheProgramsOwnSheet)
{
    const QStringList items{Am, GapItem, E, QStringLiteral("C (X 3 2 0 1 0)")};
    const QString output = file(QStringLiteral("sheet.png"));
    // The list holds a gap between chords, so the tool must handle gaps the same way the program
    // does.
    const ToolRun result = run(QStringList{writeList(items), QStringLiteral("-o"), output} + sources());
    ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
    // On success the tool names the written file on standard output.
    EXPECT_TRUE(result.out.contains(output)) << qPrintable(result.out);

    // The expected sheet is composed in-process from the same items, base and bundle, with nothing
    // selected.
    ResourceLibrary resources;
    resources.load(resPath);
    SheetComposer composer(resources);
    PrintListModel list;
    list.setEntries(entriesFromTexts(items, base), -1);
    composer.ComposeSheet(list, nullptr, false);
    const QImage written(output);
    // 800 by 1120 pixels is the composed page's size in this test.
    ASSERT_EQ(written.size(), QSize(800, 1120));
    // The written PNG must match the composed page pixel for pixel once both are in RGB32.
    EXPECT_TRUE(written.convertToFormat(QImage::Format_RGB32) == composer.page());
    // Cell 0 holds Am, and some red must appear inside its diagram area.
    EXPECT_TRUE(testing::coloursIn(written, cellLayout(0).diagram).contains(testing::Red.rgb()));
}

// Run in a bare terminal session (no XDG_RUNTIME_DIR), the tool says only
// what it has to say: Qt's own notes on the session stay out of it.
TEST_F(SheetCommand, TheTerminalShowsTheToolsOwnMessagesOnly)
{
    QProcess tool;
    // Starts from the current environment and removes only XDG_RUNTIME_DIR, so nothing else about
    // the session changes.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    tool.setProcessEnvironment(environment);
    const QString output = file(QStringLiteral("sheet.png"));
    tool.start(QStringLiteral(CHORDBASE_TOOL), QStringList{QStringLiteral("sheet"), writeList({Am}), QStringLiteral("-o"), output} + sources());
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0);
    // Both streams are merged, so a note on either one fails the check.
    const QString said = QString::fromUtf8(tool.readAllStandardError() + tool.readAllStandardOutput());
    EXPECT_FALSE(said.contains(QStringLiteral("QStandardPaths"))) << qPrintable(said);
    EXPECT_FALSE(said.contains(QStringLiteral("XDG_RUNTIME_DIR"))) << qPrintable(said);
    // The tool's own success message must still get through.
    EXPECT_TRUE(said.contains(QStringLiteral("лист записан"))) << qPrintable(said);
}

// A songbook's songs saved as ".txt" are songs by what they hold; a list
// file keeps being a list whatever its ending.
TEST_F(SheetCommand, ASongIsKnownByItsContentNotItsEnding)
{
    // The text uses ChordPro directives and bracketed chords but ends in .txt.
    const QString song = file(QStringLiteral("song.txt"));
    QFile text(song);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("{title: A song}\n[Am]words [E]more words\n");
    text.close();
    const QString output = file(QStringLiteral("sheet.pdf"));
    const ToolRun result = run(QStringList{song, QStringLiteral("-o"), output} + sources());
    EXPECT_EQ(result.exitCode, 0) << qPrintable(result.err);
    // That message is the refusal for a line that is not a list item; it must not appear, because
    // the file was read as a song.
    EXPECT_FALSE(result.err.contains(QStringLiteral("не элемент списка печати"))) << qPrintable(result.err);
    EXPECT_TRUE(QFile::exists(output));

    // A list written to list.txt still goes through as a list.
    const ToolRun list = run(QStringList{writeList({Am, E}), QStringLiteral("-o"), output} + sources());
    EXPECT_EQ(list.exitCode, 0) << qPrintable(list.err);
}

TEST_F(SheetCommand, PdfGoesThroughThePrinterPath)
{
    const QString output = file(QStringLiteral("sheet.pdf"));
    const ToolRun result = run(QStringList{writeList({Am}), QStringLiteral("-o"), output} + sources());
    ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
    QFile pdf(output);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file starts with the bytes "%PDF-".
    EXPECT_TRUE(pdf.read(5) == "%PDF-");

    // Cell 0's diagram, drawn at six dots per page pixel from the printable
    // corner of the same printer set-up: its nut in the nut's ink. The
    // default margins are not whole dots, so one more dot is left round it.
    QPrinter printer(QPrinter::HighResolution);
    // A printer set up the same way as the tool's PDF output gives the top-left of the printable
    // area in 600-dpi device pixels.
    usePdfOutput(printer, file(QStringLiteral("unused.pdf")));
    const QPoint corner = printer.pageLayout().paintRectPixels(600).topLeft();
    // 480 by 720 dots is 80 by 120 page pixels at six dots each, rendered from that corner.
    const QImage dots = testing::renderPdfRegion(output, 600, QRect(corner, QSize(480, 720)));
    ASSERT_EQ(dots.size(), QSize(480, 720));
    // The nut rectangle is shrunk by one dot on every side, so the only colour found inside it is
    // the nut ink.
    EXPECT_EQ(testing::coloursIn(dots, testing::printedNutDots(cellLayout(0).diagram).adjusted(1, 1, -1, -1)),
              QList<QRgb>{pictures::diagramNutInk().rgb()});
    // The rectangle is given in page pixels times six, with seven dots trimmed from its width, and
    // must hold no ink.
    EXPECT_TRUE(testing::allWhite(dots, QRect(0, 6 * 63, 6 * 25 - 7, 6 * 54)));
}

TEST_F(SheetCommand, ListsThatMakeNoSheetAreRefused)
{
    // 132 items plus one gap make 133, one more than a sheet holds; the refusal names that count.
    QStringList tooMany(MaxPrintItems, E);
    tooMany << GapItem;
    struct Case {
        const char *what;
        QStringList lines; // empty: no list file at all
        QString outputName;
        QStringList extra;
        QString message;
    } cases[] = {
        {"no list file", {}, "sheet.png", {}, "list.txt"},
        {"unreadable line", {Am, "Am X 0 2 2 1 0", E}, "sheet.png", {}, "list.txt:2:"},
        {"unclosed item", {"Am (X 0 2 2 1 0"}, "sheet.png", {}, "list.txt:1:"},
        {"more than a sheet", tooMany, "sheet.png", {}, "133"},
        {"unknown ending", {Am}, "sheet.jpg", {}, ".png"},
        {"missing base", {Am}, "sheet.png", {"--base", "/nonexistent/base.zarnik"}, "/nonexistent/base.zarnik"},
    };
    // A base with one more line, whose picture the bundle lacks.
    const QString extraBase = file(QStringLiteral("extra.zarnik"));
    {
        // The copy gets one extra base line appended, while the bundle was made from the small
        // base's pictures only.
        QFile source(basePath), target(extraBase);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly));
        target.write(source.readAll() + "0@7@0@3 3 3 3 3 3@1.1@111111@" + QByteArray(96, '0') + "\r\n");
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The list is removed before each case, so the "no list file" case really finds none.
        QFile::remove(file(QStringLiteral("list.txt")));
        // An empty lines field means the path is passed but no file is written there.
        const QString list = c.lines.isEmpty() ? file(QStringLiteral("list.txt")) : writeList(c.lines);
        const QString output = file(c.outputName);
        QStringList extra = c.extra;
        extra.replaceInStrings(QStringLiteral("EXTRA"), extraBase);
        // When a case brings its own options, mid(2) drops the fixture's --base pair, so that
        // case's base is the only one given.
        const ToolRun result = run(QStringList{list, QStringLiteral("-o"), output} + extra + sources().mid(extra.isEmpty() ? 0 : 2));
        // Each case must fail with a non-zero exit, an error that names the problem, and no output
        // file.
        EXPECT_NE(result.exitCode, 0);
        EXPECT_TRUE(result.err.contains(c.message)) << qPrintable(result.err);
        EXPECT_FALSE(QFile::exists(output)) << "no file is written";
        // No hidden file matching ".sheet-*" may be left in the directory either.
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral(".sheet-*")}, QDir::Hidden | QDir::Files).isEmpty());
    }
    // A line whose picture the bundle lacks is no refusal: its diagram is painted.
    const QString output = file(QStringLiteral("sheet.pdf"));
    // The tablature matches the appended line, whose picture is not in the bundle.
    const ToolRun painted = run({writeList({QStringLiteral("C7 (3 3 3 3 3 3)")}), QStringLiteral("-o"), output,
                                 QStringLiteral("--base"), extraBase, QStringLiteral("--res"), resPath});
    EXPECT_EQ(painted.exitCode, 0) << qPrintable(painted.err);
    EXPECT_TRUE(QFile::exists(output));
}

// A ChordPro song instead of a list: its chords, variant 1 each, named in
// the notes asked for; what the base lacks is named on stderr.
class SongSheetCommand : public SheetCommand {
protected:
    // Always writes song.cho, so each call replaces the song before.
    QString writeSong(const QByteArray &text)
    {
        const QString path = file(QStringLiteral("song.cho"));
        QFile song(path);
        EXPECT_TRUE(song.open(QIODevice::WriteOnly | QIODevice::Truncate));
        song.write(text);
        return path;
    }
    // The page of these items taken from the song titled songTitle, with a capo at songCapo.
    QImage expectedPage(const QStringList &items, const QString &songTitle, int songCapo = 0)
    {
        ResourceLibrary resources;
        resources.load(resPath);
        SheetComposer composer(resources);
        PrintListModel list;
        std::vector<PrintEntry> entries = entriesFromTexts(items, base);
        for (PrintEntry &entry : entries) {
            entry.songTitle = songTitle;
            entry.songCapo = songCapo;
        }
        list.setEntries(std::move(entries), -1);
        composer.ComposeSheet(list, nullptr, false);
        return composer.page();
    }
};

TEST_F(SongSheetCommand, SongChordsMakeTheSheetInOrderOfFirstAppearance)
{
    // The chords come in the order Am, Cmaj7, C, E, G, Am, D/F#. The small base has no Cmaj7 or G,
    // and the second Am is a repeat, so four items remain, in the order they first appear.
    const QString song = writeSong("{title: Test}\n{subtitle: Band}\n[Am]one [Cmaj7]two [C]three\n"
                                   "[E]four [G] [Am] [D/F#]\n");
    struct Case {
        const char *what;
        QStringList options;
        QStringList items;
    } cases[] = {
        {"sharps, США", {}, {Am, "C (X 3 2 0 1 0)", E, "D/F# (2 X 0 2 3 2)"}},
        // The song's own sharp stays; --flats decides only new accidentals.
        {"flats, Рус", {"--names", "Рус", "--flats"}, {Am, "C (X 3 2 0 1 0)", E, "D/F# (2 X 0 2 3 2)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString output = file(QStringLiteral("song.png"));
        QFile::remove(output);
        const ToolRun result = run(QStringList{song, QStringLiteral("-o"), output} + sources() + c.options);
        ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
        // The subtitle is printed in parentheses before the item count.
        EXPECT_TRUE(result.out.contains(QStringLiteral("(Band): 4 элемента"))) << qPrintable(result.out);
        // The chords the base lacks are named on stderr, but the run still succeeds.
        EXPECT_TRUE(result.err.contains(leftOutMessage({"Cmaj7", "G"}))) << qPrintable(result.err);
        const QImage written(output);
        ASSERT_EQ(written.size(), QSize(800, 1120));
        // The page matches only when it is composed with the song's title; the next line checks
        // that a page without the title differs.
        EXPECT_TRUE(written.convertToFormat(QImage::Format_RGB32) == expectedPage(c.items, QStringLiteral("Test")));
        EXPECT_FALSE(written.convertToFormat(QImage::Format_RGB32) == expectedPage(c.items, QString()));
    }

    const QString pdf = file(QStringLiteral("song.pdf"));
    const ToolRun result = run(QStringList{song, QStringLiteral("-o"), pdf} + sources());
    ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5) == "%PDF-");
}

// Chords no base lists (slashes over kinds that take no bass) are generated
// by the base's rules and drawn: a song with three of them and C11 makes a
// sheet of four diagrams, the same page the program composes.
TEST_F(SongSheetCommand, ChordsNoBaseListsAreGeneratedAndDrawn)
{
    // These tests use the base and bundle shipped with the program instead of the small test base.
    const QString shippedBase = QStringLiteral(STRUNOVA_PROGRAM_DIR "/base.zarnik");
    const QString shippedRes = QStringLiteral(STRUNOVA_PROGRAM_DIR "/res.rcc");
    const QByteArray text = "{title: Worship}\n[Dsus2/F#]one [Fmaj7/C]two [C11]three [Cadd9/E]four\n";
    const QString output = file(QStringLiteral("song.png"));
    const ToolRun result = run({writeSong(text), QStringLiteral("-o"), output, QStringLiteral("--base"), shippedBase,
                                QStringLiteral("--res"), shippedRes});
    ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
    EXPECT_TRUE(result.out.contains(QStringLiteral("4 элемента"))) << qPrintable(result.out);
    // None of the four chords may be reported as missing a fingering.
    EXPECT_FALSE(result.err.contains(QStringLiteral("нет аппликатуры"))) << qPrintable(result.err);

    TChordBase shipped;
    shipped.load(shippedBase);
    // The same sheet built in-process, with default options, gives the items to check; the C11
    // item at index 2 is not checked by text.
    const SongSheet sheet = songSheet(ChordProSong::fromText(QString::fromUtf8(text)), shipped, SongOptions{});
    ASSERT_EQ(sheet.items().size(), 4);
    EXPECT_EQ(sheet.items()[0], QStringLiteral("Dsus2/F# (2 X 0 2 3 0)"));
    EXPECT_EQ(sheet.items()[1], QStringLiteral("Fmaj7/C (X 3 3 2 1 0)"));
    EXPECT_EQ(sheet.items()[3], QStringLiteral("Cadd9/E (0 3 2 0 3 0)"));
    EXPECT_TRUE(sheet.leftOut.isEmpty());
    ResourceLibrary resources;
    resources.load(shippedRes);
    SheetComposer composer(resources);
    PrintListModel list;
    list.setEntries(sheet.entries, -1);
    composer.ComposeSheet(list, nullptr, false);
    const QImage written = QImage(output).convertToFormat(QImage::Format_RGB32);
    // The tool's page and the page composed from the sheet's entries must match pixel for pixel.
    EXPECT_TRUE(written == composer.page().convertToFormat(QImage::Format_RGB32));
    // Every cell holds a drawn diagram: dots and lines, not a white box.
    for (int k = 0; k < 4; ++k) {
        // Each cell's diagram area needs more than 200 pixels that are not white, which an empty
        // box would not have.
        const QImage cell = written.copy(cellLayout(k).diagram);
        int inked = 0;
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x)
                inked += cell.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(inked, 200) << "cell " << k;
    }
}

TEST_F(SongSheetCommand, SongsThatMakeNoSheetAreRefused)
{
    // 156 chords, every root with every kind: more than a sheet holds, all of
    // them in the shipped base.
    QByteArray everyChord;
    // (B beside Bb is B natural, whatever the naming.)
    for (const char *root : {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "Bb", "B"})
        for (const char *kind : {"", "7", "6", "m", "m7", "m6", "sus2", "sus4", "7sus2", "7sus4", "dim", "aug", "5"})
            everyChord += QByteArray("[") + root + kind + "] ";
    // 12 roots times 13 kinds give 156 chords, more than MaxPrintItems.
    const QString shippedBase = QStringLiteral(STRUNOVA_PROGRAM_DIR "/base.zarnik");
    struct Case {
        const char *what;
        QByteArray song;
        QString base;
        QString message;
    } cases[] = {
        {"more than a sheet", everyChord, shippedBase, songTooLongMessage(156, MaxPrintItems).replace(u'\r', u' ')},
        {"no chords", "{title: words}\nla la\n", basePath, SongWithoutChordsMessage},
        {"none in the base", "[Cmaj7] [G]", basePath, leftOutMessage({"Cmaj7", "G"})},
        {"only marks that are not chords", "[x2] [|] [Intro]", basePath, SongWithoutChordsMessage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString output = file(QStringLiteral("song.pdf"));
        const ToolRun result = run({writeSong(c.song), QStringLiteral("-o"), output, QStringLiteral("--base"), c.base,
                                    QStringLiteral("--res"), resPath});
        // Each of these refusals exits with code 2, names the reason, and says that no sheet was
        // written.
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains(c.message)) << qPrintable(result.err);
        EXPECT_TRUE(result.err.contains(QStringLiteral("лист не записан"))) << qPrintable(result.err);
        EXPECT_FALSE(QFile::exists(output)) << "no file is written";
    }
    // No --base or --res is given: the unknown naming is refused with code 2, and the message
    // names the value.
    const ToolRun wrongNames = run({writeSong("[Am]"), QStringLiteral("-o"), file(QStringLiteral("x.png")),
                                    QStringLiteral("--names"), QStringLiteral("Марс")});
    EXPECT_EQ(wrongNames.exitCode, 2);
    EXPECT_TRUE(wrongNames.err.contains(QStringLiteral("Марс"))) << qPrintable(wrongNames.err);
}

TEST_F(SongSheetCommand, TransposeCapoAndTheAdvisor)
{
    // The generated base holds every chord of these songs.
    const QStringList shipped{QStringLiteral("--base"), QStringLiteral(STRUNOVA_PROGRAM_DIR "/base.zarnik"),
                              QStringLiteral("--res"), QStringLiteral(STRUNOVA_PROGRAM_DIR "/res.rcc")};
    // Ab, Db, Eb and Fm, plus [x2], which is not a chord.
    const QByteArray inAFlat = "{title: In A flat}\n[Ab]one [Db]two\n[Eb]three [Fm]four [x2]\n";
    struct Case {
        const char *what;
        QByteArray song;
        QStringList options;
        QStringList items;
        QString out; // a part of standard output
        // The capo shown in the sheet's heading; it stays 0 when a case leaves it out.
        int capo = 0; // on the sheet's heading line
    } cases[] = {
        {"capo auto", inAFlat, {"--capo", "auto"},
         {"G (3 2 0 0 0 3)", "C (X 3 2 0 1 0)", "D (X X 0 2 3 2)", "Em (0 2 2 0 0 0)"},
         "Каподастр на 1-м ладу: открытых аккордов 4 из 4.", 1},
        {"capo 1", inAFlat, {"--capo", "1"},
         {"G (3 2 0 0 0 3)", "C (X 3 2 0 1 0)", "D (X X 0 2 3 2)", "Em (0 2 2 0 0 0)"}, "каподастр на 1-м ладу", 1},
        {"down a semitone", inAFlat, {"--transpose", "-1"},
         {"G (3 2 0 0 0 3)", "C (X 3 2 0 1 0)", "D (X X 0 2 3 2)", "Em (0 2 2 0 0 0)"}, "4 элемента"},
        {"up a tone, flats", "[C] [Am]", {"--transpose", "2", "--flats", "--names", "Европа"},
         {"D (X X 0 2 3 2)", "Hm (X 2 4 4 3 2)"}, "2 элемента"},
        // European naming: B is B flat, named B; the song agrees.
        {"a Czech B", "[Dm] [B] [F] [C]", {"--names", "Европа"},
         {"Dm (X X 0 2 3 1)", "B (X 1 3 3 3 1)", "F (1 3 3 2 1 1)", "C (X 3 2 0 1 0)"},
         "B читается как B♭: аккорды песни ложатся в ре минор"},
        // Under США the song decides the same, unless told otherwise.
        {"a Czech B under США", "[Dm] [B] [F] [C]", {"--b", "auto"},
         {"Dm (X X 0 2 3 1)", "Bb (X 1 3 3 3 1)", "F (1 3 3 2 1 1)", "C (X 3 2 0 1 0)"},
         "B читается как B♭: аккорды песни ложатся в ре минор"},
        {"B natural asked for", "[Dm] [B] [F] [C]", {"--b", "natural"},
         {"Dm (X X 0 2 3 1)", "B (X 2 4 4 4 2)", "F (1 3 3 2 1 1)", "C (X 3 2 0 1 0)"}, "B читается как H: так выбрано"},
        {"B flat asked for", "[B] [E] [F#m] [A]", {"--b", "flat", "--names", "Рус"},
         {"Hb (X 1 3 3 3 1)", "E (0 2 2 1 0 0)", "F#m (2 4 4 2 2 2)", "A (X 0 2 2 2 0)"},
         "B читается как B♭: так выбрано"},
        // The song's own capo: its chords are the shapes, named on the sheet.
        {"the song's capo", "{title: Дорога домой}\n{capo: 2}\n[G] [C]", {},
         {"G (3 2 0 0 0 3)", "C (X 3 2 0 1 0)"}, "каподастр на 2-м ладу", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString output = file(QStringLiteral("song.png"));
        QFile::remove(output);
        // The shipped base and bundle hold every chord these songs need.
        const ToolRun result = run(QStringList{writeSong(c.song), QStringLiteral("-o"), output} + shipped + c.options);
        ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
        EXPECT_TRUE(result.out.contains(c.out)) << qPrintable(result.out);
        {
            TChordBase full;
            full.load(shipped[1]);
            ResourceLibrary resources;
            resources.load(shipped[3]);
            SheetComposer composer(resources);
            PrintListModel list;
            std::vector<PrintEntry> entries = entriesFromTexts(c.items, full);
            for (PrintEntry &entry : entries) {
                // The title comes from the song's title directive; a song without one is expected
                // to carry the file name, song.cho, as its title.
                entry.songTitle = c.song.startsWith("{title: Дорога") ? QStringLiteral("Дорога домой")
                                  : c.song == inAFlat                     ? QStringLiteral("In A flat")
                                                                          : QStringLiteral("song.cho");
                entry.songCapo = c.capo;
            }
            list.setEntries(std::move(entries), -1);
            composer.ComposeSheet(list, nullptr, false);
            // The written page must be the same page the program composes from the expected items.
            EXPECT_TRUE(QImage(output).convertToFormat(QImage::Format_RGB32) == composer.page());
        }
    }

    // Numbers out of range and the options on a plain list are refused before anything is read.
    for (const QStringList &options : {QStringList{"--transpose", "12"}, QStringList{"--transpose", "x"},
                                       QStringList{"--capo", "0"}, QStringList{"--capo", "12"}, QStringList{"--capo"},
                                       QStringList{"--b", "h"}, QStringList{"--b"}}) {
        SCOPED_TRACE(qPrintable(options.join(' ')));
        const ToolRun result = run(QStringList{writeSong(inAFlat), QStringLiteral("-o"), file("x.png")} + options);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains(options.first())) << qPrintable(result.err);
    }
    // --capo only applies to songs; a plain list with it is refused with code 2.
    const ToolRun onAList = run({writeList({Am}), QStringLiteral("-o"), file("x.png"), QStringLiteral("--capo"),
                                 QStringLiteral("2")});
    EXPECT_EQ(onAList.exitCode, 2);
    EXPECT_TRUE(onAList.err.contains(QStringLiteral("только для песни"))) << qPrintable(onAList.err);
}

TEST_F(SongSheetCommand, NonChordsAndUnclosedSectionsAreToldApartFromMissingChords)
{
    const ToolRun result = run(QStringList{writeSong("[Am] [x2] [|] [N.C.]\n{start_of_tab}\n[E] [Cmaj7]\n"),
                                           QStringLiteral("-o"), file(QStringLiteral("song.png"))} + sources());
    ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
    EXPECT_TRUE(result.err.contains(notChordsMessage({"x2", "|", "N.C."}))) << qPrintable(result.err);
    EXPECT_TRUE(result.err.contains(unclosedMessage({{"start_of_tab", 2}}))) << qPrintable(result.err);
    EXPECT_TRUE(result.err.contains(leftOutMessage({"Cmaj7"}))) << qPrintable(result.err);
    // Only Am and E count, since the base has no Cmaj7, so E still reaches the sheet although it
    // sits inside the unclosed section.
    EXPECT_TRUE(result.out.contains(QStringLiteral("2 элемента"))) << qPrintable(result.out);
}

} // namespace
} // namespace strunova
