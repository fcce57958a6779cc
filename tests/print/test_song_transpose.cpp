// A song's chords against the generated base: named as the song spells
// them in each naming system, moved by a transposition and a capo, and the
// capo fret the advisor picks.
#include "chords/capo_advisor.h"
#include "chords/chord_base.h"
#include "chords/chord_record.h"
#include "print/song_sheet.h"

#include <gtest/gtest.h>

#include <stdexcept>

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
        // Under США too: Dm, B, F, C lies in D minor only with B flat.
        {"[Dm] [B] [F] [C]", {US, Sharps}, {"Dm", "Bb", "F", "C"}},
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

// What a plain B means, decided from the song when it writes no H.
TEST_F(SongTranspose, TheSongDecidesWhatItsBMeans)
{
    using Reason = LetterBChoice::Reason;
    constexpr LetterB Natural = LetterB::BNatural, Flat = LetterB::BFlat;
    struct Case {
        const char *what;
        const char *song;
        SongOptions options;
        LetterB reading;
        Reason reason;
        const char *text; // UTF-8
        QStringList names;
    } cases[] = {
        {"a Russian song without H under США", "[Dm]Ночь [B]и [C]день [F]\n[Dm] [B] [C] [Dm]", {US, Sharps}, Flat,
         Reason::BetterKey, "B читается как B♭: аккорды песни ложатся в ре минор", {"Dm", "Bb", "C", "F"}},
        {"an English song under Рус", "[B]Hey [E]there [F#m]oh [A]yeah\n[B] [E]", {Rus, Sharps}, Natural,
         Reason::BetterKey, "B читается как H: аккорды песни ложатся в ми мажор", {"H", "E", "F#m", "A"}},
        {"the same under Европа", "[B]Hey [E]there [F#m]oh [A]yeah\n[B] [E]", {Europe, Sharps}, Natural,
         Reason::BetterKey, "B читается как H: аккорды песни ложатся в ми мажор", {"H", "E", "F#m", "A"}},
        // B beside Bb: two chords, not one read twice.
        {"B and Bb under Европа", "[Bb] [Eb] [B] [E]", {Europe, Sharps}, Natural, Reason::WritesBAndBFlat,
         "B читается как H: в песне есть и B, и Bb", {"B", "Eb", "H", "E"}},
        {"B and Bb under США", "[Bb] [Eb] [B] [E]", {US, Sharps}, Natural, Reason::WritesBAndBFlat,
         "B читается как H: в песне есть и B, и Bb", {"Bb", "Eb", "B", "E"}},
        // A song with H keeps today's rule.
        {"a song with H", "[Hm] [B] [G] [D]", {US, Sharps}, Flat, Reason::WritesH, "B читается как B♭: в песне есть H",
         {"Bm", "Bb", "G", "D"}},
        // Both readings fit a key as well: the naming system's reading.
        {"one B alone under Рус", "[B] [B7]", {Rus, Sharps}, Flat, Reason::EvenKeys, nullptr, {"Hb", "Hb7"}},
        {"one B alone under США", "[B] [B7]", {US, Sharps}, Natural, Reason::EvenKeys, nullptr, {"B", "B7"}},
        {"no B at all", "[Am] [Dm] [E7]", {US, Sharps}, Natural, Reason::NoPlainB, "", {"Am", "Dm", "E7"}},
        // The user's own choice wins over the song's.
        {"chosen", "[Dm] [B] [C] [F]", {US, Sharps, 0, 0, 0, Natural}, Natural, Reason::Chosen,
         "B читается как H: так выбрано", {"Dm", "B", "C", "F"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ChordProSong song = ChordProSong::fromText(QString::fromUtf8(c.song));
        const LetterBChoice choice = songLetterB(song, c.options);
        EXPECT_EQ(choice.reading, c.reading);
        EXPECT_EQ(choice.reason, c.reason);
        if (c.text) {
            EXPECT_EQ(letterBText(choice), QString::fromUtf8(c.text));
        }
        const SongSheet sheet = songSheet(song, *base, c.options);
        EXPECT_EQ(sheet.names, c.names);
        EXPECT_TRUE(sheet.leftOut.isEmpty()) << qPrintable(sheet.leftOut.join(' '));
    }
}

TEST_F(SongTranspose, TheBestKeyCountsEveryOccurrence)
{
    struct Case {
        const char *song;
        MusicalKey key;
        int fitting;
        int counted;
        const char *name; // UTF-8
    } cases[] = {
        // Dm Bb C F fits D minor and F major alike; the song opens on Dm.
        {"[Dm] [Bb] [C] [F]", {2, true}, 4, 4, "ре минор"},
        {"[F] [Bb] [C] [Dm]", {5, false}, 4, 4, "фа мажор"},
        // A minor's dominant seventh fits its harmonic minor.
        {"[Am] [Dm] [E7] [Am]", {9, true}, 4, 4, "ля минор"},
        // Played more often, a chord weighs more: by distinct chords C major
        // and G major fit as well, but D, outside C major, is played thrice.
        {"[C] [F] [G] [D] [D] [D]", {7, false}, 5, 6, "соль мажор"},
        {"[Eb] [Ab] [Bb7] [Cm]", {3, false}, 4, 4, "ми-бемоль мажор"},
        {"[F#m] [C#7] [D]", {6, true}, 3, 3, "фа-диез минор"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.song);
        const ChordProSong song = ChordProSong::fromText(QString::fromUtf8(c.song));
        QList<SongChord> chords;
        for (const QString &name : song.chordOccurrences())
            chords << *parseSongChord(name);
        const KeyFit fit = bestKey(chords);
        EXPECT_EQ(fit.key, c.key);
        EXPECT_EQ(fit.fitting, c.fitting);
        EXPECT_EQ(fit.counted, c.counted);
        EXPECT_EQ(keyName(fit.key), QString::fromUtf8(c.name));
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
        record.fingering = *Fingering::fromBaseFields(record.tab, record.fingers, standardGuitar());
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
        const char *what;
        const char *song;
        int transpose;
        int fret;
    } cases[] = {
        {"three quarters open already", "[C] [G] [Am] [F]", 0, 0},
        {"in D, one barre", "[D] [G] [A] [Bm] [D] [G] [A] [D]", 0, 0},
        {"in E, one barre", "[E] [A] [B7] [C#m] [E] [A]", 0, 0},
        {"open at 0 and at 5", "[C] [G]", 0, 0},
        {"all barres, open at 3", "[Bb] [F] [Gm] [Eb]", 0, 3},
        {"transposed into A flat", "[G] [C] [D] [Em]", 1, 1},
        {"nothing the base knows", "[Cmaj13] [x2]", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SongOptions options{US, Sharps};
        options.transpose = c.transpose;
        const CapoAdvice advice = adviseSongCapo(ChordProSong::fromText(QString::fromUtf8(c.song)), *base, options);
        EXPECT_EQ(advice.fret, c.fret) << qPrintable(capoAdviceText(advice));
    }
}

// Where the figures show a fret with more open chords than the advice, the
// advice says why that fret is not taken, by the rule that passed it over.
TEST_F(SongTranspose, TheAdviceSaysWhyAFretWithMoreOpenChordsIsNotTaken)
{
    struct Case {
        const char *what;
        const char *song;
        CapoAdvice::PassedOver why;
        const char *says;
    } cases[] = {
        {"three quarters open already", "[C] [G] [Am] [F] [C]", CapoAdvice::PassedOver::AlreadyOpen,
         "не меньше трёх четвертей"},
        {"the other fret opens one chord more", "[D] [G] [Bb] [F] [C]", CapoAdvice::PassedOver::OneMoreChord,
         "только на один больше"},
        {"two more chords open, but rarely played",
         "[C] [C] [C] [C] [C] [C] [G] [G] [G] [G] [G] [G] [Bm] [Bm] [Bm] [Bm] [Bm] [Bm] [F] [Bb]",
         CapoAdvice::PassedOver::LittleMorePlayed, "прибавка меньше 25 %"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const CapoAdvice advice = adviseSongCapo(ChordProSong::fromText(QString::fromUtf8(c.song)), *base, {US, Sharps});
        const QString text = capoAdviceText(advice);
        EXPECT_EQ(advice.fret, 0) << qPrintable(text);
        EXPECT_EQ(advice.passedOverBecause, c.why) << qPrintable(text);
        ASSERT_GT(advice.passedOver, 0);
        EXPECT_GT(advice.openChords[size_t(advice.passedOver)], advice.openChords[0]);
        EXPECT_TRUE(text.contains(QStringLiteral("На %1-м ладу открытых аккордов %2, но")
                                      .arg(advice.passedOver)
                                      .arg(advice.openChords[size_t(advice.passedOver)])))
            << qPrintable(text);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << qPrintable(text);
    }
    // No fret opens more than the advice: nothing more is said.
    const CapoAdvice capo = adviseSongCapo(ChordProSong::fromText(QStringLiteral("[Ab] [Db] [Eb] [Fm]")), *base, {US, Sharps});
    EXPECT_EQ(capo.passedOver, 0);
    EXPECT_FALSE(capoAdviceText(capo).contains(QStringLiteral(", но ")));
}

// Chords no base lists count with their generated variant 1: slashes over
// sus2, maj7 and add9 a semitone above Dsus2/F#, Fmaj7/C and Cadd9/E, all
// three open shapes at capo 1.
TEST_F(SongTranspose, TheAdvisorCountsGeneratedChords)
{
    const CapoAdvice advice = adviseSongCapo(
        ChordProSong::fromText(QStringLiteral("[Ebsus2/G] [Gbmaj7/Db] [Dbadd9/F] [Ebsus2/G]")), *base, {US, Sharps});
    EXPECT_EQ(advice.chords, 3);
    EXPECT_EQ(advice.fret, 1) << qPrintable(capoAdviceText(advice));
    EXPECT_EQ(advice.openChords[1], 3);
    EXPECT_EQ(advice.openOccurrences[1], 4);
}

// The advice counts the chords as played: a capo must bring two more
// distinct chords and a quarter more of the playing to open shapes, and
// frets 6 and 7 must open every chord.
TEST_F(SongTranspose, TheAdvisorWeighsTheChordsAsPlayed)
{
    struct Case {
        const char *what;
        const char *song;
        int fret;
        int openAtFret; // occurrences open at the advised fret
        int occurrences;
    } cases[] = {
        // Capo 3 opens F and Bb (as D and G), played once each in twenty.
        {"two more chords open, but rarely played",
         "[C] [C] [C] [C] [C] [C] [G] [G] [G] [G] [G] [G] [Bm] [Bm] [Bm] [Bm] [Bm] [Bm] [F] [Bb]", 0, 12, 20},
        {"the same chords, F and Bb played often",
         "[F] [F] [F] [F] [F] [F] [Bb] [Bb] [Bb] [Bb] [Bb] [Bb] [C] [G] [Bm]", 3, 14, 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const CapoAdvice advice = adviseSongCapo(ChordProSong::fromText(QString::fromUtf8(c.song)), *base, {US, Sharps});
        EXPECT_EQ(advice.fret, c.fret) << qPrintable(capoAdviceText(advice));
        EXPECT_EQ(advice.openOccurrences[size_t(advice.fret)], c.openAtFret);
        EXPECT_EQ(advice.occurrences, c.occurrences);
    }
    // The figures: distinct chords as today, and the share of the playing.
    const CapoAdvice none = adviseSongCapo(ChordProSong::fromText(QStringLiteral("[C] [G] [Am] [F] [C]")), *base, {US, Sharps});
    EXPECT_EQ(capoAdviceText(none),
              QStringLiteral("Каподастр не нужен: открытых аккордов 3 из 4. По ладам (лад — открытых): 0 — 3, 1 — %1, "
                             "2 — %2, 3 — %3, 4 — %4, 5 — %5, 6 — %6, 7 — %7. Открытыми играется 80 % аккордов песни."
                             " На 5-м ладу открытых аккордов 4, но и без каподастра открытыми играется не меньше трёх"
                             " четвертей аккордов песни.")
                  .arg(none.openChords[1]).arg(none.openChords[2]).arg(none.openChords[3]).arg(none.openChords[4])
                  .arg(none.openChords[5]).arg(none.openChords[6]).arg(none.openChords[7]));
}

} // namespace
} // namespace strunova

namespace strunova {
namespace {

const Instrument &tableRow(const char *alias)
{
    for (const Instrument &instrument : instrumentTable())
        if (instrument.alias == QLatin1String(alias))
            return instrument;
    throw std::logic_error(alias);
}

// A shape as players write it, the first written string first: frets and
// fingers ("X" or "0" where no finger stops the string).
TChordRecord shapeOn(const Instrument &instrument, const char *tab, const char *fingers)
{
    TChordRecord record;
    record.fingering = Fingering::fromTablature(QString::fromLatin1(tab), instrument).value();
    const QStringList digits = QString::fromLatin1(fingers).split(u' ');
    for (int i = 0; i < int(digits.size()); ++i)
        record.fingering.setFinger(instrument.stringCount() - i, digits[i].toInt());
    return record;
}

// The same rule on four and seven strings: an open string, no barre, and
// nothing past the frets a hand spans from the nut, which on the
// ukulele's short neck is the fourth (its Em), on guitars the third.
TEST(OpenShapes, OnTheUkuleleAndTheSevenStringGuitar)
{
    const struct {
        const char *alias;
        const char *what;
        const char *tab;
        const char *fingers;
        bool open;
    } cases[] = {
        {"ukulele", "C", "0 0 0 3", "0 0 0 3", true},
        {"ukulele", "G", "0 2 3 2", "0 1 3 2", true},
        {"ukulele", "Em reaching the fourth fret", "0 4 3 2", "0 3 2 1", true},
        {"ukulele", "D with three fingers", "2 2 2 0", "1 2 3 0", true},
        {"ukulele", "D with the first finger across", "2 2 2 0", "1 1 1 0", false},
        {"ukulele", "Cm barred", "0 3 3 3", "0 1 1 1", false},
        {"ukulele", "E, no open string", "4 4 4 2", "2 3 4 1", false},
        {"ukulele", "Ab past the fourth fret", "5 3 4 3", "3 1 2 1", false},
        {"seven-string", "G, every string open", "0 0 0 0 0 0 0", "0 0 0 0 0 0 0", true},
        {"seven-string", "Em", "X 0 0 2 0 0 2", "X 0 0 1 0 0 2", true},
        {"seven-string", "Bm up at the fourth fret", "X X 0 0 4 3 4", "X X 0 0 2 1 3", false},
        {"seven-string", "A barred", "X 2 2 2 2 2 2", "X 1 1 1 1 1 1", false},
    };
    for (const auto &c : cases) {
        const Instrument &instrument = tableRow(c.alias);
        EXPECT_EQ(isOpenShape(shapeOn(instrument, c.tab, c.fingers), instrument.reach), c.open)
            << c.alias << ": " << c.what;
    }
    // With the guitar's third fret as the limit the ukulele's Em is no open shape.
    EXPECT_FALSE(isOpenShape(shapeOn(tableRow("ukulele"), "0 4 3 2", "0 3 2 1")));
}

// The advice for the instrument played: on the ukulele the shapes it has
// open (C 0003, F 2010, G 0232, Am 2000, Em 0432 ...) decide, not the
// guitar's, and the sheet with the capo advised fingers those shapes.
TEST_F(SongTranspose, TheAdvisorJudgesTheShapesOfTheInstrumentPlayed)
{
    const QStringList ukuleleCFGAm{"C (0 0 0 3) [ukulele]", "F (2 0 1 0) [ukulele]", "G (0 2 3 2) [ukulele]",
                                   "Am (2 0 0 0) [ukulele]"};
    const struct {
        const char *what;
        const char *song;
        int guitarFret;
        int ukuleleFret;
        int ukuleleOpen; // distinct chords open at the ukulele's fret
        QStringList ukuleleSheet; // with the ukulele's capo; empty: not checked
    } cases[] = {
        // Guitar: capo 1 gives D G A Bm; ukulele: capo 3 gives C F G Am.
        {"in E flat", "[Eb] [Ab] [Bb] [Cm] [Eb] [Ab] [Bb] [Eb]", 1, 3, 4, ukuleleCFGAm},
        // Guitar: E and A open, fine as it is; ukulele: C F G Am at the fourth fret.
        {"in E", "[E] [A] [B] [C#m] [E] [A]", 0, 4, 4, ukuleleCFGAm},
        // Guitar: G C D Em at the third fret; ukulele: F, Gm and Eb are open already.
        {"in B flat", "[Bb] [Eb] [F] [Gm] [Bb]", 3, 0, 3, {}},
        // Open on both; on the ukulele Em counts with its fourth fret.
        {"in G", "[Em] [C] [G] [D]", 0, 0, 4, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ChordProSong song = ChordProSong::fromText(QString::fromUtf8(c.song));
        const CapoAdvice guitar = adviseSongCapo(song, *base, {US, Sharps});
        EXPECT_EQ(guitar.fret, c.guitarFret) << qPrintable(capoAdviceText(guitar));

        SongOptions options{US, Sharps};
        options.instrument = tableRow("ukulele");
        const CapoAdvice ukulele = adviseSongCapo(song, *base, options);
        EXPECT_EQ(ukulele.fret, c.ukuleleFret) << qPrintable(capoAdviceText(ukulele));
        EXPECT_EQ(ukulele.openChords[size_t(ukulele.fret)], c.ukuleleOpen) << qPrintable(capoAdviceText(ukulele));
        if (!c.ukuleleSheet.isEmpty()) {
            options.capo = ukulele.fret;
            EXPECT_EQ(songSheet(song, *base, options).items(), c.ukuleleSheet);
        }
    }
}

} // namespace
} // namespace strunova
