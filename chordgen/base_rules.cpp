#include "chordgen/base_rules.h"

#include "chordgen/book_shapes.h"

#include "chords/chord_base.h"
#include "chords/codepage.h"
#include "chords/error.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <map>
#include <set>

namespace strunova {

using namespace theory;

namespace {

QString kindText(int kind)
{
    return QString::fromUtf8(kinds()[kind].text);
}

QString fretToken(int fret)
{
    return fret == Muted ? QStringLiteral("X") : QString::number(fret);
}

struct ChordLines {
    std::vector<int> lineNumbers;
    std::vector<int> counts;
    std::vector<int> numbers;
    std::set<QString> tabs;
    std::vector<Shape> shapes;
    std::vector<Fingers> fingers;
    std::vector<bool> bassLeftOut; // a book's short form sounding another chord tone lowest
};

// Fingers a fingering puts down, and whether one of them lies across two
// strings or more.
int fingersDown(const Fingers &fingers)
{
    std::set<int> used(fingers.begin(), fingers.end());
    used.erase(0);
    return static_cast<int>(used.size());
}

bool hasBarre(const Fingers &fingers)
{
    for (int finger = 1; finger <= 4; ++finger)
        if (std::count(fingers.begin(), fingers.end(), finger) > 1)
            return true;
    return false;
}

// A shorter form of a listed shape may stand after it when books teach it
// (the small F X X 3 2 1 1 after the barre) or when it is easier to hold:
// no barre where the full shape needs one, or fewer fingers.
bool shortFormAllowed(const std::vector<Shape> &bookForms, const Shape &part, const Fingers &partFingers,
                      const Fingers &wholeFingers)
{
    if (std::find(bookForms.begin(), bookForms.end(), part) != bookForms.end())
        return true;
    return (hasBarre(wholeFingers) && !hasBarre(partFingers)) || fingersDown(partFingers) < fingersDown(wholeFingers);
}

// Reads a line that passed the format check into chord, shape and fingers,
// or says why it cannot be read that way.
QString readLine(const TChordRecord &record, ChordId &chord, Shape &shape, Fingers &fingers)
{
    chord.root = record.root.toInt();
    chord.bass = record.bass.toInt();
    chord.kind = static_cast<int>(chordKinds().indexOf(record.kind));
    if (chord.kind < 0)
        return QStringLiteral("неизвестный вид аккорда '%1'").arg(record.kind);
    if (!kinds()[chord.kind].takesBass && chord.bass != chord.root)
        return QStringLiteral("у вида %1 бас должен совпадать с тоникой").arg(record.kind);
    if (record.variantCount < 1 || record.variantCount > MaxVariants)
        return QStringLiteral("число вариантов %1 вне 1..8").arg(record.variantCount);
    if (record.variantNumber < 1 || record.variantNumber > record.variantCount)
        return QStringLiteral("номер варианта %1 вне 1..%2").arg(record.variantNumber).arg(record.variantCount);

    const QStringList tokens = record.tab.split(u' ');
    if (tokens.size() != Strings)
        return QStringLiteral("в табулатуре '%1' не шесть знаков через пробел").arg(record.tab);
    static const QRegularExpression fret(QStringLiteral("^(X|[0-9]|1[0-5])$"));
    for (int s = 0; s < Strings; ++s) {
        if (!fret.match(tokens[s]).hasMatch())
            return QStringLiteral("в табулатуре знак '%1' не лад 0..15 и не X").arg(tokens[s]);
        shape[s] = tokens[s] == u'X' ? Muted : tokens[s].toInt();
    }
    for (int s = 0; s < Strings; ++s) {
        for (int k = 0; k < FretCount; ++k) {
            const bool marked = record.sounds(s + 1, k);
            if (marked != (shape[s] == k))
                return QStringLiteral("маска ладов не совпадает с табулатурой на струне %1").arg(s + 1);
        }
        fingers[s] = record.fingers.at(s).digitValue();
    }
    return {};
}

} // namespace

QString formatBaseLine(const ChordId &chord, const Voicing &voicing, int variantCount, int variantNumber)
{
    QStringList tab;
    QString fingers;
    QString mask(MaskLength, u'0');
    for (int s = 0; s < Strings; ++s) {
        tab.append(fretToken(voicing.shape[s]));
        fingers.append(QChar(u'0' + voicing.fingers[s]));
        if (voicing.shape[s] != Muted)
            mask[s * FretCount + voicing.shape[s]] = u'1';
    }
    return QStringLiteral("%1@%2@%3@%4@%5.%6@%7@%8")
        .arg(chord.root)
        .arg(kindText(chord.kind))
        .arg(chord.bass)
        .arg(tab.join(u' '))
        .arg(variantCount)
        .arg(variantNumber)
        .arg(fingers, mask);
}

QStringList chordBaseLines(const std::vector<ChordVoicings> &base)
{
    QStringList lines;
    for (const ChordVoicings &group : base) {
        const int count = static_cast<int>(group.variants.size());
        for (int k = 0; k < count; ++k)
            lines.append(formatBaseLine(group.chord, group.variants[static_cast<size_t>(k)], count, k + 1));
    }
    return lines;
}

QByteArray chordBaseBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += encodeWindows1251(line) + "\r\n";
    return bytes;
}

QByteArray generateChordBase()
{
    return chordBaseBytes(chordBaseLines(generateVariants()));
}

QString chordDisplayName(const ChordId &chord)
{
    QString name = QString::fromLatin1(sharpName(chord.root));
    if (chord.kind != 0)
        name += kindText(chord.kind);
    if (chord.bass != chord.root)
        name += u'/' + QString::fromLatin1(sharpName(chord.bass));
    return name;
}

std::vector<RuleProblem> checkChordBaseLines(const QStringList &lines)
{
    std::vector<RuleProblem> problems;
    std::map<ChordId, ChordLines> chords;
    std::map<ChordId, std::vector<BookShape>> booksOf;
    const auto books = [&](const ChordId &chord) -> const std::vector<BookShape> & {
        auto found = booksOf.find(chord);
        if (found == booksOf.end())
            found = booksOf.emplace(chord, bookShapes(chord)).first;
        return found->second;
    };
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNumber = i + 1;
        if (auto formatProblem = TChordBase::checkLine(lines[i])) {
            problems.push_back({lineNumber, *formatProblem});
            continue;
        }
        const TChordRecord record = ParseChordLine(lines[i]);
        ChordId chord;
        Shape shape{};
        Fingers fingers{};
        const QString readProblem = readLine(record, chord, shape, fingers);
        if (!readProblem.isEmpty()) {
            problems.push_back({lineNumber, readProblem});
            continue;
        }
        const std::string voicing = voicingProblem(chord, shape);
        const bool shortForm = !voicing.empty() && std::any_of(books(chord).begin(), books(chord).end(), [&](const BookShape &b) {
            return b.bassLeftOut && b.shape == shape;
        });
        if (!voicing.empty() && !shortForm)
            problems.push_back({lineNumber, QString::fromStdString(voicing)});
        const std::string hand = fingeringProblem(shape, fingers);
        if (!hand.empty())
            problems.push_back({lineNumber, QString::fromStdString(hand)});

        ChordLines &group = chords[chord];
        if (!group.tabs.insert(record.tab).second)
            problems.push_back({lineNumber, QStringLiteral("аппликатура %1 у аккорда %2 уже есть")
                                                .arg(record.fingering.tablature(), chordDisplayName(chord))});
        group.lineNumbers.push_back(lineNumber);
        group.shapes.push_back(shape);
        group.fingers.push_back(fingers);
        group.bassLeftOut.push_back(shortForm);
        group.counts.push_back(record.variantCount);
        group.numbers.push_back(record.variantNumber);
    }

    for (const auto &[chord, group] : chords) {
        const int n = static_cast<int>(group.lineNumbers.size());
        std::vector<Shape> bookForms;
        for (const BookShape &book : books(chord))
            bookForms.push_back(book.shape);
        std::vector<int> seen(static_cast<size_t>(std::max(n, MaxVariants)) + 1, 0);
        for (size_t j = 0; j < group.lineNumbers.size(); ++j) {
            if (group.counts[j] != n)
                problems.push_back({group.lineNumbers[j], QStringLiteral("у аккорда %1 строк %2, а в строке число вариантов %3")
                                                              .arg(chordDisplayName(chord)).arg(n).arg(group.counts[j])});
            for (size_t k = 0; k < group.shapes.size(); ++k) {
                if (!withStringsLeftOut(group.shapes[j], group.shapes[k]))
                    continue;
                if (group.numbers[j] < group.numbers[k])
                    problems.push_back({group.lineNumbers[j], QStringLiteral("вариант %1 аккорда %2 — вариант %3 без части струн, но стоит раньше")
                                                                  .arg(group.numbers[j]).arg(chordDisplayName(chord)).arg(group.numbers[k])});
                else if (!shortFormAllowed(bookForms, group.shapes[j], group.fingers[j], group.fingers[k]))
                    problems.push_back({group.lineNumbers[j], QStringLiteral("вариант %1 аккорда %2 — вариант %3 без части струн, и не легче")
                                                                  .arg(group.numbers[j]).arg(chordDisplayName(chord)).arg(group.numbers[k])});
            }
            if (group.bassLeftOut[j]) {
                bool afterFull = false;
                for (size_t k = 0; k < group.shapes.size(); ++k)
                    afterFull = afterFull || (withStringsLeftOut(group.shapes[j], group.shapes[k]) && group.numbers[k] < group.numbers[j]);
                if (!afterFull)
                    problems.push_back({group.lineNumbers[j], QStringLiteral("вариант %1 аккорда %2 без баса стоит без своей полной формы")
                                                                  .arg(group.numbers[j]).arg(chordDisplayName(chord))});
            }
            const int number = group.numbers[j];
            if (number >= 1 && number < static_cast<int>(seen.size()) && seen[static_cast<size_t>(number)]++)
                problems.push_back({group.lineNumbers[j], QStringLiteral("вариант %1 аккорда %2 повторяется")
                                                              .arg(number).arg(chordDisplayName(chord))});
        }
    }
    for (const ChordId &chord : selectableChords())
        if (!chords.count(chord))
            problems.push_back({0, QStringLiteral("нет аккорда %1").arg(chordDisplayName(chord))});
    std::stable_sort(problems.begin(), problems.end(), [](const RuleProblem &a, const RuleProblem &b) {
        return (a.lineNumber == 0 ? INT_MAX : a.lineNumber) < (b.lineNumber == 0 ? INT_MAX : b.lineNumber);
    });
    return problems;
}

} // namespace strunova
