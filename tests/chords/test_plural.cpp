// Russian nouns after numbers, as every count in a message needs them.
#include "chords/plural.h"

#include <gtest/gtest.h>

using namespace strunova;

// The form follows the last two digits of the absolute value. A final 1 takes the singular and a
// final 2 to 4 takes the few-form, except for 11 to 14. So 111 and 112 take the many-form while
// 101 and 132 do not, and -3 reads as 3.
TEST(Plural, TheNounFollowsTheLastDigitsOfTheNumber)
{
    const struct {
        long long n;
        const char *expected; // UTF-8
    } cases[] = {
        {0, "0 клеток"},     {1, "1 клетка"},     {2, "2 клетки"},     {4, "4 клетки"},     {5, "5 клеток"},
        {11, "11 клеток"},   {12, "12 клеток"},   {14, "14 клеток"},   {20, "20 клеток"},   {21, "21 клетка"},
        {22, "22 клетки"},   {25, "25 клеток"},   {101, "101 клетка"}, {111, "111 клеток"}, {112, "112 клеток"},
        {132, "132 клетки"}, {1001, "1001 клетка"}, {-1, "-1 клетка"}, {-3, "-3 клетки"},  {-11, "-11 клеток"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(countOf(c.n, nouns::Cell), QString::fromUtf8(c.expected)) << c.n;
    EXPECT_EQ(countOf(3, nouns::Chord), QStringLiteral("3 аккорда"));
    // pluralForm gives the noun alone, without the number that countOf puts in front of it.
    EXPECT_EQ(pluralForm(7, nouns::Semitone), QStringLiteral("полутонов"));
}
