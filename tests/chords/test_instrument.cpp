// The instrument table and tunings as a player names them.
#include "chords/instrument.h"

#include <gtest/gtest.h>

using strunova::Instrument;

namespace {

// One expected table row. In these rows only the ukulele expects reentrant() to be true, and its
// written order 67, 60, 64, 69 is also the only one that does not climb from first to last.
struct Row {
    const char *name;
    const char *alias;
    std::vector<int> openNotes; // MIDI, the first written string first
    bool reentrant;
};

} // namespace

// Pairs table[i] with rows[i], so the instruments must come in exactly this order and not merely
// be present.
TEST(InstrumentTable, HoldsTheInstrumentsPlayersAskForInBookOrder)
{
    const Row rows[]{
        {"Гитара", "guitar", {40, 45, 50, 55, 59, 64}, false},
        {"Гитара, Drop D", "drop-d", {38, 45, 50, 55, 59, 64}, false},
        {"Гитара, DADGAD", "dadgad", {38, 45, 50, 55, 57, 62}, false},
        {"Гитара, открытый соль", "open-g", {38, 43, 50, 55, 59, 62}, false},
        {"Гитара, открытый ре", "open-d", {38, 45, 50, 54, 57, 62}, false},
        {"Гитара, на полтона ниже", "e-flat", {39, 44, 49, 54, 58, 63}, false},
        {"Семиструнная гитара", "seven-string", {38, 43, 47, 50, 55, 59, 62}, false},
        {"Укулеле", "ukulele", {67, 60, 64, 69}, true},
    };
    const std::vector<Instrument> &table = strunova::instrumentTable();
    // The size check comes first and stops the test, so the loop never reads rows[i] past the end
    // of rows when the table is longer.
    ASSERT_EQ(table.size(), std::size(rows));
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(rows[i].alias);
        EXPECT_EQ(table[i].name, QString::fromUtf8(rows[i].name));
        EXPECT_EQ(table[i].alias, QLatin1String(rows[i].alias));
        EXPECT_EQ(table[i].openNotes, rows[i].openNotes);
        EXPECT_EQ(table[i].reentrant(), rows[i].reentrant);
    }
    // The first row must compare equal to the value standardGuitar() returns, not just have the
    // same notes.
    EXPECT_EQ(table.front(), strunova::standardGuitar());
    // String 1 is the last written: the ukulele's A, the seven-string's D4.
    EXPECT_EQ(table.back().openNote(1), 69);
    // The first written note, 67, is string 4, the highest number a four-string row has.
    EXPECT_EQ(table.back().openNote(4), 67);
    // Index 6 is the seven-string row by the order checked above. Its string 7 is the first
    // written note, D2 = 38.
    EXPECT_EQ(table[6].openNote(7), 38);
}

// A row is found by its name in any letter case, or by its alias with blanks around it. Notes with
// octaves give a row when they equal its open notes, and otherwise give an empty alias. Flats and
// sharps count in ASCII or in the musical signs, so Eb2 and D#2 both give 39, one below E2 = 40. A
// tuning of one's own keeps its written order: A4 D4 F#4 B4 stays 69, 62, 66, 71.
TEST(ParseTuning, TakesANameAnAliasOrTheNotesOfTheStrings)
{
    const struct {
        const char *text;
        const char *alias; // the table row it gives; "" for a tuning of one's own
        std::vector<int> openNotes;
    } cases[]{
        {"Укулеле", "ukulele", {67, 60, 64, 69}},
        {"укулеле", "ukulele", {67, 60, 64, 69}},
        {"UKULELE", "ukulele", {67, 60, 64, 69}},
        {"seven-string", "seven-string", {38, 43, 47, 50, 55, 59, 62}},
        {"Гитара, Drop D", "drop-d", {38, 45, 50, 55, 59, 64}},
        {"  drop-d ", "drop-d", {38, 45, 50, 55, 59, 64}},
        // Notes that make a row give the row.
        {"D2 A2 D3 G3 B3 E4", "drop-d", {38, 45, 50, 55, 59, 64}},
        {"E2 A2 D3 G3 B3 E4", "guitar", {40, 45, 50, 55, 59, 64}},
        {"Eb2 Ab2 Db3 Gb3 Bb3 Eb4", "e-flat", {39, 44, 49, 54, 58, 63}},
        {"E♭2 A♭2 D♭3 G♭3 B♭3 E♭4", "e-flat", {39, 44, 49, 54, 58, 63}},
        {"D#2 G#2 C#3 F#3 A#3 D#4", "e-flat", {39, 44, 49, 54, 58, 63}},
        {"D♯2 G♯2 C♯3 F♯3 A♯3 D♯4", "e-flat", {39, 44, 49, 54, 58, 63}},
        // Tunings of one's own, four to seven strings.
        {"C2 G2 D3 A3", "", {36, 43, 50, 57}},
        {"c2 g2 d3 g3 c4", "", {36, 43, 50, 55, 60}},
        {"B1 E2 A2 D3 G3 B3 E4", "", {35, 40, 45, 50, 55, 59, 64}},
        {"A4 D4 F#4 B4", "", {69, 62, 66, 71}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        QString problem;
        // The problem text is printed only if the tuning is refused, which shows why a case
        // failed.
        const std::optional<Instrument> instrument = strunova::parseTuning(QString::fromUtf8(c.text), &problem);
        ASSERT_TRUE(instrument.has_value()) << problem.toStdString();
        EXPECT_EQ(instrument->alias, QLatin1String(c.alias));
        EXPECT_EQ(instrument->openNotes, c.openNotes);
        // Even a tuning of one's own must come back with a usable neck length and a name to show.
        EXPECT_GT(instrument->highestFret, 0);
        EXPECT_FALSE(instrument->name.isEmpty());
    }
}

// Each reason is only a fragment of the message. A word that is no note is quoted back, as «H2»
// and «E42» are. Notes without an octave get their own message, and the counts 1, 3 and 8 fall
// outside the four to seven strings that parseTuning takes.
TEST(ParseTuning, SaysWhyATuningIsNotUnderstood)
{
    const struct {
        const char *text;
        const char *reason; // a part of the problem text
    } cases[]{
        {"", "не указан"},
        {"banjo", "нет такого инструмента"},
        {"H2 A2 D3 G3 B3 E4", "«H2»"},
        {"E A D G B E", "не нота с октавой"},
        {"E2 A2 D3 G3 B3 E42", "«E42»"},
        {"G4 C4 E4", "струн 3"},
        {"E2", "струн 1"},
        {"B0 E1 A1 D2 G2 B2 E3 A3", "струн 8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        QString problem;
        EXPECT_FALSE(strunova::parseTuning(QString::fromUtf8(c.text), &problem).has_value());
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.reason))) << problem.toStdString();
    }
}

TEST(ParseTuning, WritesTheNotesBackAsTheyWereMeant)
{
    EXPECT_EQ(strunova::tuningNotesText(strunova::standardGuitar()), QStringLiteral("E2 A2 D3 G3 B3 E4"));
    EXPECT_EQ(strunova::parseOctaveNote(QStringLiteral("C4")), 60);
    // The flat lowers C4 = 60 by one across the octave line, giving 59, which is B3. Likewise B#3
    // = 59 + 1 = 60.
    EXPECT_EQ(strunova::parseOctaveNote(QStringLiteral("Cb4")), 59); // C flat is B3
    EXPECT_EQ(strunova::parseOctaveNote(QStringLiteral("B#3")), 60);
    EXPECT_FALSE(strunova::parseOctaveNote(QStringLiteral("C")).has_value());
    // Parsed standard notes count as the standard guitar. Drop D does not, because its lowest
    // string is 38 and not 40.
    EXPECT_TRUE(strunova::tunedAsStandardGuitar(*strunova::parseTuning(QStringLiteral("E2 A2 D3 G3 B3 E4"))));
    EXPECT_FALSE(strunova::tunedAsStandardGuitar(*strunova::parseTuning(QStringLiteral("drop-d"))));
}
