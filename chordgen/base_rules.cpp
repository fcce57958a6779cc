#include "chordgen/base_rules.h"

#include "chords/chord_base.h"
#include "chords/codepage.h"
#include "chords/error.h"

#include <QRegularExpression>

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
};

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
        if (!voicing.empty())
            problems.push_back({lineNumber, QString::fromStdString(voicing)});
        const std::string hand = fingeringProblem(shape, fingers);
        if (!hand.empty())
            problems.push_back({lineNumber, QString::fromStdString(hand)});

        ChordLines &group = chords[chord];
        if (!group.tabs.insert(record.tab).second)
            problems.push_back({lineNumber, QStringLiteral("аппликатура %1 у аккорда %2 уже есть")
                                                .arg(reverseTab(record.tab), chordDisplayName(chord))});
        group.lineNumbers.push_back(lineNumber);
        group.shapes.push_back(shape);
        group.counts.push_back(record.variantCount);
        group.numbers.push_back(record.variantNumber);
    }

    for (const auto &[chord, group] : chords) {
        const int n = static_cast<int>(group.lineNumbers.size());
        std::vector<int> seen(static_cast<size_t>(std::max(n, MaxVariants)) + 1, 0);
        for (size_t j = 0; j < group.lineNumbers.size(); ++j) {
            if (group.counts[j] != n)
                problems.push_back({group.lineNumbers[j], QStringLiteral("у аккорда %1 строк %2, а в строке число вариантов %3")
                                                              .arg(chordDisplayName(chord)).arg(n).arg(group.counts[j])});
            for (size_t k = 0; k < group.shapes.size(); ++k)
                if (withStringsLeftOut(group.shapes[j], group.shapes[k]))
                    problems.push_back({group.lineNumbers[j], QStringLiteral("вариант %1 аккорда %2 — вариант %3 без части струн")
                                                                  .arg(group.numbers[j]).arg(chordDisplayName(chord)).arg(group.numbers[k])});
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
