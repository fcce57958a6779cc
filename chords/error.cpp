/*
 * Turns text into an int strictly: an optional sign, then decimal digits or hexadecimal ones after
 * "0x", "0X" or "$"; an empty number, any other character or an overflow throws the Error that
 * conversionError builds.
 */
#include "chords/error.h"

namespace strunova {

Error conversionError(const QString &text)
{
    return Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

int strictToInt(const QString &text)
{
    QStringView digits(text);
    bool negative = false;
    if (!digits.isEmpty() && (digits.front() == u'-' || digits.front() == u'+')) {
        negative = digits.front() == u'-';
        digits = digits.mid(1);
    }
    int base = 10;
    if (digits.startsWith(u"0x") || digits.startsWith(u"0X")) {
        base = 16;
        digits = digits.mid(2);
    } else if (digits.startsWith(u'$')) {
        base = 16;
        digits = digits.mid(1);
    }
    if (digits.isEmpty())
        throw conversionError(text);
    qint64 value = 0;
    for (QChar c : digits) {
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c.unicode() - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c.unicode() - u'A' + 10;
        if (digit < 0)
            throw conversionError(text);
        value = value * base + digit;
        // Hexadecimal text may spell a full 32-bit pattern; decimal must fit an int.
        const qint64 limit = base == 16 ? 0xFFFFFFFFLL : (negative ? 2147483648LL : 2147483647LL);
        // The check runs after every digit, so an overflowing number stops early; "-2147483648"
        // passes because a minus raises the decimal limit by one.
        if (value > limit)
            throw conversionError(text);
    }
    // A hexadecimal value is read as a 32-bit pattern: "$FFFFFFFF" gives 4294967295, which becomes
    // -1.
    if (base == 16)
        value = static_cast<qint32>(static_cast<quint32>(value));
    return static_cast<int>(negative ? -value : value);
}

} // namespace strunova
