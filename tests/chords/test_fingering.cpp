// The typed values the chord code passes around: an instrument and a
// fingering on it, read from the texts where they enter the program.
#include "chords/fingering.h"
#include "chords/instrument.h"

#include <gtest/gtest.h>

using namespace strunova;

namespace {

TEST(Instrument, TheStandardGuitarIsOneValue)
{
    const Instrument &guitar = standardGuitar();
    EXPECT_EQ(guitar.name, QStringLiteral("Гитара"));
    EXPECT_EQ(guitar.openNotes, (std::vector<int>{40, 45, 50, 55, 59, 64})); // E2 A2 D3 G3 B3 E4
    EXPECT_EQ(guitar.stringCount(), 6);
    EXPECT_EQ(guitar.highestFret, 15);
    EXPECT_EQ(guitar.openNote(1), 64);
    EXPECT_EQ(guitar.openNote(6), 40);
    EXPECT_EQ(guitar.note(2, 1), 60); // middle C
    // Any other tuning is a value of the same kind; a ukulele's high G
    // string is written first although it is not the lowest.
    const Instrument ukulele{QStringLiteral("Укулеле"), {67, 60, 64, 69}, 12};
    EXPECT_EQ(ukulele.openNote(4), 67);
    EXPECT_EQ(ukulele.openNote(1), 69);
}

TEST(Fingering, ReadsATypedTablatureExactlyAsWritten)
{
    struct Case {
        const char *typed;
        const char *read; // as shown again; "" when it is no tablature
    } const cases[] = {
        {"X 0 2 2 1 0", "X 0 2 2 1 0"},
        {"3 2 0 0 0 3", "3 2 0 0 0 3"},
        {"X 12 14 14 13 12", "X 12 14 14 13 12"},
        {"X X X X X X", "X X X X X X"},
        // A seventh token, and whatever follows the sixth's blank, is left out.
        {"X 0 2 2 1 0 5", "X 0 2 2 1 0"},
        {"X 0 2 2 1 0 ", "X 0 2 2 1 0"},
        // No tablature: a lower-case x, two blanks, a leading blank, too few
        // strings, a fret past the neck, a leading zero, a sign, no text.
        {"x 0 2 2 1 0", ""},
        {"X  0 2 2 1 0", ""},
        {" X 0 2 2 1 0", ""},
        {"0 2 2", ""},
        {"X 0 2 2 1 16", ""},
        {"X 0 2 2 1 01", ""},
        {"X 0 2 2 1 -1", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<Fingering> shape = Fingering::fromTablature(QString::fromUtf8(c.typed), standardGuitar());
        EXPECT_EQ(shape ? shape->tablature() : QString(), QString::fromUtf8(c.read));
    }
}

TEST(Fingering, StringsAreNumberedAsPlayersNumberThem)
{
    const Fingering am = *Fingering::fromBaseFields(QStringLiteral("0 1 2 2 0 X"), QStringLiteral("013200"),
                                                     standardGuitar());
    EXPECT_EQ(am.stringCount(), 6);
    EXPECT_EQ(am.fret(1), 0);
    EXPECT_EQ(am.fret(2), 1);
    EXPECT_EQ(am.finger(2), 1);
    EXPECT_EQ(am.finger(4), 2);
    EXPECT_EQ(am.fret(6), Fingering::Muted);
    EXPECT_EQ(am.fret(7), Fingering::Muted) << "a string the instrument lacks never sounds";
    EXPECT_EQ(am.tablature(), QStringLiteral("X 0 2 2 1 0"));
    EXPECT_EQ(am.baseTab(), QStringLiteral("0 1 2 2 0 X"));
    EXPECT_EQ(am.fingerDigits(), QStringLiteral("013200"));
    EXPECT_TRUE(am.sounds());
    EXPECT_FALSE(Fingering(6).sounds());

    // The same frets with other fingers are the same grip for a search, not
    // the same fingering.
    const Fingering typed = *Fingering::fromTablature(QStringLiteral("X 0 2 2 1 0"), standardGuitar());
    EXPECT_TRUE(typed.sameFrets(am));
    EXPECT_NE(typed, am);
}

TEST(Fingering, BaseFieldsMustNameEveryStringOnce)
{
    const Instrument &guitar = standardGuitar();
    EXPECT_FALSE(Fingering::fromBaseFields(QStringLiteral("0 1 2 2 0 X 3"), QStringLiteral("013200"), guitar));
    EXPECT_FALSE(Fingering::fromBaseFields(QStringLiteral("0 1 2 2 0"), QStringLiteral("013200"), guitar));
    EXPECT_FALSE(Fingering::fromBaseFields(QStringLiteral("0 1 2 2 0 X"), QStringLiteral("01320"), guitar));
    EXPECT_FALSE(Fingering::fromBaseFields(QStringLiteral("0 1 2 2 0 X"), QStringLiteral("013500"), guitar));
    EXPECT_FALSE(Fingering::fromBaseFields(QStringLiteral("0 1 2 2 0 x"), QStringLiteral("013200"), guitar));
}

TEST(Fingering, ABarreIsOneFingerOnSeveralStringsAtOneFret)
{
    const Instrument &guitar = standardGuitar();
    struct Case {
        const char *tab, *fingers; // the base's order, string 1 first
        std::optional<Fingering::Barre> barre;
    } const cases[] = {
        {"1 1 2 3 3 1", "112341", Fingering::Barre{1, 1, 6, 1}},     // F
        {"2 3 4 4 2 X", "124310", Fingering::Barre{1, 2, 5, 1}},     // Bm
        {"2 2 2 2 0 X", "111100", Fingering::Barre{1, 2, 4, 1}},     // the first finger over four strings
        {"0 1 2 2 0 X", "013200", std::nullopt},                     // Am
        {"X 3 0 0 3 X", "030040", std::nullopt},                     // one finger each
        {"5 5 5 7 7 5", "111341", Fingering::Barre{1, 5, 6, 1}},     // Am at the fifth fret
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tab);
        const Fingering shape =
            *Fingering::fromBaseFields(QString::fromUtf8(c.tab), QString::fromUtf8(c.fingers), guitar);
        EXPECT_EQ(shape.barre(), c.barre);
    }
}

TEST(Fingering, OtherInstrumentsAreReadWithTheirOwnStrings)
{
    const Instrument ukulele{QStringLiteral("Укулеле"), {67, 60, 64, 69}, 12};
    const std::optional<Fingering> c = Fingering::fromTablature(QStringLiteral("0 0 0 3"), ukulele);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->stringCount(), 4);
    EXPECT_EQ(c->fret(1), 3);
    EXPECT_EQ(c->tablature(), QStringLiteral("0 0 0 3"));
    EXPECT_FALSE(Fingering::fromTablature(QStringLiteral("0 0 0 13"), ukulele)) << "past the ukulele's neck";
    const Instrument sevenString{QStringLiteral("Семиструнная гитара"), {38, 43, 47, 50, 55, 59, 62}, 15};
    EXPECT_EQ(Fingering::fromTablature(QStringLiteral("0 0 0 0 0 0 0"), sevenString)->stringCount(), 7);
    EXPECT_FALSE(Fingering::fromTablature(QStringLiteral("0 0 0 0 0 0"), sevenString));
}

} // namespace
