// A song's chords against the generated base: named as the song spells
// them in each naming system, moved by a transposition and a capo, and the
// capo fret the advisor picks.
#include "chords/capo_advisor.h"
#include "chords/chord_base.h"
#include "chords/chord_record.h"
#include "print/song_sheet.h"

#include <gtest/gtest.h>

namespace strunova {
namespace {

constexpr int US = 0, Europe = 1, Rus = 2;
constexpr Spelling Sharps = Spelling::Sharps;
constexpr Spelling Flats = Spelling::Flats;

class SongTranspose : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        base = new TChordBase;
        base->load(QStringLiteral(STRUNOVA_PROGRAM_DIR "/base.zarnik"));
    }
    static void TearDownTestSuite()
    {
        delete base;
        base = nullptr;
    }
    static SongSheet sheetOf(const char *text, const SongOptions &options)
    {
        return songSheet(ChordProSong::fromText(QString::fromUtf8(text)), *base, options);
    }
    static TChordBase *base;
};
TChordBase *SongTranspose::base = nullptr;

TEST_F(SongTranspose, NamesKeepTheSongsSpellingInTheChosenNamingSystem)
{
    struct Case {
        const char *song;
        SongOptions options;
        QStringList names;
    } cases[] = {
        // The song's flats and sharps stay, whatever spelling is chosen.
        {"[Ebm7] [Bbm7] [Db6]", {US, Sharps}, {"Ebm7", "Bbm7", "Db6"}},
        {"[Ebm7] [Bbm7] [Db6]", {US, Flats}, {"Ebm7", "Bbm7", "Db6"}},
        {"[D#m] [F#/A#]", {US, Flats}, {"D#m", "F#/A#"}},
        {"[Ebm7] [Bbm7]", {Rus, Sharps}, {"Ebm7", "Hbm7"}},
        // B and H: a Czech song's B is B flat in European and Russian naming.
        {"[Dm] [B] [F] [C]", {Europe, Sharps}, {"Dm", "B", "F", "C"}},
        {"[Dm] [B] [F] [C]", {Rus, Sharps}, {"Dm", "Hb", "F", "C"}},
        {"[Dm] [B] [F] [C]", {US, Sharps}, {"Dm", "B", "F", "C"}},
        {"[H7] [Em]", {Europe, Sharps}, {"H7", "Em"}},
        {"[H7] [Em]", {US, Sharps}, {"B7", "Em"}},
        // A song with H means B flat by B even when read the American way.
        {"[Hm] [B] [G]", {US, Sharps}, {"Bm", "Bb", "G"}},
        {"[Hm] [B] [G]", {Rus, Sharps}, {"Hm", "Hb", "G"}},
        // German and solfège names.
        {"[Es] [As] [Fis] [Cismi]", {Europe, Sharps}, {"Eb", "Ab", "F#", "C#m"}},
        {"[Do] [Lam] [Sib] [Sol7]", {US, Sharps}, {"C", "Am", "Bb", "G7"}},
        {"[Do] [Lam] [Sib] [Sol7]", {Europe, Sharps}, {"C", "Am", "B", "G7"}},
        // Transposition: the new accidentals in the chosen spelling.
        {"[C] [Am] [F] [G]", {US, Sharps, 1}, {"C#", "A#m", "F#", "G#"}},
        {"[C] [Am] [F] [G]", {US, Flats, 1}, {"Db", "Bbm", "Gb", "Ab"}},
        {"[C] [Am] [F] [G]", {Rus, Flats, 1}, {"Db", "Hbm", "Gb", "Ab"}},
        {"[C] [Am] [F] [G]", {Europe, Flats, -2}, {"B", "Gm", "Eb", "F"}},
        {"[Eb] [Bb]", {US, Sharps, 2}, {"F", "C"}},
        {"[D/F#]", {US, Flats, 1}, {"Eb/G"}},
        // The capo: shapes a fret lower, named as fingered; a transposition
        // the capo undoes leaves the song as written.
        {"[Ab] [Db] [Eb] [Fm]", {US, Sharps, 0, 1}, {"G", "C", "D", "Em"}},
        {"[Bb] [F] [Gm] [Eb]", {US, Sharps, 0, 3}, {"G", "D", "Em", "C"}},
        {"[Eb] [Gb]", {US, Sharps, 2, 2}, {"Eb", "Gb"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.song << " notation " << c.options.notation << " transpose "
                                          << c.options.transpose << " capo " << c.options.capo);
        const SongSheet sheet = sheetOf(c.song, c.options);
        EXPECT_EQ(sheet.names, c.names);
        EXPECT_TRUE(sheet.leftOut.isEmpty()) << qPrintable(sheet.leftOut.join(' '));
    }
}

TEST_F(SongTranspose, ACzechBIsTheShapeOfBFlat)
{
    // Read the European way, B takes B flat's variant 1; read the American
    // way, it takes B's. Both names read "B".
    const SongSheet european = sheetOf("[B]", {Europe, Sharps});
    const SongSheet american = sheetOf("[B]", {US, Sharps});
    const SongSheet bFlat = sheetOf("[Bb]", {US, Sharps});
    const SongSheet bNatural = sheetOf("[H]", {US, Sharps});
    ASSERT_EQ(european.items().size(), 1);
    EXPECT_EQ(european.items().first().section(u' ', 1), bFlat.items().first().section(u' ', 1));
    EXPECT_EQ(american.items().first().section(u' ', 1), bNatural.items().first().section(u' ', 1));
    EXPECT_NE(european.items(), american.items());
}

TEST_F(SongTranspose, OpenShapesAreFirstPositionShapesWithAnOpenStringAndNoBarre)
{
    const struct {
        const char *tab;     // string 1 first, as the base stores it
        const char *fingers; // string 1 first
        bool open;
    } cases[] = {
        {"0 1 0 2 3 X", "010230", true},   // C
        {"3 0 0 0 2 3", "300012", true},   // G
        {"2 0 2 1 2 X", "403120", true},   // B7
        {"1 1 2 3 3 1", "112341", false},  // F: a full barre
        {"1 1 2 0 X X", "112000", false},  // Dm7: the first finger across two strings
        {"2 3 4 4 2 X", "124310", false},  // Bm: no open string
        {"0 5 5 5 7 X", "012340", false},  // above the third fret
        {"X X X X X X", "000000", false},  // nothing sounds open
    };
    for (const auto &c : cases) {
        TChordRecord record;
        record.tab = QString::fromLatin1(c.tab);
        record.fingers = QString::fromLatin1(c.fingers);
        EXPECT_EQ(isOpenShape(record), c.open) << c.tab;
    }
}

TEST_F(SongTranspose, TheCapoAdvisorFindsTheEasyShapesOfASongInAFlat)
{
    const ChordProSong song = ChordProSong::fromText(QStringLiteral("{title: In A flat}\n[Ab]la [Db]la [Eb]la [Fm]la [Ab]"));
    const CapoAdvice advice = adviseSongCapo(song, *base, {US, Sharps});
    EXPECT_EQ(advice.fret, 1);
    EXPECT_EQ(advice.chords, 4);
    EXPECT_EQ(advice.openChords[1], 4);
    EXPECT_EQ(advice.openChords[0], 0); // all four are barre chords as written
    // Capo 4: E, A, B, C#m — E and A open, B and C#m barres.
    EXPECT_EQ(advice.openChords[4], 2);

    SongOptions options{US, Sharps};
    options.capo = advice.fret;
    EXPECT_EQ(songSheet(song, *base, options).items(),
              (QStringList{"G (3 2 0 0 0 3)", "C (X 3 2 0 1 0)", "D (X X 0 2 3 2)", "Em (0 2 2 0 0 0)"}));
    const QString text = capoAdviceText(advice);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Каподастр на 1-м ладу: открытых аккордов 4 из 4."))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("0 — 0, 1 — 4,"))) << qPrintable(text);
}

TEST_F(SongTranspose, TheAdvisorKeepsTheLowerFretOnATieAndFollowsTheTransposition)
{
    struct Case {
        const char *song;
        int transpose;
        int fret;
    } cases[] = {
        {"[C] [G] [Am] [F]", 0, 5},    // F is a barre as written; the capo at 5 gives G D Em C
        {"[C] [G]", 0, 0},            // open at 0 and at 5 (G D): the lower fret
        {"[Ab] [Db] [Eb] [Fm]", 1, 2}, // A D E F#m transposed: capo 2 gives G C D Em
        {"[Cmaj7] [x2]", 0, 0},       // nothing the base knows: no capo
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.song);
        SongOptions options{US, Sharps};
        options.transpose = c.transpose;
        EXPECT_EQ(adviseSongCapo(ChordProSong::fromText(QString::fromUtf8(c.song)), *base, options).fret, c.fret);
    }
}

} // namespace
} // namespace strunova
