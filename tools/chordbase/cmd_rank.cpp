#include "tools/chordbase/commands.h"
#include "tools/chordbase/terminal_view.h"

#include "chordgen/base_rules.h"
#include "chordgen/book_shapes.h"
#include "chordgen/voicing_generator.h"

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

} // namespace

// Every voicing the rules allow for one chord with its effort: first the
// variants the base lists, marked with their numbers, then the rest easiest
// first; book shapes say which kind of book shape they are.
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
    for (const ChordVoicings &group : allVoicings()) {
        if (!(group.chord == ChordId{root, kind, bass}))
            continue;
        const std::vector<Voicing> picked = pickVariants(group.chord, group.variants);
        printOut(QStringLiteral("%1: вариантов %2 из %3\n").arg(strunova::chordDisplayName(group.chord)).arg(picked.size()).arg(group.variants.size()));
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
        return ExitOk;
    }
    return usageError("rank", QStringLiteral("аккорд не выбирается в окне"));
}

} // namespace chordbase
