// The chordbase tool as a user runs it: generate, check, find, tab, rank and name.
#include "generated_base.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Collects one run of the tool. `rawOut` keeps the exact stdout bytes so byte-for-byte checks such
// as the generate comparison are not affected by UTF-8 decoding, while `out` and `err` are the
// decoded text the assertions search.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
    QByteArray rawOut;
};

// Runs the tool at the path compiled in as CHORDBASE_TOOL with the given arguments and waits up to
// two minutes for it to finish. Stdout and stderr are read only after it ends, so the result is
// the whole output of the run.
ToolRun chordbase(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(CHORDBASE_TOOL), arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    ToolRun run;
    // A crash or kill is reported as -1. That value matches none of the codes the tests expect (0
    // success, 1 nothing found or a broken base, 2 bad arguments), so a crashed tool fails every
    // exit-code check instead of passing one by accident.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.rawOut = process.readAllStandardOutput();
    run.out = QString::fromUtf8(run.rawOut);
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Shares a single generated base across the whole suite, so the slow generate step runs once.
// Every test reads `basePath` and may write its own extra files into `dir`.
class ChordbaseTool : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The directory lives on the heap because it is static suite state. Deleting it in
        // TearDownTestSuite lets QTemporaryDir remove the directory and every file the tests wrote
        // into it.
        dir = new QTemporaryDir;
        basePath = dir->filePath(QStringLiteral("base.zarnik"));
        const ToolRun run = chordbase({QStringLiteral("generate"), QStringLiteral("--output"), basePath});
        // Every later test reads this file. A failed generate ends setup here and reports the
        // tool's stderr.
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    static void TearDownTestSuite() { delete dir; }

    static QTemporaryDir *dir;
    static QString basePath;
};

QTemporaryDir *ChordbaseTool::dir = nullptr;
QString ChordbaseTool::basePath;

} // namespace

TEST_F(ChordbaseTool, GenerateWritesTheSameBytesToAFileAndToStdoutEveryRun)
{
    // The file written by --output must equal the bytes the test library produces itself, and a
    // second run with no --output must print those same bytes to stdout.
    QFile file(basePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_EQ(written, generatedBytes());
    const ToolRun run = chordbase({QStringLiteral("generate")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.rawOut, written);
    // Only base.zarnik may be in the directory at this point. This holds only while this test runs
    // before the tests that write broken.zarnik and the tuning tables into the same directory.
    EXPECT_TRUE(QDir(dir->path()).entryList(QDir::Files) == QStringList{QStringLiteral("base.zarnik")})
        << "a temporary file was left behind";
}

TEST_F(ChordbaseTool, CheckPassesTheGeneratedBaseAndNamesBrokenLines)
{
    // A clean base exits with 0 and prints the tool's no-errors message on stdout.
    const ToolRun good = chordbase({QStringLiteral("check"), basePath});
    EXPECT_EQ(good.exitCode, 0) << good.out.toStdString();
    EXPECT_TRUE(good.out.contains(QStringLiteral("ошибок нет")));

    QFile file(basePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The base uses CRLF endings, so splitting on '\n' leaves a '\r' at the end of each line. The
    // edited lines keep one so that only the intended fault changes.
    QList<QByteArray> lines = file.readAll().split('\n');
    lines[1] = "0@m@0@bad\r";                             // line 2: too few fields
    // Only the first field, up to the first '@', is replaced with "1". The line then names another
    // root, and its notes no longer belong to that chord.
    lines[4].replace(0, lines[4].indexOf('@'), "1");       // line 5: another root, so foreign notes
    lines.insert(7, lines[6]);                             // line 8: a duplicate of line 7
    const QString broken = dir->filePath(QStringLiteral("broken.zarnik"));
    QFile out(broken);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(lines.join('\n'));
    out.close();

    const ToolRun bad = chordbase({QStringLiteral("check"), broken});
    EXPECT_EQ(bad.exitCode, 1);
    // Each fault is reported as "file:line: ", using 1-based line numbers in the edited file.
    for (const char *expected : {"broken.zarnik:2: ", "broken.zarnik:5: ", "broken.zarnik:8: "})
        EXPECT_TRUE(bad.out.contains(QString::fromUtf8(expected))) << expected << "\n" << bad.out.toStdString();
    // Lines of other chords stay clean; the broken chords' own lines may
    // also be told that their variant counts no longer add up.
    EXPECT_FALSE(bad.out.contains(QStringLiteral("broken.zarnik:100: ")));
}

TEST_F(ChordbaseTool, FindAndTabShowAMinorAsTheWindowWould)
{
    // The arguments are root, kind and bass, with no variant, so the first variant is shown. Here
    // that is the open A minor X 0 2 2 1 0, with eight variants and the fingers listed per string.
    const ToolRun find = chordbase({QStringLiteral("find"), basePath, QStringLiteral("A"), QStringLiteral("m"), QStringLiteral("A")});
    EXPECT_EQ(find.exitCode, 0) << find.err.toStdString();
    EXPECT_TRUE(find.out.contains(QStringLiteral("Аккорд:      Am\n"))) << find.out.toStdString();
    EXPECT_TRUE(find.out.contains(QStringLiteral("Табулатура:  X 0 2 2 1 0\n")));
    EXPECT_TRUE(find.out.contains(QStringLiteral("Варианты:    1 2 3 4 5 6 7 8\n")));
    EXPECT_TRUE(find.out.contains(QStringLiteral("Пальцы:      0 0 2 3 1 0\n")));

    // Looking a shape up by its tab must print exactly the block that find printed for the same
    // chord.
    const ToolRun tab = chordbase({QStringLiteral("tab"), basePath, QStringLiteral("X 0 2 2 1 0")});
    EXPECT_EQ(tab.exitCode, 0);
    EXPECT_EQ(tab.out, find.out);

    // The root and bass are given as numbers in place of letters, and the trailing "2" picks the
    // second of the eight variants.
    const ToolRun second = chordbase({QStringLiteral("find"), basePath, QStringLiteral("9"), QStringLiteral("m"), QStringLiteral("9"), QStringLiteral("2")});
    EXPECT_TRUE(second.out.contains(QStringLiteral("Вариант:     2 из 8")));
    EXPECT_TRUE(second.out.contains(QStringLiteral("Варианты:    1 2 3 4 5 6 7 8\n")));

    // The small F books teach before the barre is found by its tablature.
    const ToolRun smallF = chordbase({QStringLiteral("tab"), basePath, QStringLiteral("X X 3 2 1 1")});
    // Tab X X 3 2 1 1 must resolve to F variant 2, so a small shape listed before the barre is
    // found by its tab as that later variant.
    EXPECT_EQ(smallF.exitCode, 0) << smallF.err.toStdString();
    EXPECT_TRUE(smallF.out.contains(QStringLiteral("Аккорд:      F\n"))) << smallF.out.toStdString();
    EXPECT_TRUE(smallF.out.contains(QStringLiteral("Вариант:     2 из 8"))) << smallF.out.toStdString();
}

TEST_F(ChordbaseTool, NothingFoundAndBadArgumentsAreSaidPlainly)
{
    // Finding nothing is not a usage error. It exits with 1 and prints its message on stdout, not
    // stderr.
    const ToolRun noTab = chordbase({QStringLiteral("tab"), basePath, QStringLiteral("X X X X X X")});
    EXPECT_EQ(noTab.exitCode, 1);
    EXPECT_TRUE(noTab.out.contains(QStringLiteral("Такого таба нет!")));

    // A Latin "M" is accepted as the major kind, and bass E turns C into C/E.
    const ToolRun latinM = chordbase({QStringLiteral("find"), basePath, QStringLiteral("C"), QStringLiteral("M"), QStringLiteral("E")});
    EXPECT_TRUE(latinM.out.contains(QStringLiteral("Аккорд:      C/E\n")));
    const ToolRun noKind = chordbase({QStringLiteral("find"), basePath, QStringLiteral("C"), QStringLiteral("13sus4"), QStringLiteral("C")});
    EXPECT_EQ(noKind.exitCode, 1);
    EXPECT_TRUE(noKind.out.contains(QStringLiteral("Такого аккорда нет!")));

    struct Case {
        QStringList arguments;
        const char *errorPart;
    } cases[] = {
        {{QStringLiteral("find"), basePath, QStringLiteral("H"), QStringLiteral("m"), QStringLiteral("A")}, "'H' не нота"},
        {{QStringLiteral("find"), basePath, QStringLiteral("A"), QStringLiteral("m"), QStringLiteral("A"), QStringLiteral("9")}, "1..8"},
        {{QStringLiteral("check"), QStringLiteral("/nonexistent/base.zarnik")}, "/nonexistent/base.zarnik"},
        {{QStringLiteral("find"), QStringLiteral("/nonexistent/base.zarnik"), QStringLiteral("A"), QStringLiteral("m"), QStringLiteral("A")}, "/nonexistent/base.zarnik"},
        {{QStringLiteral("strum")}, "неизвестная команда"},
        {{QStringLiteral("generate"), QStringLiteral("extra")}, "Использование: chordbase generate"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ToolRun run = chordbase(c.arguments);
        // Each bad argument exits with 2 and writes its reason on stderr, separate from the
        // not-found code 1 above.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.errorPart))) << run.err.toStdString();
    }
}

TEST_F(ChordbaseTool, NameReadsAShapeAndSaysWhereTheBaseListsIt)
{
    // `name` prints a heading with the shape's notes, listed low string first. After it comes one
    // line per reading, in the same order chordReadings gives for this shape: Am/G, then Am7/G,
    // then C6/G.
    const ToolRun named = chordbase({QStringLiteral("name"), QStringLiteral("3 0 2 2 1 0"), QStringLiteral("--base"), basePath});
    EXPECT_EQ(named.exitCode, 0) << named.err.toStdString();
    const QStringList lines = named.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << named.out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("3 0 2 2 1 0: ноты G A E A C E"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Am/G "))) << lines[1].toStdString();
    // A reading the base holds ends with its variant number out of the eight.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("в базе: вариант 1 из 8"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Am7/G ")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("C6/G ")));

    // Without --base the tool reads the program's own base, generated the same.
    const ToolRun own = chordbase({QStringLiteral("name"), QStringLiteral("3 0 2 2 1 0")});
    // With no --base the output must match the run against the freshly generated file, so the
    // built-in base and generate agree.
    EXPECT_EQ(own.out, named.out) << own.err.toStdString();

    // A kind the window selects without a bass is said so; so is a shape
    // no chord of ours voices.
    const ToolRun sus = chordbase({QStringLiteral("name"), QStringLiteral("x 0 2 2 3 0"), QStringLiteral("--base"), basePath});
    // A lowercase x is accepted as a muted string. A reading over a bass that this kind's window
    // does not offer gets its reason in place of a variant number.
    EXPECT_TRUE(sus.out.contains(QStringLiteral("Asus4       в базе: вариант 1 из "))) << sus.out.toStdString();
    EXPECT_TRUE(sus.out.contains(QStringLiteral("Dsus2/A     окно не выбирает бас у вида sus2")));
    const ToolRun none = chordbase({QStringLiteral("name"), QStringLiteral("0 1 2 X X X"), QStringLiteral("--base"), basePath});
    EXPECT_EQ(none.exitCode, 1);
    // The message for a shape that nothing voices includes the number of chord kinds it tried,
    // taken from chordKinds() here so the test follows that list.
    EXPECT_TRUE(none.out.contains(QStringLiteral("ни один из %1 видов").arg(strunova::chordKinds().size())));

    struct Case {
        QStringList arguments;
        const char *errorPart;
    } cases[] = {
        {{QStringLiteral("name"), QStringLiteral("3 0 2")}, "не шесть ладов"},
        {{QStringLiteral("name"), QStringLiteral("3 0 2 2 1 16")}, "не шесть ладов"},
        {{QStringLiteral("name")}, "нужна одна табулатура"},
        {{QStringLiteral("name"), QStringLiteral("3 0 2 2 1 0"), QStringLiteral("--base")}, "после --base"},
        {{QStringLiteral("name"), QStringLiteral("3 0 2 2 1 0"), QStringLiteral("--base"), QStringLiteral("/nonexistent/base.zarnik")},
         "/nonexistent/base.zarnik"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ToolRun run = chordbase(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.errorPart))) << run.err.toStdString();
    }
}

TEST_F(ChordbaseTool, RankListsTheVariantsInBaseOrderWithTheirBookKind)
{
    // `rank` needs no base path. It lists the chord's voicings in base order, after a heading
    // line.
    const ToolRun ranked = chordbase({QStringLiteral("rank"), QStringLiteral("A"), QStringLiteral("sus4"), QStringLiteral("A")});
    EXPECT_EQ(ranked.exitCode, 0) << ranked.err.toStdString();
    const QStringList lines = ranked.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Asus4: вариантов ")));
    // Variant 1 is the book shape even though a thinner shape is easier.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1 "))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("X 0 2 2 3 0"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("книга-1")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("2 ")));
    const auto easier = std::find_if(lines.begin(), lines.end(),
                                     [](const QString &line) { return line.contains(QStringLiteral("X X X 2 3 0")); });
    ASSERT_NE(easier, lines.end());
    // Voicings that are not in the base start with a space where a listed one has its variant
    // number.
    EXPECT_TRUE(easier->startsWith(u' ')) << "an unlisted voicing carries no variant number";
}

// "chord" takes a symbol as songs write it: the same list as "rank" for the
// base's chord, whatever spelling names it, and a chord the base lacks
// generated by its rules; a non-chord is named, with exit code 2.
TEST_F(ChordbaseTool, ChordListsAnySymbolTheBaseHolds)
{
    struct Case {
        QStringList arguments;
        const char *firstLine; // UTF-8: the heading, or the message on stderr
        int exitCode;
    } cases[] = {
        {{"C11"}, "C11: вариантов ", 0},
        {{"Hm"}, "Bm: вариантов ", 0},
        {{"F#m7-5"}, "F#m7b5: вариантов ", 0},
        {{"Dadd4"}, "Dadd11: вариантов ", 0},
        {{"G", "/", "B"}, "G/B: вариантов ", 0},
        // No base lists a slash over sus2: it is generated by the base's rules.
        {{"Dsus2/F#"}, "Dsus2/F#: вариантов 8 из ", 0},
        {{"Intro"}, "Это не аккорд: Intro", 2},
        {{"C13b9"}, "Это не аккорд: C13b9", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        // Each case is the word "chord" followed by a song-style symbol. Alternate spellings
        // resolve to the base's name, for example Hm becomes Bm and F#m7-5 becomes F#m7b5.
        const ToolRun run = chordbase(QStringList{QStringLiteral("chord")} + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        // A failed symbol writes its message to stderr and leaves stdout to the successful cases.
        const QString text = c.exitCode == 0 ? run.out : run.err;
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.firstLine))) << text.left(200).toStdString();
    }
    // The list is rank's list for the same chord.
    const ToolRun byName = chordbase({QStringLiteral("chord"), QStringLiteral("Am7")});
    const ToolRun byParts = chordbase({QStringLiteral("rank"), QStringLiteral("A"), QStringLiteral("m7"), QStringLiteral("A")});
    // `chord Am7` and `rank A m7 A` must print identical text, and that text must not be empty.
    EXPECT_EQ(byName.out, byParts.out);
    EXPECT_FALSE(byName.out.isEmpty());
}

TEST_F(ChordbaseTool, TuningOptionPrintsEachInstrumentsStringsInBookOrder)
{
    // --tuning can come before or after the other arguments. It takes an instrument name in Latin
    // or Cyrillic, or a list of notes from the lowest string up. The printed tab has one fret per
    // string of that instrument.
    const struct {
        QStringList arguments;
        const char *expected; // a part of stdout
    } cases[]{
        {{"find", "C", "M", "C", "--tuning", "ukulele"}, "Табулатура:  0 0 0 3\n"},
        {{"find", "--tuning", "Укулеле", "A", "m", "A"}, "Табулатура:  2 0 0 0\nВарианты:    1 2 3 4 5 6 7 8\nПальцы:      2 0 0 0\n"},
        {{"find", "G", "M", "G", "--tuning", "seven-string"}, "Табулатура:  0 0 0 0 0 0 0\n"},
        {{"find", "D", "M", "D", "--tuning", "D2 A2 D3 G3 B3 E4"}, "Строй:       Гитара, Drop D (D2 A2 D3 G3 B3 E4)\nАккорд:      D\nТабулатура:  0 0 0 2 3 2\n"},
        {{"find", "A", "m", "A", "2", "--tuning", "ukulele"}, "Вариант:     2 из 8\n"},
        {{"tab", "X X 1 2 0 1 2", "--tuning", "seven-string"}, "Аккорд:      C\n"},
        {{"name", "0 2 3 2", "--tuning", "ukulele"}, "G           вариант 1 из 8\n"},
        {{"rank", "C", "M", "C", "--tuning", "ukulele"}, "C: вариантов 8 из "},
        {{"chord", "Em", "--tuning", "seven-string"}, "1     "},
        {{"chord", "Em", "--tuning", "seven-string"}, "2 0 0 2 0 0 2"},
        // A tuning of one's own.
        {{"rank", "C", "M", "C", "--tuning", "C3 G3 D4 A4"}, "Строй:       C3 G3 D4 A4\n"},
        // Standard tuning named by its notes is the shipped base, as without the option.
        {{"find", "A", "m", "A", "--tuning", "E2 A2 D3 G3 B3 E4"}, "Аккорд:      Am\nТабулатура:  X 0 2 2 1 0\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ToolRun run = chordbase(c.arguments);
        // Every supported tuning works with find, tab, name, rank and chord and exits with 0.
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.expected))) << run.out.toStdString();
    }
    // A tab that is no variant of any chord is not found, as in the base.
    const ToolRun none = chordbase({"tab", "1 2 3 4", "--tuning", "ukulele"});
    // An unknown tab on another instrument gives the same not-found code 1 and message as it does
    // on the base.
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.out.contains(QStringLiteral("Такого аккорда нет!")));
}

TEST_F(ChordbaseTool, ATuningNotUnderstoodEndsWithExitCodeTwoAndSaysWhy)
{
    const struct {
        QStringList arguments;
        const char *reason;
    } cases[]{
        {{"rank", "C", "M", "C", "--tuning", "H2 A2 D3 G3 B3 E4"}, "«H2»"},
        {{"chord", "Am", "--tuning", "G4 C4 E4"}, "струн 3"},
        {{"find", "A", "m", "A", "--tuning", "B0 E1 A1 D2 G2 B2 E3 A3"}, "струн 8"},
        {{"tab", "0 0 0 3", "--tuning", "banjo"}, "нет такого инструмента"},
        {{"name", "0 0 0 3", "--tuning", "G4 C4 X4 A4"}, "«X4»"},
        {{"sheet", "list.txt", "-o", "sheet.png", "--tuning", "E2 A2 Q3 G3"}, "«Q3»"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ToolRun run = chordbase(c.arguments);
        // A tuning that cannot be understood stops every command, including sheet, before any
        // output: exit code 2, a reason on stderr, and an empty stdout.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QStringLiteral("Строй не понят: "))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.reason))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // A tab whose fret count does not match the instrument, five frets for a four-string ukulele,
    // is a usage error with exit 2.
    const ToolRun wrongFrets = chordbase({"tab", "0 0 0 3 0", "--tuning", "ukulele"});
    EXPECT_EQ(wrongFrets.exitCode, 2);
}

// An instrument's whole table: the base's line format with one tab token,
// one finger digit and one 16-character mask row a string, read back clean
// on its own instrument and refused on another.
TEST_F(ChordbaseTool, GenerateWithATuningWritesTheInstrumentsTableThatCheckReadsBack)
{
    // Each case names an instrument, its string count, a second instrument whose check must refuse
    // the file, and the first line's tab as stored.
    struct Case {
        const char *tuning;
        int strings;
        const char *other; // an instrument whose lines these are not
        const char *cMajor; // the first line's shape, string 1 first
    };
    const Case cases[]{
        {"ukulele", 4, "seven-string", "3 0 0 0"},
        {"seven-string", 7, "ukulele", "2 1 0 2 1 X X"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tuning);
        // Each table is written into the suite's shared temporary directory, so TearDownTestSuite
        // removes it.
        const QString path = dir->filePath(QString::fromLatin1(c.tuning) + QStringLiteral(".txt"));
        const ToolRun made = chordbase({QStringLiteral("generate"), QStringLiteral("--tuning"), QString::fromLatin1(c.tuning),
                                        QStringLiteral("--output"), path});
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The table must end with CRLF. Chopping those two bytes keeps split from adding an empty
        // last element.
        ASSERT_TRUE(bytes.endsWith("\r\n"));
        QList<QByteArray> lines = bytes.chopped(2).split('\n');
        // The tab is the fourth field, stored string 1 first. That is the reverse of the tab that
        // find prints, so ukulele C is "3 0 0 0" here but "0 0 0 3" in find's output.
        EXPECT_EQ(lines.front().split('@').value(3), QByteArray(c.cMajor));
        for (const QByteArray &line : lines) {
            // Trimming removes the '\r' left by splitting on '\n'. Without it the last field of
            // each line would be one character too long.
            const QList<QByteArray> fields = line.trimmed().split('@');
            // Each line has seven '@' fields. The tab has one token per string, field 5 has one
            // finger digit per string, and field 6 has 16 mask characters per string.
            ASSERT_EQ(fields.size(), 7) << line.toStdString();
            ASSERT_EQ(fields[3].split(' ').size(), c.strings) << line.toStdString();
            ASSERT_EQ(fields[5].size(), c.strings) << line.toStdString();
            ASSERT_EQ(fields[6].size(), 16 * c.strings) << line.toStdString();
        }

        const ToolRun clean = chordbase({QStringLiteral("check"), QStringLiteral("--tuning"), QString::fromLatin1(c.tuning), path});
        EXPECT_EQ(clean.exitCode, 0) << clean.out.toStdString();
        EXPECT_TRUE(clean.out.contains(QStringLiteral("ошибок нет"))) << clean.out.toStdString();

        // Read as another instrument's table, every line is refused.
        const ToolRun wrong = chordbase({QStringLiteral("check"), QStringLiteral("--tuning"), QString::fromLatin1(c.other), path});
        EXPECT_EQ(wrong.exitCode, 1);
        // Checked with the other instrument's tuning, the file is refused from its first line on,
        // with exit code 1.
        EXPECT_TRUE(wrong.out.contains(path + QStringLiteral(":1: "))) << wrong.out.left(400).toStdString();

        // A fret changed in the tab but not in the mask is named by its line.
        QList<QByteArray> fields = lines[2].split('@');
        QList<QByteArray> tab = fields[3].split(' ');
        // Toggling the last tab token between X and 0 changes one fret but leaves the mask row as
        // it was.
        tab.last() = tab.last() == "X" ? "0" : "X";
        fields[3] = tab.join(' ');
        lines[2] = fields.join('@');
        const QString broken = dir->filePath(QString::fromLatin1(c.tuning) + QStringLiteral("-broken.txt"));
        QFile out(broken);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(lines.join('\n') + "\r\n");
        out.close();
        const ToolRun bad = chordbase({QStringLiteral("check"), QStringLiteral("--tuning"), QString::fromLatin1(c.tuning), broken});
        EXPECT_EQ(bad.exitCode, 1);
        EXPECT_TRUE(bad.out.contains(broken + QStringLiteral(":3: маска ладов не совпадает"))) << bad.out.toStdString();
    }
}
