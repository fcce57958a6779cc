// ChordPro songs: chord spellings mapped onto the base's roots, kinds and
// basses, and the chords a song's text yields.
#include "chords/chord_record.h"
#include "chords/chordpro.h"
#include "chords/codepage.h"
#include "chords/error.h"
#include "chords/instrument.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace strunova;

namespace {

struct Spelling {
    const char *name;
    int root;
    const char *kind; // UTF-8; "М" is the Cyrillic major kind
    int bass;
};

const Spelling Spellings[] = {
    {"C", 0, "М", 0},
    {"C#", 1, "М", 1},
    {"Db", 1, "М", 1},
    {"Cb", 11, "М", 11},
    {"E#", 5, "М", 5},
    {"H", 11, "М", 11},
    {"B", 11, "М", 11},
    {"Hb", 10, "М", 10},
    {"Bb", 10, "М", 10},
    {"F\u266F", 6, "М", 6},
    {"Amaj", 9, "М", 9},
    {"AM", 9, "М", 9},
    {"Am", 9, "m", 9},
    {"Amin", 9, "m", 9},
    {"A-", 9, "m", 9},
    {"A7", 9, "7", 9},
    {"Am7", 9, "m7", 9},
    {"Amin7", 9, "m7", 9},
    {"A6", 9, "6", 9},
    {"Am6", 9, "m6", 9},
    {"Asus2", 9, "sus2", 9},
    {"Asus4", 9, "sus4", 9},
    {"Asus", 9, "sus4", 9},
    {"A7sus2", 9, "7sus2", 9},
    {"A7sus4", 9, "7sus4", 9},
    {"A7sus", 9, "7sus4", 9},
    {"Adim", 9, "dim", 9},
    {"A\u00B0", 9, "dim", 9},
    {"Aaug", 9, "aug", 9},
    {"A+", 9, "aug", 9},
    {"A5", 9, "5", 9},
    {"A2", 9, "sus2", 9},
    {"D4", 2, "sus4", 2},
    {"Cmaj7", 0, "maj7", 0},
    {"CM7", 0, "maj7", 0},
    {"C\u0394", 0, "maj7", 0},
    {"Cma7", 0, "maj7", 0},
    {"Bm7b5", 11, "m7b5", 11},
    {"Bm7-5", 11, "m7b5", 11},
    {"B\u00F8", 11, "m7b5", 11},
    {"C#dim7", 1, "dim7", 1},
    {"C#o7", 1, "dim7", 1},
    {"C#\u00B07", 1, "dim7", 1},
    {"Cadd9", 0, "add9", 0},
    {"Cadd2", 0, "add9", 0},
    {"C6/9", 0, "6/9", 0},
    {"C69", 0, "6/9", 0},
    {"Am(maj7)", 9, "m(maj7)", 9},
    {"AmM7", 9, "m(maj7)", 9},
    {"Ammaj7", 9, "m(maj7)", 9},
    {"E7#5", 4, "7#5", 4},
    {"E7+5", 4, "7#5", 4},
    {"Eaug7", 4, "7#5", 4},
    {"E7b9", 4, "7b9", 4},
    {"E7#9", 4, "7#9", 4},
    {"A9", 9, "9", 9},
    {"Am9", 9, "m9", 9},
    {"Cmaj9", 0, "maj9", 0},
    {"G13", 7, "13", 7},
    {"C/E", 0, "М", 4},
    {"Am/G", 9, "m", 7},
    {"D/F#", 2, "М", 6},
    {"Ebm7/Db", 3, "m7", 1},
    {"G/H", 7, "М", 11},
    {" Em ", 4, "m", 4},
};

class SpellingTest : public ::testing::TestWithParam<Spelling> {};

TEST_P(SpellingTest, MapsOntoTheBasesRootKindAndBass)
{
    const Spelling &s = GetParam();
    const std::optional<SongChord> chord = parseSongChord(QString::fromUtf8(s.name));
    ASSERT_TRUE(chord.has_value());
    EXPECT_EQ(chord->root, s.root);
    EXPECT_EQ(chord->kind, QString::fromUtf8(s.kind));
    EXPECT_EQ(chord->bass, s.bass);
    EXPECT_TRUE(chordKinds().contains(chord->kind));
}

INSTANTIATE_TEST_SUITE_P(ChordPro, SpellingTest, ::testing::ValuesIn(Spellings));

// The later kinds as songs write them, and a bass under any kind: worship
// and pop charts put slashes under sus2, maj7, add9 and m9 chords.
const Spelling LaterKindSpellings[] = {
    {"C11", 0, "11", 0},
    {"G7(11)", 7, "11", 7},
    {"F#m11", 6, "m11", 6},
    {"Dadd4", 2, "add11", 2},
    {"Dadd11", 2, "add11", 2},
    {"Am(add9)", 9, "m(add9)", 9},
    {"Emadd9", 4, "m(add9)", 4},
    {"E7b5", 4, "7b5", 4},
    {"E7-5", 4, "7b5", 4},
    {"A9sus4", 9, "9sus4", 9},
    {"A9sus", 9, "9sus4", 9},
    {"Fmaj7#11", 5, "maj7#11", 5},
    {"D7#11", 2, "7#11", 2},
    {"G9#5", 7, "9#5", 7},
    {"D2/F#", 2, "sus2", 6},
    {"Dsus2/E", 2, "sus2", 4},
    {"Asus4/C#", 9, "sus4", 1},
    {"Fmaj7/C", 5, "maj7", 0},
    {"Dmaj7/F#", 2, "maj7", 6},
    {"Cadd9/E", 0, "add9", 4},
    {"Bm9/A", 11, "m9", 9},
    {"C11/E", 0, "11", 4},
    {"C6/9/E", 0, "6/9", 4},
    {"Bbm7b5/Ab", 10, "m7b5", 8},
};

INSTANTIATE_TEST_SUITE_P(LaterKinds, SpellingTest, ::testing::ValuesIn(LaterKindSpellings));

// How songbooks of other countries write chords: Italian "7+" after a
// solfège root, "4/7", lower-case roots for minor, blanks around a slash.
const Spelling SongbookSpellings[] = {
    {"DO7+", 0, "maj7", 0},
    {"FA7+", 5, "maj7", 5},
    {"SOL7+", 7, "maj7", 7},
    {"SIb7+", 10, "maj7", 10},
    {"Re7+", 2, "maj7", 2},
    {"LAm7+", 9, "m(maj7)", 9},
    {"SOL7+/SI", 7, "maj7", 11},
    {"E7+", 4, "7#5", 4}, // after a letter "7+" stays the augmented seventh
    {"SOL4/7", 7, "7sus4", 7},
    {"LA4/7", 9, "7sus4", 9},
    {"D4/7", 2, "7sus4", 2},
    {"gm7", 7, "m7", 7},
    {"em7", 4, "m7", 4},
    {"am", 9, "m", 9},
    {"c7sus", 0, "7sus4", 0},
    {"dmaj7", 2, "maj7", 2},
    {"esus4", 4, "sus4", 4},
    {"a", 9, "m", 9},
    {"c", 0, "m", 0},
    {"e7", 4, "m7", 4},
    {"d6", 2, "m6", 2},
    {"e5", 4, "5", 4},
    {"f#", 6, "m", 6},
    {"fis", 6, "m", 6},
    {"h", 11, "m", 11},
    {"h7", 11, "m7", 11},
    {"a/G", 9, "m", 7},
    {"G / B", 7, "М", 11},
    {"Eb / Bb", 3, "М", 10},
    {"Am /G", 9, "m", 7},
    {"D/ F#", 2, "М", 6},
};

INSTANTIATE_TEST_SUITE_P(Songbooks, SpellingTest, ::testing::ValuesIn(SongbookSpellings));

// A stray bracket, bar line, exclamation mark or dash against a chord is
// read past, as a person reads it; a bracket with no chord in it stays no chord.
TEST(ChordPro, AChordWithAStrayMarkAgainstItIsRead)
{
    const ChordProSong song = ChordProSong::fromText(
        QStringLiteral("[Em7)]Свят [B|]Свят [G7!]Свят [A/C#-]Господь [(2.|] [C7(b9)] [A-] [N.C.]"));
    EXPECT_EQ(song.chordNames(), (QStringList{"Em7", "B", "G7", "A/C#", "C7(b9)", "A-"}));
    EXPECT_EQ(song.notChords(), (QStringList{"(2.|", "N.C."}));
    const struct {
        const char *text;
        qsizetype start;
        qsizetype length;
    } spans[] = {{"Em7)", 0, 3}, {"B|", 0, 1}, {"|D", 1, 1}, {"(Am", 1, 2}, {"G7!", 0, 2}, {"A/C#-", 0, 4}};
    for (const auto &c : spans) {
        SCOPED_TRACE(c.text);
        const std::optional<TextSpan> span = chordWithinMarks(QString::fromUtf8(c.text));
        ASSERT_TRUE(span.has_value());
        EXPECT_EQ(span->start, c.start);
        EXPECT_EQ(span->length, c.length);
    }
    // A chord already, or nothing of a chord inside.
    for (const char *text : {"Am", "A-", "C7(b9)", "(2.|", "|", "Intro:", "Solo!"})
        EXPECT_FALSE(chordWithinMarks(QString::fromUtf8(text)).has_value()) << text;
}

// Italian, French and Spanish songbooks write solfège in lower case as
// often as with a capital: the same chords, a bare number never minor.
TEST(ChordPro, LowerCaseSolfegeReadsAsTheCapitalisedForm)
{
    const struct {
        const char *name;
        int root;
        const char *kind;
        int bass;
    } cases[] = {
        {"la", 9, "\u041C", 9},  {"re", 2, "\u041C", 2},    {"mi", 4, "\u041C", 4},  {"do", 0, "\u041C", 0},
        {"fa", 5, "\u041C", 5},  {"sol", 7, "\u041C", 7},   {"si", 11, "\u041C", 11}, {"do7", 0, "7", 0},
        {"lam", 9, "m", 9},      {"dom", 0, "m", 0},         {"sol7+", 7, "maj7", 7},    {"re/fa#", 2, "\u041C", 6}, {"sib", 10, "\u041C", 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<SongChord> chord = parseSongChord(QString::fromUtf8(c.name));
        ASSERT_TRUE(chord.has_value());
        EXPECT_EQ(chord->root, c.root);
        EXPECT_EQ(chord->kind, QString::fromUtf8(c.kind));
        EXPECT_EQ(chord->bass, c.bass);
        EXPECT_TRUE(looksLikeChord(QString::fromUtf8(c.name)));
    }
    const ChordProSong song = ChordProSong::fromText(QStringLiteral("[la]Gianna [re]Gianna [mi]sosteneva [solo]"));
    EXPECT_EQ(song.chordNames(), (QStringList{"la", "re", "mi"}));
    EXPECT_EQ(song.notChords(), QStringList{"solo"});
}

TEST(ChordPro, SongbookSpellingsStopWhereChordsStop)
{
    // Lower-case words, kinds the base lacks after a lower-case root, a
    // bass that is no note, a solfège word, and "4/7" over nothing.
    for (const char *name : {"dog", "bass", "add", "ab7x", "e13b9", "c7b13", "cx", "Eb / Bb5", "G / ", "/ B",
                             "solo", "SOL4/", "h/X"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(parseSongChord(QString::fromUtf8(name)).has_value());
        EXPECT_FALSE(looksLikeChord(QString::fromUtf8(name)));
    }
    // In a song: blanks around a slash make one chord, written without them;
    // what still reads as no chord is named with the marks.
    const ChordProSong song = ChordProSong::fromText(QStringLiteral(
        "[DO]Nel [FA7+]blu [LAm]dipinto [SOL4/7]di [SOL]blu\n"
        "[gm7] [G / B] [Eb / Bb5] [a] [e7] [am]\n"));
    EXPECT_EQ(song.chordNames(), (QStringList{"DO", "FA7+", "LAm", "SOL4/7", "SOL", "gm7", "G/B", "Eb", "Bb5", "a",
                                              "e7", "am"}));
    EXPECT_EQ(song.notChords(), QStringList{"/"});
}

TEST(ChordPro, MajorIsTheCyrillicKindNeverTheLatinLetter)
{
    EXPECT_EQ(parseSongChord(QStringLiteral("Amaj"))->kind, QStringLiteral("\u041C"));
    EXPECT_NE(parseSongChord(QStringLiteral("A"))->kind, QStringLiteral("M"));
}

TEST(ChordPro, EveryKindOfTheListReadsBackFromItsOwnText)
{
    // The window writes root + kind (+ "/" + bass); a song may copy that.
    for (const QString &kind : chordKinds()) {
        SCOPED_TRACE(kind.toStdString());
        const std::optional<SongChord> plain = parseSongChord(QStringLiteral("F#") + kind);
        ASSERT_TRUE(plain.has_value());
        // A bass not written is the root, with the root's accidental.
        EXPECT_EQ(*plain, (SongChord{6, kind, 6, Accidental::Sharp, Accidental::Sharp}));
        const std::optional<SongChord> overBass = parseSongChord(QStringLiteral("Bb") + kind + QStringLiteral("/G#"));
        ASSERT_TRUE(overBass.has_value());
        EXPECT_EQ(*overBass, (SongChord{10, kind, 8, Accidental::Flat, Accidental::Sharp}));
    }
}

TEST(ChordPro, KindsTheBaseHasNoPlaceForAreRefused)
{
    for (const char *name : {"C13b9", "Csus24", "Cmaj11", "C7b13", "C6/", "C6/9/", "C6/10",
                             "X", "", "N.C.", "C/", "C/X", "C/E7", "C##", "Am/", "/E", "Cm/E/G"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(parseSongChord(QString::fromUtf8(name)).has_value());
    }
}

TEST(ChordPro, ChordsComeOutOnceInTheOrderTheyFirstAppear)
{
    const ChordProSong song = ChordProSong::fromText(QStringLiteral(
        "{title: Звезда по имени [Солнце]}\r\n"
        "{subtitle: Кино}\r\n"
        "# a comment with [Gm] in it\r\n"
        "[Am]Белый снег, серый [C]лёд,\r\n"
        "на растрескавшейся [G]земле[Am].\r\n"
        "{start_of_chorus}\r\n"
        "[*Припев] [N.C.] [ Em ][Cmaj7] и [Am]снова\n"
        "{end_of_chorus}\n"
        "{sot}\n"
        "e|--[0]--|\n"
        "{eot}\n"
        "[Dm][] [unclosed\r"
        "[G]\n"));
    EXPECT_EQ(song.chordNames(), (QStringList{"Am", "C", "G", "Em", "Cmaj7", "Dm"}));
    EXPECT_EQ(song.notChords(), QStringList{"N.C."});
    EXPECT_EQ(song.subtitle(), QStringLiteral("Кино"));
    EXPECT_EQ(song.title(), QStringLiteral("Звезда по имени [Солнце]"));
}

TEST(ChordPro, ShortDirectiveNamesAndMissingSubtitle)
{
    EXPECT_EQ(ChordProSong::fromText(QStringLiteral("{st:Live}\n{ST: second}\n[A]")).subtitle(), QStringLiteral("Live"));
    const ChordProSong plain = ChordProSong::fromText(QStringLiteral("{t: Song}\n[A] [E]"));
    EXPECT_TRUE(plain.subtitle().isEmpty());
    EXPECT_EQ(plain.chordNames(), (QStringList{"A", "E"}));
    EXPECT_TRUE(ChordProSong::fromText(QString()).chordNames().isEmpty());
}

TEST(ChordPro, AMissingFileSaysWhichAndWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing.cho"));
    try {
        ChordProSong::load(missing);
        ADD_FAILURE() << "no error";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().contains(missing)) << qPrintable(error.message());
    }
}

TEST(ChordPro, SongFilesAreKnownByTheirEnding)
{
    for (const char *path : {"song.cho", "a/b.CHO", "x.crd", "x.chopro", "x.chordpro", "x.pro"})
        EXPECT_TRUE(hasChordProSuffix(QString::fromUtf8(path))) << path;
    for (const char *path : {"list.txt", "song", "cho", "x.cho.txt"})
        EXPECT_FALSE(hasChordProSuffix(QString::fromUtf8(path))) << path;
}

} // namespace

// The same chords whatever the file's encoding: UTF-8 with and without a
// byte-order mark, UTF-16 with one, and Windows-1251 (or any other bytes
// that are not UTF-8).
namespace {

TEST(ChordProFiles, EveryEncodingGivesTheSameChords)
{
    const QString text = QStringLiteral("{title: Ночь}\n[Am]Ночь, [G]улица, [D/F#]фонарь\n");
    QByteArray utf16le("\xff\xfe", 2);
    utf16le.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *title; // UTF-8
    } cases[] = {
        {"UTF-8", text.toUtf8(), "Ночь"},
        {"UTF-8 with a byte-order mark", "\xef\xbb\xbf" + text.toUtf8(), "Ночь"},
        {"UTF-16 with a byte-order mark", utf16le, "Ночь"},
        {"Windows-1251", encodeWindows1251(text), "Ночь"},
        {"Latin-1, read as Windows-1251", "{title: caf\xe9}\n[Am] [G]\n[D/F#]", "cafй"},
        {"UTF-8 cut off in a letter", text.toUtf8() + "\xd0", "Ночь"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("song.cho"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        const ChordProSong song = ChordProSong::load(path);
        EXPECT_EQ(song.chordNames(), (QStringList{"Am", "G", "D/F#"}));
        EXPECT_EQ(song.title(), QString::fromUtf8(c.title));
    }
}

struct Reading {
    const char *name;
    LetterB letterB;
    int root;
    const char *kind; // UTF-8; "М" is the Cyrillic major kind
    int bass;
    Accidental rootAccidental;
    Accidental bassAccidental;
};

constexpr auto US = LetterB::BNatural;
constexpr auto EU = LetterB::BFlat;
constexpr auto N = Accidental::Natural;
constexpr auto S = Accidental::Sharp;
constexpr auto F = Accidental::Flat;

const Reading Readings[] = {
    // B and H: B is B natural in American naming, B flat in European.
    {"B", US, 11, "М", 11, N, N},
    {"B", EU, 10, "М", 10, F, F},
    {"Bm7", EU, 10, "m7", 10, F, F},
    {"Bb", US, 10, "М", 10, F, F},
    {"Bb", EU, 10, "М", 10, F, F},
    {"H", US, 11, "М", 11, N, N},
    {"H7", EU, 11, "7", 11, N, N},
    {"Hb", EU, 10, "М", 10, F, F},
    {"G/B", EU, 7, "М", 10, N, F},
    {"G/H", US, 7, "М", 11, N, N},
    // The song's accidentals are kept.
    {"Ebm7", US, 3, "m7", 3, F, F},
    {"D#m7", US, 3, "m7", 3, S, S},
    {"E\u266Dm", US, 3, "m", 3, F, F},
    {"Db6", US, 1, "6", 1, F, F},
    {"D/F#", US, 2, "М", 6, N, S},
    {"Gb/Bb", US, 6, "М", 10, F, F},
    // German names, with "mi" or "m" for minor; "As" and "Es" are not A or E with a suffix.
    {"Cis", EU, 1, "М", 1, S, S},
    {"Dis7", EU, 3, "7", 3, S, S},
    {"Es", EU, 3, "М", 3, F, F},
    {"Fismi", EU, 6, "m", 6, S, S},
    {"Gism", EU, 8, "m", 8, S, S},
    {"As", EU, 8, "М", 8, F, F},
    {"Ais", EU, 10, "М", 10, S, S},
    {"Des", EU, 1, "М", 1, F, F},
    {"Ges/B", EU, 6, "М", 10, F, F},
    {"Asus4", EU, 9, "sus4", 9, N, N},
    {"Esus", US, 4, "sus4", 4, N, N},
    {"Ami", EU, 9, "m", 9, N, N},
    {"Hmi", EU, 11, "m", 11, N, N},
    // Solfège, with "m" for minor; Do is C, never D diminished.
    {"Do", US, 0, "М", 0, N, N},
    {"Re", US, 2, "М", 2, N, N},
    {"Mi", US, 4, "М", 4, N, N},
    {"Fa", US, 5, "М", 5, N, N},
    {"Sol", US, 7, "М", 7, N, N},
    {"La", US, 9, "М", 9, N, N},
    {"Si", EU, 11, "М", 11, N, N},
    {"Lam", US, 9, "m", 9, N, N},
    {"Rem", US, 2, "m", 2, N, N},
    {"Sib", US, 10, "М", 10, F, F},
    {"Fa#m", US, 6, "m", 6, S, S},
    {"Do7", US, 0, "7", 0, N, N},
    {"SOL", US, 7, "М", 7, N, N},
    {"Sol/Si", US, 7, "М", 11, N, N},
    {"Mim7", US, 4, "m7", 4, N, N},
};

void PrintTo(const Reading &reading, std::ostream *out)
{
    *out << reading.name << (reading.letterB == LetterB::BFlat ? " (B is B flat)" : "");
}

class ReadingTest : public ::testing::TestWithParam<Reading> {};

TEST_P(ReadingTest, ReadsRootKindBassAndTheirAccidentals)
{
    const Reading &r = GetParam();
    const std::optional<SongChord> chord = parseSongChord(QString::fromUtf8(r.name), r.letterB);
    ASSERT_TRUE(chord.has_value());
    EXPECT_EQ(*chord, (SongChord{r.root, QString::fromUtf8(r.kind), r.bass, r.rootAccidental, r.bassAccidental}));
    EXPECT_TRUE(looksLikeChord(QString::fromUtf8(r.name)));
}

INSTANTIATE_TEST_SUITE_P(ChordPro, ReadingTest, ::testing::ValuesIn(Readings));

TEST(ChordPro, ChordsAndWhatIsNotAChord)
{
    // Written as chords, whether or not the base has them.
    for (const char *name : {"Am", "Cmaj7", "Cadd9", "C7(b9)", "Dm7b5", "Gsus", "Bb", "Fis", "Lam", "Sol7", "E5",
                             "Am/G", "C/Fis", "A\u00B0", "Gm7-5"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(looksLikeChord(QString::fromUtf8(name)));
    }
    // Repeat marks, bar lines, dashes, section names, no-chord marks, words.
    for (const char *name : {"x2", "\u00D73", "2x", "|", "||", "|:", ":|", "-", "\u2013", "Intro", "Verse 2", "Verse",
                             "Припев", "Куплет 2", "N.C.", "N/C", "NC", "Bridge", "Chorus", "Coda", "Solo", "Refrain",
                             "Ref.", "Outro", "Bis", "Fine", "Bass", "Capo 2", "%", "", "Am G x2"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(looksLikeChord(QString::fromUtf8(name)));
        EXPECT_FALSE(parseSongChord(QString::fromUtf8(name)).has_value());
    }
}

TEST(ChordPro, BracketsHoldChordsNonChordsAndChordsInParentheses)
{
    const ChordProSong song = ChordProSong::fromText(QStringLiteral(
        "[Intro] [Am] [|] [x2]\n"
        "[(A)]optional [F#mi(E)]passing [C7(b9)] [Am(x2)] [Am G]\n"
        "[Verse 2] [N/C] [Припев] [-] [\u00D73] [Solo] [Do] [Lam]\n"));
    EXPECT_EQ(song.chordNames(), (QStringList{"Am", "A", "F#mi", "E", "C7(b9)", "G", "Do", "Lam"}));
    EXPECT_EQ(song.notChords(),
              (QStringList{"Intro", "|", "x2", "Verse 2", "N/C", "Припев", "-", "\u00D73", "Solo"}));
}

TEST(ChordPro, ASongWithHReadsItsBAsBFlat)
{
    struct Case {
        const char *text;
        bool usesH;
    } cases[] = {
        {"[Dm] [B] [F] [C]", false},
        {"[Hm] [B] [G]", true},
        {"[G/H] [B]", true},
        {"[Hb] [F]", true},
        {"[Am] (H is a word here) [B]", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const ChordProSong song = ChordProSong::fromText(QString::fromUtf8(c.text));
        EXPECT_EQ(song.usesH(), c.usesH);
        EXPECT_EQ(song.letterB(LetterB::BFlat), LetterB::BFlat);
        EXPECT_EQ(song.letterB(LetterB::BNatural), c.usesH ? LetterB::BFlat : LetterB::BNatural);
    }
}

TEST(ChordPro, VerbatimSectionsAndSectionsLeftOpen)
{
    using Unclosed = ChordProSong::UnclosedSection;
    struct Case {
        const char *what;
        const char *text;
        QStringList chords;
        QList<Unclosed> unclosed;
    } cases[] = {
        {"tab with a selector", "[Am]\n{start_of_tab-guitar}\ne|--[0]--|\n{end_of_tab-guitar}\n[G]", {"Am", "G"}, {}},
        {"selector and label", "{start_of_tab-guitar: Riff}\n[X]\n{end_of_tab}\n[G]", {"G"}, {}},
        {"grid with a selector", "{start_of_grid-ukulele}\n| [C] . | [F] . |\n{eog}\n[D]", {"D"}, {}},
        {"short names", "{sot}\n[Em]\n{eot}\n{sog}\n[F]\n{eog}\n[C]", {"C"}, {}},
        {"other instruments' chorus", "{start_of_chorus-guitar}\n[Am]\n{end_of_chorus}", {"Am"}, {}},
        {"tab never closed", "[Am]\n{start_of_tab}\ne|---|\n[C]words\n[G]", {"Am", "C", "G"},
         {{"start_of_tab", 2}}},
        {"tab closed by the next section",
         "{start_of_tab}\n[Em]\n{start_of_verse}\n[D]\n{end_of_verse}\n{sog}\n[F]\n{eog}",
         {"D"}, {{"start_of_tab", 1}}},
        {"the last line opens a tab", "[Am]\n{start_of_tab-guitar}", {"Am"}, {{"start_of_tab-guitar", 2}}},
        {"two left open", "{sot}\n[A]\n{start_of_grid}\n[B]", {"B"}, {{"sot", 1}, {"start_of_grid", 3}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ChordProSong song = ChordProSong::fromText(QString::fromUtf8(c.text));
        EXPECT_EQ(song.chordNames(), c.chords);
        EXPECT_EQ(song.unclosedSections(), c.unclosed);
    }
}

} // namespace

namespace {

TEST(ChordProDirectives, ArtistKeyCapoAndTransposeAreRead)
{
    const ChordProSong song = ChordProSong::fromText(QStringLiteral(
        "{title: Дорога домой}\n{artist: Первый}\n{meta: artist Второй}\n{key: Am}\n{capo: 2}\n{transpose: -3}\n"
        "[Am] [G] [Am]\n"));
    EXPECT_EQ(song.artist(), QStringLiteral("Первый, Второй"));
    EXPECT_EQ(song.key(), QStringLiteral("Am"));
    EXPECT_EQ(song.capo(), 2);
    EXPECT_EQ(song.transpose(), -3);
    EXPECT_TRUE(song.directiveProblems().isEmpty());
    // Every chord as played, repeats included, beside the distinct names.
    EXPECT_EQ(song.chordOccurrences(), (QStringList{"Am", "G", "Am"}));
    EXPECT_EQ(song.chordNames(), (QStringList{"Am", "G"}));

    // Values that cannot be used are named with their line and leave the default.
    const ChordProSong bad = ChordProSong::fromText(QStringLiteral("{capo: x}\n{transpose: 12}\n{capo : 14}\n[A]"));
    EXPECT_EQ(bad.capo(), 0);
    EXPECT_EQ(bad.transpose(), 0);
    EXPECT_EQ(bad.directiveProblems(),
              (QStringList{"{capo: x} (строка 1): нужен лад от 0 до 11",
                           "{transpose: 12} (строка 2): нужно число полутонов от -11 до 11",
                           "{capo : 14} (строка 3): нужен лад от 0 до 11"}));
}


// The song's one directive problem contains the words, or it has none when
// the words are empty.
void expectOneProblemSaying(const ChordProSong &song, const char *words)
{
    if (*words) {
        ASSERT_EQ(song.directiveProblems().size(), 1);
        EXPECT_TRUE(song.directiveProblems().first().contains(QString::fromUtf8(words)))
            << qPrintable(song.directiveProblems().first());
    } else {
        EXPECT_TRUE(song.directiveProblems().isEmpty()) << qPrintable(song.directiveProblems().join('\n'));
    }
}

TEST(ChordProDirectives, DefinitionsGiveTheSongsOwnFingerings)
{
    using D = ChordDefinition;
    // name, base fret, frets as a tablature (string 6 first, from the nut),
    // fingers string 6 first ("" when not written)
    const auto def = [](const char *name, int baseFret, const char *tab, const char *fingers) {
        D definition;
        definition.name = QString::fromUtf8(name);
        definition.baseFret = baseFret;
        definition.shape = *Fingering::fromTablature(QString::fromUtf8(tab), standardGuitar());
        const QString written = QString::fromUtf8(fingers);
        definition.fingersWritten = !written.isEmpty();
        for (int i = 0; i < written.size(); ++i)
            definition.shape.setFinger(6 - i, written.at(i).digitValue());
        definition.line = 1;
        return definition;
    };
    struct Case {
        const char *line;
        QList<D> definitions;
        const char *problem; // a part of the message, or "" for none
    } cases[] = {
        {"{define: Am base-fret 1 frets x 0 2 2 1 0 fingers 0 0 2 3 1 0}", {def("Am", 1, "X 0 2 2 1 0", "002310")}, ""},
        {"{chord: D/F# base-fret 1 frets 2 x 0 2 3 2}", {def("D/F#", 1, "2 X 0 2 3 2", "")}, ""},
        // Frets count from the base fret: fret 1 is the base fret itself.
        {"{define: Bm base-fret 2 frets x 1 3 3 2 1 fingers 0 1 3 4 2 1}", {def("Bm", 2, "X 2 4 4 3 2", "013421")}, ""},
        // The older form without keywords, and without a colon.
        {"{define Am7 1 x 0 2 0 1 0}", {def("Am7", 1, "X 0 2 0 1 0", "")}, ""},
        {"{define: G: base-fret 1 frets 3 2 0 0 0 3}", {def("G", 1, "3 2 0 0 0 3", "")}, ""},
        // Not for six strings, or beyond the neck: named, not used.
        {"{define: C frets 0 0 0 3}", {}, "нужно 6 ладов"},
        {"{define: C base-fret 14 frets x 3 2 0 1 0}", {}, "лад выше 15-го"},
        {"{define: C base-fret 0 frets x 3 2 0 1 0}", {}, "base-fret"},
        {"{define: C frets x 3 2 0 1 0 fingers 0 3 2}", {}, "нужно 6 пальцев"},
        {"{define:}", {}, "нет названия"},
        {"{chord: : base-fret 1 frets 3 2 0 0 0 3}", {}, "нет названия"},
        // A keyboard chord or a display name says nothing about frets.
        {"{define: C keys 0 4 7}", {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const ChordProSong song = ChordProSong::fromText(QString::fromUtf8(c.line) + QStringLiteral("\n[C]"));
        EXPECT_EQ(song.definitions(), c.definitions);
        expectOneProblemSaying(song, c.problem);
    }
    // A later definition of a name replaces the earlier one; the tablature reads string 6 first.
    const ChordProSong twice = ChordProSong::fromText(
        QStringLiteral("{define: Am frets x 0 2 2 1 0}\n[Am]\n{define: Am base-fret 5 frets 1 3 3 1 1 1}\n"));
    ASSERT_EQ(twice.definitions().size(), 1);
    EXPECT_EQ(twice.definitions().first().tab(), QStringLiteral("5 7 7 5 5 5"));
    EXPECT_EQ(twice.definitions().first().line, 3);
    ASSERT_NE(twice.definitionFor(QStringLiteral("Am")), nullptr);
    EXPECT_EQ(twice.definitionFor(QStringLiteral("G")), nullptr);
}

// A song read for another instrument takes a fret for each of its strings:
// the ukulele's four, the seven-string guitar's seven, with base frets,
// mutes and fingers as on the guitar. A definition with the strings of
// another instrument is named in one line (the chord, its frets, the
// instrument and its strings) and left out, so the program's shape is used.
TEST(ChordProDirectives, DefinitionsTakeAFretForEachStringOfTheInstrument)
{
    const auto row = [](const char *alias) {
        for (const Instrument &instrument : instrumentTable())
            if (instrument.alias == QLatin1String(alias))
                return instrument;
        return Instrument{};
    };
    const Instrument ukulele = row("ukulele");
    const Instrument sevenString = row("seven-string");
    ASSERT_EQ(ukulele.stringCount(), 4);
    ASSERT_EQ(sevenString.stringCount(), 7);
    struct Case {
        const char *line;
        Instrument instrument;
        const char *tab;     // the definition kept, "" for none
        const char *fingers; // its fingers, the first written string first; "" when not written
        const char *problem; // the one message, "" for none
    } cases[] = {
        {"{define: G7 frets 0 2 1 2}", ukulele, "0 2 1 2", "", ""},
        {"{define: C base-fret 1 frets 0 0 0 3}", ukulele, "0 0 0 3", "", ""},
        {"{chord: D base-fret 2 frets 1 1 1 x fingers 1 1 1 0}", ukulele, "2 2 2 X", "1110", ""},
        {"{define: F frets N 1 0 -1 fingers 0 1 0 0}", ukulele, "X 1 0 X", "0100", ""},
        {"{define F7 1 2 3 2 3}", ukulele, "2 3 2 3", "", ""},
        {"{define: Am frets x 0 2 2 1 0 2}", sevenString, "X 0 2 2 1 0 2", "", ""},
        {"{define: G base-fret 3 frets 1 1 1 1 1 1 1 fingers 1 1 1 1 1 1 1}", sevenString, "3 3 3 3 3 3 3", "1111111", ""},
        // Shapes for another instrument than the one played.
        {"{define: G7 frets 0 2 1 2}", standardGuitar(),  "", "",
         "{define: G7 frets 0 2 1 2} (строка 1): в определении G7 4 лада, а у инструмента «Гитара» 6 струн "
         "(нужно 6 ладов) — взята аппликатура программы"},
        {"{define: Am frets x 0 2 2 1 0}", ukulele, "", "",
         "{define: Am frets x 0 2 2 1 0} (строка 1): в определении Am 6 ладов, а у инструмента «Укулеле» 4 струны "
         "(нужно 4 лада) — взята аппликатура программы"},
        {"{define: C frets 0 0 0 3}", sevenString, "", "",
         "{define: C frets 0 0 0 3} (строка 1): в определении C 4 лада, а у инструмента «Семиструнная гитара» 7 струн "
         "(нужно 7 ладов) — взята аппликатура программы"},
        // Counts no instrument has, fingers that do not match, frets beyond the neck.
        {"{define: C frets 0 0 3}", ukulele, "", "",
         "{define: C frets 0 0 3} (строка 1): нужно 4 лада, по струнам от 4-й до 1-й, а написано 3"},
        {"{define: C frets 0 0 0 3 0 0 0 0}", standardGuitar(), "", "",
         "{define: C frets 0 0 0 3 0 0 0 0} (строка 1): нужно 6 ладов, по струнам от 6-й до 1-й, а написано 8"},
        {"{define: C frets 0 0 0 3 fingers 0 0 0 3 0 0}", ukulele, "", "",
         "{define: C frets 0 0 0 3 fingers 0 0 0 3 0 0} (строка 1): нужно 4 пальца, по струнам от 4-й до 1-й, а написано 6"},
        {"{define: C base-fret 12 frets 0 0 0 3}", ukulele, "", "", "лад выше 12-го"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        SCOPED_TRACE(qPrintable(c.instrument.name));
        const ChordProSong song = ChordProSong::fromText(QString::fromUtf8(c.line) + QStringLiteral("\n[C]"), c.instrument);
        EXPECT_EQ(song.instrument(), c.instrument);
        if (*c.tab) {
            ASSERT_EQ(song.definitions().size(), 1);
            const ChordDefinition &definition = song.definitions().first();
            EXPECT_EQ(definition.shape.stringCount(), c.instrument.stringCount());
            EXPECT_EQ(definition.tab(), QString::fromUtf8(c.tab));
            EXPECT_EQ(definition.fingersWritten, *c.fingers != 0);
            QString fingers;
            for (int string = definition.shape.stringCount(); *c.fingers && string >= 1; --string)
                fingers += QString::number(definition.shape.finger(string));
            EXPECT_EQ(fingers, QString::fromUtf8(c.fingers));
        } else {
            EXPECT_TRUE(song.definitions().isEmpty());
        }
        expectOneProblemSaying(song, c.problem);
    }
    // Whose shapes they are: the instrument read for, and any tuned alike.
    const ChordProSong ukuleleSong = ChordProSong::fromText(QStringLiteral("{define: C frets 0 0 0 3}\n[C]"), ukulele);
    EXPECT_TRUE(ukuleleSong.definitionsFit(ukulele));
    EXPECT_FALSE(ukuleleSong.definitionsFit(standardGuitar()));
    EXPECT_TRUE(ChordProSong::fromText(QStringLiteral("[C]")).definitionsFit(standardGuitar()));
}

TEST(ChordProDirectives, PlainBAndBFlatAreTold)
{
    struct Case {
        const char *text;
        bool plainB;
        bool bFlat;
    } cases[] = {
        {"[Dm] [B] [C] [F]", true, false}, {"[G/B] [C]", true, false}, {"[b] [F]", true, false},
        {"[Bb] [F]", false, true},         {"[B\u266D7]", false, true}, {"[B] [Bbm]", true, true},
        {"[C] [Am] [Sib]", false, false},  {"[Bridge] [x2]", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const ChordProSong song = ChordProSong::fromText(QString::fromUtf8(c.text));
        EXPECT_EQ(song.writesPlainB(), c.plainB);
        EXPECT_EQ(song.writesBFlat(), c.bFlat);
    }
}

} // namespace
