/*
 * Chooses a Russian noun form from the last two digits of a count's absolute value.
 */
#include "chords/plural.h"

namespace strunova {

const QString &pluralForm(long long n, const RussianNoun &noun)
{
    const long long last2 = (n < 0 ? -n : n) % 100;
    const long long last = last2 % 10;
    // Endings 11–14 are checked before the last digit: 112 gives клеток, 121 клетка.
    if (last2 >= 11 && last2 <= 14)
        return noun.many;
    if (last == 1)
        return noun.one;
    if (last >= 2 && last <= 4)
        return noun.few;
    return noun.many;
}

QString countOf(long long n, const RussianNoun &noun)
{
    return QString::number(n) + u' ' + pluralForm(n, noun);
}

} // namespace strunova
