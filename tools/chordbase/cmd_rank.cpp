#include "tools/chordbase/commands.h"
#include "tools/chordbase/terminal_view.h"

#include "chordgen/base_rules.h"
#include "chordgen/book_shapes.h"
#include "chordgen/voicing_generator.h"
#include "chords/chord_record.h"
#include "chords/chordpro.h"

#include <algorithm>

namespace chordbase {

namespace {

QString row(const strunova::theory::Voicing &voicing, const QString &mark, const QString &book)
{
    QStringList tab;
    QStringList fingers;
    for (int s = strunova::theory::Strings - 1; s >= 0; --s) {
        tab.append(voicing.shape[s] == strunova::theory::Muted ? QStringLiteral("X") : QString::number(voicing.shape[s]));
        fingers.append(QString::number(voicing.fingers[s]));
    }
    return QStringLiteral("%1 %2  %3  лад %4  пальцы %5  %6\n")
        .arg(mark, -3)
        .arg(voicing.cost, 6, 'f', 2)
        .arg(tab.join(u' '), -17)
        .arg(voicing.position, 2)
        .arg(fingers.join(u' '), book);
}

// Prints every voicing the rules allow for one chord with its effort: first
// the variants the base lists, marked with their numbers, then the rest
// easiest first; book shapes say which kind of book shape they are. False
// when the base has no such chord.
bool printRank(const strunova::theory::ChordId &chord)
{
    using namespace strunova::theory;
    for (const ChordVoicings &group : allVoicings()) {
        if (!(group.chord == chord))
            continue;
        const std::vector<Voicing> picked = pickVariants(group.chord, group.variants);
        printOut(QStringLiteral("%1: вариантов %2 из %3\n")
                     .arg(strunova::chordDisplayName(group.chord))
                     .arg(picked.size())
                     .arg(group.variants.size()));
        const std::vector<BookShape> books = bookShapes(group.chord);
        const auto bookName = [&](const Shape &shape) {
            for (const BookShape &book : books)
                if (book.shape == shape)
                    return QString::fromUtf8(bookTierName(book.tier));
            return QString();
        };
        for (size_t k = 0; k < picked.size(); ++k)
            printOut(row(picked[k], QString::number(k + 1), bookName(picked[k].shape)));
        for (const Voicing &voicing : group.variants)
            if (std::none_of(picked.begin(), picked.end(), [&](const Voicing &v) { return v.shape == voicing.shape; }))
                printOut(row(voicing, QString(), bookName(voicing.shape)));
        return true;
    }
    return false;
}

} // namespace

int runRank(const QStringList &arguments)
{
    if (arguments.size() != 3)
        return usageError("rank", QStringLiteral("нужны тоника, вид и бас"));
    using namespace strunova::theory;
    const int root = parseNote(arguments[0]);
    const int bass = parseNote(arguments[2]);
    const QString kindText = arguments[1] == QStringLiteral("M") ? QStringLiteral("\u041C") : arguments[1];
    int kind = -1;
    for (int k = 0; k < kindCount(); ++k)
        if (kindText == QString::fromUtf8(kinds()[k].text))
            kind = k;
    if (root < 0 || bass < 0 || kind < 0)
        return usageError("rank", QStringLiteral("нет такого аккорда"));
    return printRank(ChordId{root, kind, bass}) ? ExitOk
                                                : usageError("rank", QStringLiteral("аккорд не выбирается в окне"));
}

// The same list for a chord symbol as people and songs write it: "C11",
// "F#m7b5", "Dsus2/F#", "Hm", "Cadd4".
int runChord(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return usageError("chord", QStringLiteral("нужно название аккорда"));
    // A shell splits "G / B" in three; the symbol is everything given.
    const QString symbol = arguments.join(u' ');
    const std::optional<strunova::SongChord> chord = strunova::parseSongChord(symbol);
    if (!chord) {
        printError(QStringLiteral("Это не аккорд: %1\n").arg(symbol));
        return ExitUsage;
    }
    const int kind = strunova::kindIndex(chord->kind);
    const strunova::theory::ChordId id{chord->root, kind, chord->bass};
    if (kind < 0 || !printRank(id)) {
        printError(QStringLiteral("Нет в базе: %1\n").arg(strunova::chordDisplayName(id)));
        return ExitUsage;
    }
    return ExitOk;
}

} // namespace chordbase
