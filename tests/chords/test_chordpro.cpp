// ChordPro songs: chord spellings mapped onto the base's roots, kinds and
// basses, and the chords a song's text yields.
#include "chords/chord_record.h"
#include "chords/chordpro.h"
#include "chords/error.h"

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
        EXPECT_EQ(*plain, (SongChord{6, kind, 6}));
        const std::optional<SongChord> overBass = parseSongChord(QStringLiteral("Bb") + kind + QStringLiteral("/G#"));
        ASSERT_TRUE(overBass.has_value());
        EXPECT_EQ(*overBass, (SongChord{10, kind, 8}));
    }
}

TEST(ChordPro, KindsTheBaseHasNoPlaceForAreRefused)
{
    for (const char *name : {"C11", "Csus24", "Cmaj11", "C7b13", "C6/", "C6/9/", "C6/10",
                             "c", "am", "X", "", "N.C.", "C/", "C/X", "C/E7", "C##", "Am/", "/E", "Cm/E/G"}) {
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
    EXPECT_EQ(song.subtitle(), QStringLiteral("Кино"));
}

TEST(ChordPro, ShortDirectiveNamesAndMissingSubtitle)
{
    EXPECT_EQ(ChordProSong::fromText(QStringLiteral("{st:Live}\n{ST: second}\n[A]")).subtitle(), QStringLiteral("Live"));
    const ChordProSong plain = ChordProSong::fromText(QStringLiteral("{t: Song}\n[A] [E]"));
    EXPECT_TRUE(plain.subtitle().isEmpty());
    EXPECT_EQ(plain.chordNames(), (QStringList{"A", "E"}));
    EXPECT_TRUE(ChordProSong::fromText(QString()).chordNames().isEmpty());
}

TEST(ChordPro, FilesThatCannotBeReadSayWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Latin-1 text, and UTF-8 cut off in the middle of a letter at the end.
    const QString latin1 = dir.filePath(QStringLiteral("latin1.cho"));
    const QString cutOff = dir.filePath(QStringLiteral("cut.cho"));
    for (const auto &[path, bytes] : {std::pair{latin1, QByteArray("[Am]caf\xe9 [C]\n")},
                                      std::pair{cutOff, QByteArray("[Am]\xd0\x9d\xd0")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    for (const QString &path : {latin1, cutOff, dir.filePath(QStringLiteral("missing.cho"))}) {
        SCOPED_TRACE(qPrintable(path));
        try {
            ChordProSong::load(path);
            ADD_FAILURE() << "no error";
        } catch (const Error &error) {
            EXPECT_TRUE(error.message().contains(path)) << qPrintable(error.message());
        }
    }

    const QString utf8 = dir.filePath(QStringLiteral("bom.cho"));
    QFile withBom(utf8);
    ASSERT_TRUE(withBom.open(QIODevice::WriteOnly));
    withBom.write("\xef\xbb\xbf[D/F#]\xd0\x9d\xd0\xbe\xd1\x87\xd1\x8c\n");
    withBom.close();
    EXPECT_EQ(ChordProSong::load(utf8).chordNames(), QStringList{QStringLiteral("D/F#")});
}

TEST(ChordPro, SongFilesAreKnownByTheirEnding)
{
    for (const char *path : {"song.cho", "a/b.CHO", "x.crd", "x.chopro", "x.chordpro", "x.pro"})
        EXPECT_TRUE(hasChordProSuffix(QString::fromUtf8(path))) << path;
    for (const char *path : {"list.txt", "song", "cho", "x.cho.txt"})
        EXPECT_FALSE(hasChordProSuffix(QString::fromUtf8(path))) << path;
}

} // namespace
