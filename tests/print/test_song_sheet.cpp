// A ChordPro song as print-list items: variant 1 of each chord from the base,
// named in the chosen notes, the chords the base lacks named, and the same
// 132-cell limit as the print list.
#include "chords/chord_base.h"
#include "chords/chordpro.h"
#include "print/print_list.h"
#include "print/song_sheet.h"

#include <gtest/gtest.h>

namespace strunova {
namespace {

const SongOptions FlatsRus{2, Spelling::Flats};

class SongSheetTest : public ::testing::Test {
protected:
    void SetUp() override { base.load(QStringLiteral(STRUNOVA_TEST_DATA "/small_base.zarnik")); }
    SongSheet sheetOf(const QString &text, const SongOptions &options = {})
    {
        return songSheet(ChordProSong::fromText(text), base, options);
    }
    TChordBase base;
};

TEST_F(SongSheetTest, EachChordIsItsFirstVariantInSongOrder)
{
    // Am has three variants in the base; C two; the song reaches C/E and
    // D/F# through their slash spellings.
    const SongSheet sheet = sheetOf(QStringLiteral("{subtitle: Test}\n[Am]a [C]b [Amaj]c\n[C/E]d [D/F#] [E] [Am]"));
    EXPECT_EQ(sheet.items(), (QStringList{"Am (X 0 2 2 1 0)", "C (X 3 2 0 1 0)", "A (X 0 2 2 2 0)",
                                        "C/E (0 3 2 0 1 0)", "D/F# (2 X 0 2 3 2)", "E (0 2 2 1 0 0)"}));
    EXPECT_TRUE(sheet.leftOut.isEmpty());
    EXPECT_EQ(sheet.subtitle, QStringLiteral("Test"));
    // Each entry carries the line it came from, which the sheet draws.
    for (const PrintEntry &entry : sheet.entries) {
        ASSERT_TRUE(entry.line.has_value()) << qPrintable(entry.text());
        EXPECT_EQ(entry.line->variantNumber, 1) << qPrintable(entry.text());
        EXPECT_EQ(entry.line->fingering.tablature(), entry.shownTab);
    }
}

TEST_F(SongSheetTest, TheSongsOwnSharpStaysWhateverTheSpelling)
{
    const SongSheet sheet = sheetOf(QStringLiteral("[D/F#] [Am]"), FlatsRus);
    EXPECT_EQ(sheet.items(), (QStringList{"D/F# (2 X 0 2 3 2)", "Am (X 0 2 2 1 0)"}));
    EXPECT_EQ(sheet.names, (QStringList{"D/F#", "Am"}));
}

TEST_F(SongSheetTest, ChordsTheBaseCannotHoldAreNamedAndLeftOut)
{
    // C13b9 has no kind; Cmaj7, G and Asus4 have no line in this base; Hm is
    // B minor, also not in it. A, Amaj and AM are one chord and one cell.
    const SongSheet sheet =
        sheetOf(QStringLiteral("[Cmaj7][Am][G][C13b9][Asus4][C][Hm][A][Amaj][AM]"));
    EXPECT_EQ(sheet.items(), (QStringList{"Am (X 0 2 2 1 0)", "C (X 3 2 0 1 0)", "A (X 0 2 2 2 0)"}));
    EXPECT_EQ(sheet.leftOut, (QStringList{"Cmaj7", "G", "C13b9", "Asus4", "Hm"}));
    const QString message = leftOutMessage(sheet.leftOut);
    for (const QString &name : sheet.leftOut)
        EXPECT_TRUE(message.contains(name)) << qPrintable(message);
}

// A song may name its own shapes anything: the name stands on the sheet
// with the song's shape; moved by a transposition it has no shape to keep.
TEST_F(SongSheetTest, AShapeUnderANameOfTheSongsOwnIsItsChord)
{
    const QString song = QStringLiteral("{define: Xyz7 base-fret 1 frets x 3 2 3 1 0}\n[Am]a [Xyz7]b [Qq]c");
    const SongSheet sheet = sheetOf(song);
    EXPECT_EQ(sheet.items(), (QStringList{"Am (X 0 2 2 1 0)", "Xyz7 (X 3 2 3 1 0)"}));
    EXPECT_EQ(sheet.notChords, QStringList{"Qq"});
    EXPECT_TRUE(sheet.leftOut.isEmpty());

    SongOptions moved;
    moved.transpose = 2;
    EXPECT_TRUE(sheetOf(song, moved).leftOut.contains(QStringLiteral("Xyz7")));
}

TEST_F(SongSheetTest, WhatIsNotAChordIsNeverMissing)
{
    const SongSheet sheet = sheetOf(QStringLiteral("{sot}\n[Am] [x2] [|] [N.C.] [Intro] [E] [Cmaj7]"));
    EXPECT_EQ(sheet.names, (QStringList{"Am", "E"})); // the tablature section never closed
    EXPECT_EQ(sheet.leftOut, QStringList{"Cmaj7"});
    EXPECT_EQ(sheet.notChords, (QStringList{"x2", "|", "N.C.", "Intro"}));
    EXPECT_EQ(sheet.unclosed.size(), 1);
}

TEST_F(SongSheetTest, MessagesCountInRussian)
{
    const struct {
        QString message;
        const char *expected; // UTF-8
    } cases[] = {
        {leftOutMessage({"Cmaj7"}), "Для Cmaj7 нет аппликатуры — 1 аккорд, он пропущен."},
        {leftOutMessage({"Cmaj7", "G"}), "Для Cmaj7, G нет аппликатуры — 2 аккорда, они пропущены."},
        {leftOutMessage(QStringList(5, "C9")), "Для C9, C9, C9, C9, C9 нет аппликатуры — 5 аккордов, они пропущены."},
        {notChordsMessage({"x2"}), "В скобках не аккорд — 1 пометка, она пропущена: x2."},
        {notChordsMessage({"x2", "|", "Intro"}), "В скобках не аккорды — 3 пометки, они пропущены: x2, |, Intro."},
        {unclosedMessage({{"start_of_tab", 3}}), "Раздел {start_of_tab} (строка 3) не закрыт; аккорды после его "
                                                 "начала прочитаны."},
        {unclosedMessage({{"sot", 1}, {"sog", 9}}), "Не закрыты 2 раздела: {sot} (строка 1), {sog} (строка 9); "
                                                    "аккорды после их начала прочитаны."},
        {songTooLongMessage(21, 0), "Аккорды песни не помещаются на лист: в песне 21 аккорд, а свободных мест в "
                                    "списке печати: 0 (на листе 132 клетки).\rУдалите ненужные аккорды из списка "
                                    "или сократите песню."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.message, QString::fromUtf8(c.expected));
}

TEST_F(SongSheetTest, SongsJoinTheListOnlyWhenTheyFitAll)
{
    const SongSheet song = sheetOf(QStringLiteral("[Am][C][E][Cmaj7]"));
    struct Case {
        const char *what;
        int itemsBefore;
        bool added;
        int itemsAfter;
        QStringList messageParts;
    } cases[] = {
        {"empty list", 0, true, 3, {"Cmaj7"}},
        {"just fits", MaxPrintItems - 3, true, MaxPrintItems, {"Cmaj7"}},
        {"one too many", MaxPrintItems - 2, false, MaxPrintItems - 2, {"3", "2", "132", "Cmaj7"}},
        {"full list", MaxPrintItems, false, MaxPrintItems, {"3", "0", "132", "Cmaj7"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PrintListModel list;
        list.setEntries(std::vector<PrintEntry>(size_t(c.itemsBefore), PrintEntry::parse(QStringLiteral("E (0 2 2 1 0 0)"))), 0);
        const SongAddition addition = addSongToList(list, song);
        EXPECT_EQ(addition.added, c.added);
        EXPECT_EQ(list.count(), c.itemsAfter);
        EXPECT_EQ(list.selected(), list.count() - 1);
        for (const QString &part : c.messageParts)
            EXPECT_TRUE(addition.message.contains(part)) << qPrintable(addition.message);
        if (c.added) {
            EXPECT_EQ(list.entry(list.count() - 3).text(), QStringLiteral("Am (X 0 2 2 1 0)"));
        }
    }
    // A chord repeated all through a long song takes one cell.
    PrintListModel fresh;
    EXPECT_TRUE(addSongToList(fresh, sheetOf(QString(200, u'x').replace(u'x', QStringLiteral("[Am]")))).added);
    EXPECT_EQ(fresh.count(), 1);
}

TEST_F(SongSheetTest, MoreThanASheetOfChordsIsRefused)
{
    SongSheet many;
    for (int i = 0; i <= MaxPrintItems; ++i)
        many.entries.push_back(PrintEntry::parse(QStringLiteral("Am (X 0 2 2 1 0)")));
    PrintListModel list;
    const SongAddition addition = addSongToList(list, many);
    EXPECT_FALSE(addition.added);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(addition.message, songTooLongMessage(MaxPrintItems + 1, MaxPrintItems));
}

// {capo: N}: the written chords are the shapes; moving the capo to K moves
// them by N - K. {transpose: N} moves the song as the option does.
TEST_F(SongSheetTest, TheSongsCapoAndTranspositionSetTheOptions)
{
    struct Case {
        const char *what;
        const char *song;
        std::optional<int> capo; // the user's capo; none: as the song says
        QStringList items;
        int entryCapo;
    } cases[] = {
        {"capo as the song says", "{capo: 4}\n[C] [Am]", std::nullopt, {"C (X 3 2 0 1 0)", "Am (X 0 2 2 1 0)"}, 4},
        {"capo taken off", "{capo: 4}\n[C]", 0, {"E (0 2 2 1 0 0)"}, 0},
        {"capo moved down", "{capo: 5}\n[G]", 3, {"A (X 0 2 2 2 0)"}, 3},
        {"transposed", "{transpose: -4}\n[E]", std::nullopt, {"C (X 3 2 0 1 0)"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ChordProSong song = ChordProSong::fromText(QString::fromUtf8(c.song));
        SongOptions options = withSongDirectives(song, {});
        if (c.capo)
            options.capo = *c.capo;
        const SongSheet sheet = songSheet(song, base, options, QStringLiteral("song.cho"));
        EXPECT_EQ(sheet.items(), c.items);
        for (const PrintEntry &entry : sheet.entries) {
            EXPECT_EQ(entry.songTitle, QStringLiteral("song.cho"));
            EXPECT_EQ(entry.songCapo, c.entryCapo);
        }
    }
    const SongSheet titled = sheetOf(QStringLiteral("{title: Дорога домой}\n[Am]"));
    ASSERT_EQ(titled.entries.size(), 1u);
    EXPECT_EQ(titled.entries.front().songTitle, QStringLiteral("Дорога домой"));
}

// A song's own fingering: the base's line for it when the base has one; a
// fingering that does not sound its chord is named.
TEST_F(SongSheetTest, TheSongsOwnFingerings)
{
    struct Case {
        const char *what;
        const char *song;
        QStringList items;
        const char *shapes; // UTF-8
        const char *note;   // UTF-8, "" for none
    } cases[] = {
        {"another variant of the base", "{define: Am base-fret 5 frets 1 3 3 1 1 1 fingers 1 3 4 1 1 1}\n[Am] [C]",
         {"Am (5 7 7 5 5 5)", "C (X 3 2 0 1 0)"},
         "Am — 5 7 7 5 5 5, пальцы 1 3 4 1 1 1 (на листе — она же, вариант 2 базы)", ""},
        {"the base's own shape", "{define: Am frets x 0 2 2 1 0}\n[Am]", {"Am (X 0 2 2 1 0)"},
         "Am — X 0 2 2 1 0 (на листе — она же, вариант 1 базы)", ""},
        {"not sounding its chord", "{define: Am frets x 0 2 2 1 3}\n[Am]", {"Am (X 0 2 2 1 0)"},
         "Am — X 0 2 2 1 3 (на листе — аппликатура базы: такой в базе нет)",
         "Аппликатура песни X 0 2 2 1 3 не даёт аккорд Am (звучит не из аккорда: G); она показана как написана."},
        {"missing a note", "{define: C frets x 3 2 x x x}\n[C]", {"C (X 3 2 0 1 0)"},
         "C — X 3 2 X X X (на листе — аппликатура базы: такой в базе нет)",
         "Аппликатура песни X 3 2 X X X не даёт аккорд C (не звучит: G); она показана как написана."},
        {"for a chord the song lacks", "{define: G frets 3 2 0 0 0 3}\n[Am]", {"Am (X 0 2 2 1 0)"},
         "G — 3 2 0 0 0 3 (в песне такого аккорда нет)", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SongSheet sheet = sheetOf(QString::fromUtf8(c.song));
        EXPECT_EQ(sheet.items(), c.items);
        EXPECT_EQ(sheet.ownShapes, QStringList{QString::fromUtf8(c.shapes)});
        EXPECT_EQ(sheet.directiveNotes, *c.note ? QStringList{QString::fromUtf8(c.note)} : QStringList{});
    }
}

TEST_F(SongSheetTest, ASongWithoutChordsSaysSo)
{
    PrintListModel list;
    const SongAddition addition = addSongToList(list, sheetOf(QStringLiteral("{title: Only words}\nla la la\n")));
    EXPECT_FALSE(addition.added);
    EXPECT_EQ(addition.message, SongWithoutChordsMessage);
}

} // namespace
} // namespace strunova
