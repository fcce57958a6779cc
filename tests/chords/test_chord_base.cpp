/*
 * Checks how chord base lines are split, parsed, loaded and queried. A line is '@'-separated:
 * root, kind, bass, tablature, "count.number", finger digits and a 96-cell mask. A TChordBase
 * fills from setLines, setBytes or load and counts every line. It keeps parsed records as entries
 * with their 0-based lineIndex, and lists the rest as problems with 1-based line numbers. The
 * tests also cover the lookups by chord and tablature, and the chordIdOf and strictToInt helpers
 * the parser relies on.
 */
#include "chords/chord_base.h"
#include "chords/codepage.h"
#include "chords/error.h"
#include "chords/text_split.h"

#include <gtest/gtest.h>

using namespace strunova;

namespace {

// The A minor example line: string 1 open, string 2 at fret 1, strings 3
// and 4 at fret 2, string 5 open, string 6 silent.
QString amMask()
{
    // Six strings of 16 fret cells, string 1 first, which makes 96. A cell sits at
    // 16*(string-1)+fret+1, counting from 1: string 2 at fret 1 gives 18, string 4 at fret 2 gives
    // 51, string 5 open gives 65.
    QString mask(96, u'0');
    for (int position : {1, 18, 35, 51, 65})
        mask[position - 1] = u'1';
    return mask;
}

QString amLine()
{
    // Root 9 and bass 9 are note indexes, "3.1" is variant 1 of 3, and the tablature is written
    // string 1 first.
    return QStringLiteral("9@m@9@0 1 2 2 0 X@3.1@013200@") + amMask();
}

} // namespace

// A missing separator leaves the whole text before it and nothing after. A separator may be longer
// than one character, and only its first occurrence splits.
TEST(TextSplit, BeforeAndAfterFirstSeparator)
{
    struct Case {
        const char *separator, *text, *before, *after;
    } cases[] = {
        {"@", "a@b@c", "a", "b@c"}, {"@", "abc", "abc", ""}, {"@", "@x", "", "x"},
        {"@", "x@", "x", ""},       {" (", "Am (X 0 2)", "Am", "X 0 2)"}, {"@", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextBefore(QString::fromUtf8(c.separator), QString::fromUtf8(c.text)), QString::fromUtf8(c.before));
        EXPECT_EQ(TextAfter(QString::fromUtf8(c.separator), QString::fromUtf8(c.text)), QString::fromUtf8(c.after));
    }
}

TEST(ParseChordLine, ExampleLineGivesItsFields)
{
    const TChordRecord record = ParseChordLine(amLine());
    EXPECT_EQ(record.root, "9");
    EXPECT_EQ(record.kind, "m");
    EXPECT_EQ(record.bass, "9");
    EXPECT_EQ(record.tab, "0 1 2 2 0 X");
    EXPECT_EQ(record.variantCount, 3);
    EXPECT_EQ(record.variantNumber, 1);
    EXPECT_EQ(record.fingers, "013200");
    EXPECT_TRUE(record.sounds(1, 0));
    EXPECT_TRUE(record.sounds(2, 1));
    EXPECT_TRUE(record.sounds(3, 2));
    EXPECT_TRUE(record.sounds(4, 2));
    EXPECT_TRUE(record.sounds(5, 0));
    for (int fret = 0; fret < FretCount; ++fret)
        EXPECT_FALSE(record.sounds(6, fret));
    // The expected name joins root, kind, bass, variant count and variant number, each after a
    // "D".
    EXPECT_EQ(diagramName(record), "D9DmD9D3D1");
}

// Field five splits at its first dot, and each side must be an integer. The error quotes the side
// that failed, untrimmed: "3" has no dot, so the empty right side fails, and " 3" keeps its space.
// 260 is kept as 260 mod 256 = 4.
TEST(ParseChordLine, FieldFiveConversions)
{
    struct Case {
        const char *field;
        int count, number;   // expected values when the line parses
        const char *error;   // expected error text otherwise
    } cases[] = {
        {"12.3", 12, 3, nullptr},
        {"3.1", 3, 1, nullptr},
        {"260.1", 4, 1, nullptr}, // kept as the low 8 bits
        {"3", 0, 0, "'' is not a valid integer value"},
        {"3.1.2", 0, 0, "'1.2' is not a valid integer value"},
        {"x.1", 0, 0, "'x' is not a valid integer value"},
        {" 3.1", 0, 0, "' 3' is not a valid integer value"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // Only field five varies; the rest is the valid A minor line.
        const QString line = QStringLiteral("9@m@9@0 1 2 2 0 X@%1@013200@").arg(QString::fromUtf8(c.field)) + amMask();
        if (c.error) {
            try {
                ParseChordLine(line);
                ADD_FAILURE() << "no error";
            } catch (const Error &error) {
                EXPECT_EQ(error.message(), QString::fromUtf8(c.error));
            }
        } else {
            const TChordRecord record = ParseChordLine(line);
            EXPECT_EQ(record.variantCount, c.count);
            EXPECT_EQ(record.variantNumber, c.number);
        }
    }
}

// "9@m@9" has no field five, so converting the empty text throws. Text after the mask's separator
// stays in the mask: 96 cells plus "@ " gives 98.
TEST(ParseChordLine, MissingSeparatorsLeaveLaterFieldsEmptyAndExtraTextJoinsTheMask)
{
    EXPECT_THROW(ParseChordLine(QStringLiteral("9@m@9")), Error); // field 5 is empty
    const TChordRecord record = ParseChordLine(amLine() + QStringLiteral("@ "));
    EXPECT_EQ(record.fretMask.size(), 98);
    EXPECT_TRUE(record.fretMask.endsWith(QStringLiteral("@ ")));
}

// "\r\n", a lone "\r" and a lone "\n" each end one line, and a final line end adds no empty line.
// So "a\n\r" is "a" and then an empty line ended by the "\r".
TEST(ChordBase, SplitsLinesAtEveryKindOfLineEnd)
{
    EXPECT_EQ(splitBaseLines(QStringLiteral("a\r\nb\rc\nd")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(splitBaseLines(QStringLiteral("a\r\nb\r\n")), (QStringList{"a", "b"}));
    EXPECT_EQ(splitBaseLines(QStringLiteral("a\r\n\r\nb")), (QStringList{"a", "", "b"}));
    EXPECT_EQ(splitBaseLines(QStringLiteral("a\n\r")), (QStringList{"a", ""}));
    EXPECT_TRUE(splitBaseLines(QString()).isEmpty());
}

// In Windows-1251 the Cyrillic capital M is byte 0xCC, at index 2 after "0@". Decoding must give
// the Cyrillic kind back, not the Latin "M".
TEST(ChordBase, DecodesWindows1251AndKeepsTheCyrillicMajorKind)
{
    TChordBase base;
    QByteArray bytes = encodeWindows1251(QStringLiteral("0@\u041C@0@0 1 0 2 3 X@1.1@010230@") + QString(96, u'0'));
    ASSERT_EQ(bytes.at(2), '\xCC');
    base.setBytes(bytes + "\r\n");
    ASSERT_EQ(base.lineCount(), 1);
    EXPECT_EQ(base.entries().at(0).record.kind, MajorKind);
    EXPECT_NE(base.entries().at(0).record.kind, QStringLiteral("M"));
}

// Indexes 0..11 hold one good line, ten faulty ones in turn and a second good line at 7. Only
// indexes 0 and 7 become entries, yet lineCount still counts all twelve. The fingering reads the
// field back with the sixth string first.
TEST(ChordBase, MalformedLinesAreReportedAndLeftOutOfLookups)
{
    const QString good = amLine();
    QString shortMask = amLine();
    shortMask.chop(1);
    QString badFinger = amLine();
    badFinger.replace(QStringLiteral("013200"), QStringLiteral("015200"));
    const QStringList lines{
        good,
        QString(),                                      // blank line in the middle
        QStringLiteral("9@m@9@0 1 2 2 0 X@3@013200@") + amMask(), // no "."
        shortMask,
        badFinger,
        QStringLiteral("9@m@9@0 1 2 2 0 X@3.1@013200"), // six fields
        QStringLiteral("12@m@9@0 1 2 2 0 X@3.1@013200@") + amMask(),
        good,
        // Tablatures that are no fingering of the guitar: a lower-case x, a
        // fret past the neck, five strings, two blanks.
        QStringLiteral("9@m@9@0 1 2 2 0 x@3.1@013200@") + amMask(),
        QStringLiteral("9@m@9@0 1 2 2 0 16@3.1@013200@") + amMask(),
        QStringLiteral("9@m@9@0 1 2 2 0@3.1@013200@") + amMask(),
        QStringLiteral("9@m@9@0 1 2  2 0 X@3.1@013200@") + amMask(),
    };
    TChordBase base;
    base.setLines(lines);
    EXPECT_EQ(base.lineCount(), 12);
    ASSERT_EQ(base.entries().size(), 2u);
    EXPECT_EQ(base.entries()[0].lineIndex, 0);
    EXPECT_EQ(base.entries()[1].lineIndex, 7);
    EXPECT_EQ(base.entries()[0].record.fingering.tablature(), QStringLiteral("X 0 2 2 1 0"));
    std::vector<int> numbers;
    for (const BaseProblem &problem : base.problems())
        numbers.push_back(problem.lineNumber);
    EXPECT_EQ(numbers, (std::vector<int>{2, 3, 4, 5, 6, 7, 9, 10, 11, 12}));
    EXPECT_EQ(base.problems().back().reason,
              QStringLiteral("табулатура '0 1 2  2 0 X' не 6 ладов 0..15 или X через пробел"));

    const QString report = base.problemsReport(QStringLiteral("base.zarnik"), 3);
    EXPECT_TRUE(report.contains(QStringLiteral("base.zarnik")));
    EXPECT_TRUE(report.contains(QStringLiteral("Строка 2:")));
    EXPECT_TRUE(report.contains(QStringLiteral("Строка 4:")));
    EXPECT_FALSE(report.contains(QStringLiteral("Строка 5:")));
    EXPECT_TRUE(report.contains(QStringLiteral("'' is not a valid integer value")));
}

// Any filler other than "1" must give exactly the cells of the all-"0" mask and report no problem.
TEST(ChordBase, AnyMaskCharacterOtherThanOneIsASilentCell)
{
    // Bases written by other tools fill the mask with "-" or blanks; only
    // "1" sounds, whatever fills the rest.
    for (const QChar filler : {u'-', u' ', u'x', u'2', u'\u0416'}) {
        SCOPED_TRACE(QString(filler).toStdString());
        QString mask = amMask();
        mask.replace(u'0', filler);
        TChordBase base;
        base.setLines({QStringLiteral("9@m@9@0 1 2 2 0 X@3.1@013200@") + mask});
        EXPECT_TRUE(base.problems().empty()) << base.problemsReport(QStringLiteral("base.zarnik"), 1).toStdString();
        ASSERT_EQ(base.entries().size(), 1u);
        const TChordRecord &record = base.entries()[0].record;
        // String numbers run 1..StringCount and frets 0..FretCount-1, matching the mask layout.
        for (int string = 1; string <= StringCount; ++string) {
            for (int fret = 0; fret < FretCount; ++fret)
                EXPECT_EQ(record.sounds(string, fret), ParseChordLine(amLine()).sounds(string, fret))
                    << "string " << string << " fret " << fret;
        }
    }
}

// The base held one line before the failed load; afterwards it holds none, so a failed load does
// not keep the earlier content.
TEST(ChordBase, MissingFileNamesThePathAndLeavesTheBaseEmpty)
{
    TChordBase base;
    base.setLines({amLine()});
    try {
        base.load(QStringLiteral("/nonexistent/base.zarnik"));
        ADD_FAILURE() << "no error";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("/nonexistent/base.zarnik")));
    }
    EXPECT_EQ(base.lineCount(), 0);
    EXPECT_TRUE(base.entries().empty());
}

TEST(ChordBase, LoadsTheSmallTestBase)
{
    TChordBase base;
    // STRUNOVA_TEST_DATA is a path given to the build; the file's first line is the A minor
    // example.
    base.load(QStringLiteral(STRUNOVA_TEST_DATA "/small_base.zarnik"));
    EXPECT_EQ(base.lineCount(), 9);
    EXPECT_TRUE(base.problems().empty());
    EXPECT_EQ(base.line(0), amLine());
}

// The entries and the report are copied before forgetLineTexts so they can be compared afterwards.
TEST(ChordBase, ForgettingTheTextsKeepsEverythingParsedFromThem)
{
    TChordBase base;
    base.setLines({amLine(), QStringLiteral("not a chord line"), amLine()});
    const std::vector<TChordBase::Entry> entries = base.entries();
    const QString report = base.problemsReport(QStringLiteral("base.zarnik"));
    ASSERT_EQ(entries.size(), 2u);
    ASSERT_FALSE(report.isEmpty());
    const TChordRecord &am = entries.front().record;
    const ChordId chord = *chordIdOf(am);

    // Dropping the texts must keep lineCount, entries, their indexes, the problem report and both
    // kinds of lookup unchanged.
    base.forgetLineTexts();
    EXPECT_TRUE(base.lines().isEmpty());
    EXPECT_EQ(base.lineCount(), 3);
    ASSERT_EQ(base.entries().size(), 2u);
    EXPECT_EQ(base.entries()[1].lineIndex, 2);
    EXPECT_EQ(base.problemsReport(QStringLiteral("base.zarnik")), report);
    EXPECT_EQ(base.variantLine(chord, am.variantNumber, TChordBase::Occurrence::Last), &base.entries()[1].record);
    EXPECT_EQ(base.lineWithTab(am.fingering, TChordBase::Occurrence::First), &base.entries()[0].record);

    // Loading new lines brings texts back.
    base.setLines({amLine()});
    EXPECT_EQ(base.lineCount(), 1);
    EXPECT_EQ(base.line(0), amLine());
}

// The filter sees each raw line. Section 3 of the '@' split is the tablature field, so only lines
// with the picked tablature get parsed.
TEST(ChordBase, AFilteredLoadParsesOnlyTheWantedLinesAndKeepsTheirNumbers)
{
    TChordBase all;
    all.load(QStringLiteral(STRUNOVA_TEST_DATA "/small_base.zarnik"));
    ASSERT_GE(all.entries().size(), 3u);
    const TChordBase::Entry &picked = all.entries()[2];

    TChordBase some;
    some.load(QStringLiteral(STRUNOVA_TEST_DATA "/small_base.zarnik"),
              [&picked](const QString &line) { return line.section(u'@', 3, 3) == picked.record.tab; });
    EXPECT_EQ(some.lines(), all.lines()) << "every line is kept as text";
    // Lines the filter rejects are neither parsed nor reported, even if malformed.
    EXPECT_TRUE(some.problems().empty()) << "lines left unparsed are not checked either";
    ASSERT_FALSE(some.entries().empty());
    for (const TChordBase::Entry &entry : some.entries()) {
        EXPECT_EQ(entry.record.tab, picked.record.tab);
        EXPECT_EQ(all.line(entry.lineIndex), some.line(entry.lineIndex));
    }
    // Finds the last line of the whole base with the picked tablature. The filtered base must end
    // on that same line, so a lookup by last occurrence answers as in the full base.
    EXPECT_EQ(some.entries().back().lineIndex, [&] {
        int last = -1;
        for (const TChordBase::Entry &entry : all.entries())
            if (entry.record.tab == picked.record.tab)
                last = entry.lineIndex;
        return last;
    }()) << "the last line with the tablature is still the one that decides";
}

// The questions readers ask the base, against a base where chords and
// tablatures repeat, a kind outside the kind list and a malformed line.
TEST(ChordBase, QueriesFindTheFirstOrLastLineByChordAndByTablature)
{
    const QString mask = QString(96, u'0');
    // Builds a line from "root@kind@bass", a tablature and "count.number", with fixed fingers and
    // an all-"0" mask.
    auto line = [&](const char *chord, const char *tab, const char *variant) {
        return QString::fromUtf8(chord) + u'@' + QString::fromUtf8(tab) + u'@' + QString::fromUtf8(variant)
               + QStringLiteral("@013200@") + mask;
    };
    TChordBase base;
    base.setLines({
        line("9@m@9", "0 1 2 2 0 X", "2.1"),             // 0: Am 1
        line("9@m@9", "5 5 5 7 7 5", "2.2"),             // 1: Am 2
        line("0@\u041C@0", "0 1 0 2 3 X", "1.1"),      // 2: C 1
        QStringLiteral("broken line"),                     // 3: left out
        line("9@m@9", "0 1 2 2 0 X", "2.1"),             // 4: Am 1 again
        line("9@maj9@9", "0 1 2 2 0 X", "1.1"),          // 5: a kind the lists do not hold
        line("0@m@7", "0 1 2 2 0 X", "1.1"),             // 6: another chord, Am's tablature
    });
    // Only "broken line" is a problem. The maj9 line parses, but its kind has no ChordId, so
    // lookups by chord miss it.
    ASSERT_EQ(base.problems().size(), 1u);
    // Maps a returned record pointer back to its line index, or -1 for null or a record that is
    // not an entry.
    const auto lineNumber = [&](const TChordRecord *record) {
        for (const TChordBase::Entry &entry : base.entries())
            if (&entry.record == record)
                return entry.lineIndex;
        return -1;
    };
    using O = TChordBase::Occurrence;
    // Kind index 3 is "m", as the chordIdOf cases also show.
    const ChordId am{9, 3, 9};
    // Typed tablatures are read sixth string first: "X 0 2 2 1 0" is the field "0 1 2 2 0 X", and
    // "5 7 7 5 5 5" is "5 5 5 7 7 5".
    const auto tab = [](const char *typed) { return *Fingering::fromTablature(QString::fromUtf8(typed), standardGuitar()); };
    struct Case {
        const char *what;
        const TChordRecord *found;
        int line;
    } cases[] = {
        {"Am variant 1, first", base.variantLine(am, 1, O::First), 0},
        {"Am variant 1, last", base.variantLine(am, 1, O::Last), 4},
        {"Am variant 2", base.variantLine(am, 2, O::Last), 1},
        {"Am variant 3", base.variantLine(am, 3, O::First), -1},
        {"A major is not in it", base.variantLine({9, 0, 9}, 1, O::First), -1},
        {"Am's tablature, first", base.lineWithTab(tab("X 0 2 2 1 0"), O::First), 0},
        {"Am's tablature, last: another chord's line", base.lineWithTab(tab("X 0 2 2 1 0"), O::Last), 6},
        {"a tablature no line has", base.lineWithTab(tab("X 0 2 2 2 0"), O::First), -1},
        {"Am with its barre tablature", base.chordLineWithTab(am, tab("5 7 7 5 5 5")), 1},
        {"Cm/G with Am's tablature", base.chordLineWithTab({0, 3, 7}, tab("X 0 2 2 1 0")), 6},
        {"Am with C's tablature", base.chordLineWithTab(am, tab("X 3 2 0 1 0")), -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lineNumber(c.found), c.line) << c.what;

    // Loading other lines replaces the indexes with theirs.
    base.setLines({line("9@m@9", "5 5 5 7 7 5", "1.1")});
    // The earlier lines' indexes are gone: A minor variant 1 now sits at index 0 with the barre
    // tablature, and variant 2 is no longer found.
    EXPECT_EQ(lineNumber(base.variantLine(am, 1, O::First)), 0);
    EXPECT_EQ(base.lineWithTab(tab("X 0 2 2 1 0"), O::First), nullptr);
    EXPECT_EQ(base.variantLine(am, 2, O::First), nullptr);
}

// Root and bass must be note indexes 0..11, and the kind must be a text of the kind list. Kind "5"
// is index 12, and the Latin "M" matches nothing.
TEST(ChordIdOf, TakesNoteIndexesAndKindsOfTheListOnly)
{
    struct Case {
        const char *root, *kind, *bass;
        std::optional<ChordId> id;
    } cases[] = {
        {"9", "m", "9", ChordId{9, 3, 9}},
        {"0", "\u041C", "4", ChordId{0, 0, 4}},
        {"11", "5", "11", ChordId{11, 12, 11}},
        {"0", "M", "0", std::nullopt}, // the Latin M is no kind
        {"12", "m", "0", std::nullopt},
        {"0", "m", "-1", std::nullopt},
        {"x", "m", "0", std::nullopt},
    };
    for (const Case &c : cases) {
        TChordRecord record;
        record.root = QString::fromUtf8(c.root);
        record.kind = QString::fromUtf8(c.kind);
        record.bass = QString::fromUtf8(c.bass);
        EXPECT_EQ(chordIdOf(record), c.id) << c.root << ' ' << c.kind << ' ' << c.bass;
    }
}

// Accepts an optional sign and hexadecimal after "0x", "0X" or "$". Hex values wrap to 32 bits, so
// 0XFFFFFFFF reads as -1. Empty text, a lone sign or prefix, trailing characters, a decimal point
// and values past 32 bits all throw.
TEST(StrictToInt, AcceptsDecimalAndHexadecimalOnly)
{
    EXPECT_EQ(strictToInt(QStringLiteral("-127")), -127);
    EXPECT_EQ(strictToInt(QStringLiteral("0x1F")), 31);
    EXPECT_EQ(strictToInt(QStringLiteral("$ff")), 255);
    EXPECT_EQ(strictToInt(QStringLiteral("0XFFFFFFFF")), -1);
    for (const char *bad : {"", "-", "1 ", "12a", "0x", "99999999999", "1.5"})
        EXPECT_THROW(strictToInt(QString::fromUtf8(bad)), Error) << bad;
}
