/*
 * Converts fingerings between the arrays held in memory and the program's two text forms. One is
 * tablature, written from the highest-numbered string. The other is the chord base's fields, which
 * start at string 1 and give one digit per finger. Reading goes through tokens, which cuts the
 * text at single blanks, and readFret, which checks each token. The result fills a fingering built
 * with every string muted, through setFret and setFinger. The accessors number strings from 1 and
 * treat an out-of-range string as muted and unfingered, so callers may loop past stringCount
 * without a check of their own.
 */
#include "chords/fingering.h"

#include <QStringList>

#include <algorithm>

namespace strunova {

namespace {

// A fret written as the base writes it: "X" for a muted string, else a
// number without sign or leading zero.
std::optional<int> readFret(QStringView token, int highestFret)
{
    // "X" is tested before the length rule, so a muted string never reaches the digit loop.
    if (token == u"X")
        return Fingering::Muted;
    // A token may be at most two characters, and a second digit may follow only a nonzero first
    // one: "07" and "100" give nothing, while "0" and "12" go on to the loop. A highestFret above
    // 99 can therefore never be reached.
    if (token.isEmpty() || token.size() > 2 || (token.size() > 1 && token.front() == u'0'))
        return std::nullopt;
    int fret = 0;
    for (const QChar c : token) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        fret = fret * 10 + (c.unicode() - u'0');
    }
    // The bound is inclusive: with highestFret 15, "15" reads as 15 and "16" gives nothing.
    return fret <= highestFret ? std::optional<int>(fret) : std::nullopt;
}

// The first count tokens of text cut at single blanks, each the text before
// the next blank; the last keeps nothing after its own blank. Fewer tokens
// than count leave the rest empty.
std::array<QStringView, MaxStrings> tokens(QStringView text, int count, bool *extra)
{
    // Default views are empty, so a missing token reads as empty and readFret rejects it.
    std::array<QStringView, MaxStrings> result{};
    qsizetype start = 0;
    *extra = false;
    for (int i = 0; i < count; ++i) {
        if (start > text.size())
            break;
        const qsizetype blank = text.indexOf(u' ', start);
        result[size_t(i)] = blank < 0 ? text.mid(start) : text.mid(start, blank - start);
        // Past the last blank, start jumps to size + 1, one beyond the end, which stops the loop
        // and means nothing is left. Two blanks in a row give an empty token.
        start = blank < 0 ? text.size() + 1 : blank + 1;
    }
    *extra = start <= text.size();
    return result;
}

} // namespace

// Clamping keeps m_strings within the arrays, so the index string - 1 never leaves them. m_fingers
// keeps its zero initializer, which is NoFinger.
Fingering::Fingering(int stringCount) : m_strings(std::clamp(stringCount, 0, MaxStrings))
{
    m_frets.fill(Muted);
}

int Fingering::fret(int string) const
{
    return string >= 1 && string <= m_strings ? m_frets[size_t(string - 1)] : Muted;
}

int Fingering::finger(int string) const
{
    return string >= 1 && string <= m_strings ? m_fingers[size_t(string - 1)] : NoFinger;
}

void Fingering::setFret(int string, int fret)
{
    // Writes outside 1..stringCount are dropped, so unused slots keep their constructor value. Any
    // negative fret is stored as Muted.
    if (string >= 1 && string <= m_strings)
        m_frets[size_t(string - 1)] = static_cast<qint8>(fret < 0 ? Muted : fret);
}

void Fingering::setFinger(int string, int finger)
{
    if (string >= 1 && string <= m_strings)
        m_fingers[size_t(string - 1)] = static_cast<qint8>(finger);
}

bool Fingering::sounds() const
{
    for (int string = 1; string <= m_strings; ++string)
        if (fret(string) != Muted)
            return true;
    return false;
}

bool Fingering::sameFrets(const Fingering &other) const
{
    // The whole arrays are compared, including the unused slots that the setters never write.
    return m_strings == other.m_strings && m_frets == other.m_frets;
}

std::optional<Fingering::Barre> Fingering::barre() const
{
    // Fingers are tried from 1 to 4 and the first that qualifies wins, so a shape with two barres
    // reports the lower finger.
    for (int finger = 1; finger <= 4; ++finger) {
        Barre barre{finger, Muted, 0, 0};
        int strings = 0;
        // Strings run from the highest number down, so fromString is the first matching string and
        // toString the last. The first fretted string under the finger fixes the fret, replacing
        // the Muted sentinel. Strings at another fret are skipped, and open or muted strings never
        // count. F major, frets 1 3 3 2 1 1 from string 6 with finger 1 on strings 6, 2 and 1,
        // gives fret 1 from 6 to 1.
        for (int string = m_strings; string >= 1; --string) {
            if (this->finger(string) != finger || fret(string) <= 0)
                continue;
            if (barre.fret == Muted)
                barre.fret = fret(string);
            else if (barre.fret != fret(string))
                continue;
            if (strings++ == 0)
                barre.fromString = string;
            barre.toString = string;
        }
        if (strings >= 2)
            return barre;
    }
    return std::nullopt;
}

QString Fingering::tablature() const
{
    QStringList written;
    for (int string = m_strings; string >= 1; --string)
        written << (fret(string) == Muted ? QStringLiteral("X") : QString::number(fret(string)));
    return written.join(u' ');
}

QString Fingering::baseTab() const
{
    QStringList written;
    for (int string = 1; string <= m_strings; ++string)
        written << (fret(string) == Muted ? QStringLiteral("X") : QString::number(fret(string)));
    return written.join(u' ');
}

QString Fingering::fingerDigits() const
{
    QString digits;
    for (int string = 1; string <= m_strings; ++string)
        digits += QChar(u'0' + finger(string));
    return digits;
}

std::optional<Fingering> Fingering::fromTablature(const QString &text, const Instrument &instrument)
{
    const int count = instrument.stringCount();
    if (count < 1 || count > MaxStrings)
        return std::nullopt;
    bool extra = false;
    const auto written = tokens(text, count, &extra);
    Fingering fingering(count);
    for (int i = 0; i < count; ++i) {
        const std::optional<int> fret = readFret(written[size_t(i)], instrument.highestFret);
        if (!fret)
            return std::nullopt;
        // Token i is string count - i, because tablature writes the highest-numbered string first.
        // extra is ignored, so trailing text is dropped, and fingers stay NoFinger.
        fingering.setFret(count - i, *fret);
    }
    return fingering;
}

std::optional<Fingering> Fingering::fromBaseFields(const QString &tab, const QString &fingers,
                                                   const Instrument &instrument)
{
    const int count = instrument.stringCount();
    if (count < 1 || count > MaxStrings || fingers.size() != count)
        return std::nullopt;
    bool extra = false;
    const auto written = tokens(tab, count, &extra);
    // Unlike typed tablature, a base line may carry nothing after its last token, not even a
    // blank.
    if (extra)
        return std::nullopt;
    Fingering fingering(count);
    for (int string = 1; string <= count; ++string) {
        const std::optional<int> fret = readFret(written[size_t(string - 1)], instrument.highestFret);
        const QChar digit = fingers.at(string - 1);
        // One bad token or a finger digit outside 0..4 rejects the whole line.
        if (!fret || digit < u'0' || digit > u'4')
            return std::nullopt;
        fingering.setFret(string, *fret);
        fingering.setFinger(string, digit.unicode() - u'0');
    }
    return fingering;
}

} // namespace strunova
