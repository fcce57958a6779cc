// A song's words with the chords written in them: where each chord stands,
// which lines are chorus, comments, labels, tablature and empty space.
#include "chords/song_lyrics.h"

#include <gtest/gtest.h>

using namespace strunova;

namespace {

// A written line, the text left once the bracketed chords are taken out, and each chord with the
// index in that text where it stands.
struct LineCase {
    const char *written;
    const char *text;
    QList<LyricChord> chords;
};

// Positions count characters of the stripped text. In "[Am]Ночь, [G]улица", G stands at 6 because
// "Ночь, " is six characters. Chords in a row share one index. Trailing blanks are dropped, but a
// blank survives when a chord stands after it, as in "слово ". An empty pair of brackets leaves no
// chord, an unclosed bracket stays as text, and a tab becomes a blank.
TEST(SongLyrics, ChordsStandOverTheCharacterTheyPrecede)
{
    const LineCase cases[] = {
        {"[Am]Ночь, [G]улица", "Ночь, улица", {{0, "Am"}, {6, "G"}}},
        {"Ко[Am]гда", "Когда", {{2, "Am"}}},
        {"[Am][G]ла-ла", "ла-ла", {{0, "Am"}, {0, "G"}}},
        {"слово [C]", "слово ", {{6, "C"}}},
        {"[Am G] два", " два", {{0, "Am G"}}},
        {"[*Coda] конец [x2]", " конец ", {{0, "*Coda"}, {7, "x2"}}},
        {"без аккордов   ", "без аккордов", {}},
        {"скобка [не закрыта", "скобка [не закрыта", {}},
        {"пусто [] тут", "пусто  тут", {}},
        {"[A]\tтаб", " таб", {{0, "A"}}},
    };
    for (const LineCase &c : cases) {
        const LyricLine line = lyricLine(QString::fromUtf8(c.written));
        EXPECT_EQ(line.kind, LyricLine::Kind::Lyrics) << c.written;
        EXPECT_EQ(line.text, QString::fromUtf8(c.text)) << c.written;
        EXPECT_EQ(line.chords, c.chords) << c.written;
    }
}

TEST(SongLyrics, SectionsCommentsTablatureAndEmptyLinesKeepTheirPlace)
{
    // Metadata, definitions and # lines give no line. So does the empty line before the first
    // section and the one at the end, while the empty line inside the verse does. Lines between
    // soc and eoc carry the chorus flag, the fourth field. Tablature keeps its brackets verbatim,
    // the abc block gives nothing, {chorus} gives a label, and {np} gives a page break.
    const SongLyrics lyrics = SongLyrics::fromText(QStringLiteral(
        "{title: Песня}\n{key: Am}\n{define: Am base-fret 1 frets x 0 2 2 1 0}\n# a file comment\n\n"
        "{start_of_verse: Куплет 1}\n[Am]Раз\n\n{end_of_verse}\n"
        "{soc}\n[C]Припев\n{c: громче}\n{eoc}\n"
        "{sot}\ne|--0--[x]--|\n{eot}\n"
        "{start_of_abc}\nX:1\n{end_of_abc}\n"
        "{chorus}\n{np}\nконец\n\n"));
    using K = LyricLine::Kind;
    const QList<LyricLine> expected{
        {K::Label, "Куплет 1", {}, false},
        {K::Lyrics, "Раз", {{0, "Am"}}, false},
        {K::Empty, "", {}, false},
        {K::Lyrics, "Припев", {{0, "C"}}, true},
        {K::Comment, "громче", {}, true},
        {K::Verbatim, "e|--0--[x]--|", {}, false},
        {K::Label, "Припев", {}, false},
        {K::PageBreak, "", {}, false},
        {K::Lyrics, "конец", {}, false},
    };
    // The count is checked first so the index loop cannot run past the lines read.
    ASSERT_EQ(lyrics.lines().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lyrics.lines()[i], expected[i]) << "line " << i << ": " << lyrics.lines()[i].text.toStdString();
    EXPECT_TRUE(lyrics.hasChords());
}

// A tablature never closed is read as lyrics from its start, as the chord
// reader reads it, so no word of the song is lost.
TEST(SongLyrics, AnUnclosedSectionIsReadAsLyrics)
{
    // The start_of_tab line itself gives nothing. The two lines after it are read as lyrics with
    // their chords, which makes three lines in all.
    const SongLyrics lyrics = SongLyrics::fromText(QStringLiteral("раз\n{start_of_tab}\n[Am]два\nтри\n"));
    ASSERT_EQ(lyrics.lines().size(), 3);
    EXPECT_EQ(lyrics.lines()[1].kind, LyricLine::Kind::Lyrics);
    EXPECT_EQ(lyrics.lines()[1].text, QStringLiteral("два"));
    EXPECT_EQ(lyrics.lines()[1].chords, (QList<LyricChord>{{0, "Am"}}));
    EXPECT_EQ(lyrics.lines()[2].text, QStringLiteral("три"));

    // Words with no bracket at all still give one line each, and hasChords() reports none.
    const SongLyrics words = SongLyrics::fromText(QStringLiteral("только\nслова\n"));
    EXPECT_EQ(words.lines().size(), 2);
    EXPECT_FALSE(words.hasChords());
}

} // namespace
