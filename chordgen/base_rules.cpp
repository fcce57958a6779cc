/*
 * Turns chord voicings into '@'-separated lines (root, kind, bass, tablature, count.number,
 * fingers, fret mask), writes the guitar base as bytes, and checks a base or an instrument table
 * against the rules those lines keep. Checking runs in two passes. First each line is read into a
 * LineRead (readLine for the guitar base after its format check, readInstrumentLine for an
 * instrument table); a line that cannot be read is reported and left empty. Then checkReadLines
 * groups the read lines by chord and checks voicing, fingering, repeated tablature, variant
 * numbering, short forms and missing chords, returning the problems ordered by line.
 */
#include "chordgen/base_rules.h"

#include "chordgen/book_shapes.h"
#include "chordgen/voicing_engine.h"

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

// The kind must be a valid index into kinds(); no range check is made here.
QString kindText(int kind)
{
    return QString::fromUtf8(kinds()[kind].text);
}

// Muted is written as "X", any other fret as its decimal number, so 12 gives "12".
QString fretToken(int fret)
{
    return fret == Muted ? QStringLiteral("X") : QString::number(fret);
}

// Parallel vectors for one chord's read lines: index j in each vector describes the same line.
// Tabs holds the tablature texts seen so far, to catch a repeat.
struct ChordLines {
    // 1-based line numbers in the table, in reading order.
    std::vector<int> lineNumbers;
    std::vector<int> counts;
    std::vector<int> numbers;
    std::set<QString> tabs;
    std::vector<WideShape> shapes;
    std::vector<WideFingers> fingers;
    std::vector<bool> bassLeftOut; // a book's short form sounding another chord tone lowest
};

// One line read: the chord, its shape and fingers, its place among the
// chord's variants and its tablature as written.
struct LineRead {
    ChordId chord;
    WideShape shape{};
    WideFingers fingers{};
    // The variant count the line claims for its chord, and its own 1-based place among those
    // variants.
    int count = 0;
    int number = 0;
    QString tab;
};

// Fingers a fingering puts down, and whether one of them lies across two
// strings or more.
int fingersDown(const WideFingers &fingers)
{
    // The set counts a finger once however many strings it covers, and 0 (no finger) is dropped,
    // so fingers 1 3 4 2 1 1 give {1,2,3,4}, which is 4.
    std::set<int> used(fingers.begin(), fingers.end());
    used.erase(0);
    return static_cast<int>(used.size());
}

bool hasBarre(const WideFingers &fingers)
{
    // Only fingers 1..4 are tested; any of them on more than one string counts as lying across
    // strings.
    for (int finger = 1; finger <= 4; ++finger)
        if (std::count(fingers.begin(), fingers.end(), finger) > 1)
            return true;
    return false;
}

// A shorter form of a listed shape may stand after it when books teach it
// (the small F X X 3 2 1 1 after the barre) or when it is easier to hold:
// no barre where the full shape needs one, or fewer fingers.
bool shortFormAllowed(const std::vector<WideShape> &bookForms, const WideShape &part, const WideFingers &partFingers,
                      const WideFingers &wholeFingers)
{
    // A shape printed among the chord's book forms passes without the ease test.
    if (std::find(bookForms.begin(), bookForms.end(), part) != bookForms.end())
        return true;
    // Otherwise the part must drop a barre the whole needs, or use fewer fingers: a whole using
    // four fingers and a part using three passes even if both have a barre.
    return (hasBarre(wholeFingers) && !hasBarre(partFingers)) || fingersDown(partFingers) < fingersDown(wholeFingers);
}

// The chord of a line's first three fields, or why there is none.
QString readChord(const QString &root, const QString &kind, const QString &bass, int count, int number, ChordId &chord)
{
    chord.root = root.toInt();
    chord.bass = bass.toInt();
    // indexOf gives -1 for unknown kind text, which is reported next; the index is then used to
    // index kinds().
    chord.kind = static_cast<int>(chordKinds().indexOf(kind));
    if (chord.kind < 0)
        return QStringLiteral("неизвестный вид аккорда '%1'").arg(kind);
    // Only a kind that takes a bass may have a bass other than its root.
    if (!kinds()[chord.kind].takesBass && chord.bass != chord.root)
        return QStringLiteral("у вида %1 бас должен совпадать с тоникой").arg(kind);
    if (count < 1 || count > MaxVariants)
        return QStringLiteral("число вариантов %1 вне 1..8").arg(count);
    // The number must lie in 1..count, so variant 3 of 2 is rejected.
    if (number < 1 || number > count)
        return QStringLiteral("номер варианта %1 вне 1..%2").arg(number).arg(count);
    return {};
}

// The frets of a tablature of the instrument's strings, string 1 first, or
// why it is none.
QString readTab(const QString &text, int strings, WideShape &shape)
{
    // The text is split on single spaces, so a double space yields an empty token that fails the
    // fret pattern below.
    const QStringList tokens = text.split(u' ');
    if (tokens.size() != strings)
        return strings == Strings ? QStringLiteral("в табулатуре '%1' не шесть знаков через пробел").arg(text)
                                  : QStringLiteral("в табулатуре '%1' не %2 знаков через пробел").arg(text).arg(strings);
    // Accepts X or 0..15 written without leading zeros; "07" and "16" fail.
    static const QRegularExpression fret(QStringLiteral("^(X|[0-9]|1[0-5])$"));
    // Starting all muted leaves every position past `strings` Muted.
    shape = mutedShape();
    for (int s = 0; s < strings; ++s) {
        if (!fret.match(tokens[s]).hasMatch())
            return QStringLiteral("в табулатуре знак '%1' не лад 0..15 и не X").arg(tokens[s]);
        shape[size_t(s)] = tokens[s] == u'X' ? Muted : tokens[s].toInt();
    }
    return {};
}

// Reads a line of the guitar's base that passed the format check, or says
// why it cannot be read that way.
QString readLine(const TChordRecord &record, LineRead &line)
{
    line.count = record.variantCount;
    line.number = record.variantNumber;
    line.tab = record.tab;
    if (QString problem = readChord(record.root, record.kind, record.bass, line.count, line.number, line.chord); !problem.isEmpty())
        return problem;
    if (QString problem = readTab(record.tab, Strings, line.shape); !problem.isEmpty())
        return problem;
    // For each string, exactly one mask bit must be set, at the tab's fret; a muted string matches
    // no k and must have no bit set.
    for (int s = 0; s < Strings; ++s) {
        for (int k = 0; k < FretCount; ++k) {
            const bool marked = record.sounds(s + 1, k);
            if (marked != (line.shape[size_t(s)] == k))
                return QStringLiteral("маска ладов не совпадает с табулатурой на струне %1").arg(s + 1);
        }
        line.fingers[size_t(s)] = record.fingers.at(s).digitValue();
    }
    return {};
}

// Reads a line of an instrument's table: the base's fields with one tab
// token, one finger digit and one mask row a string.
QString readInstrumentLine(const QString &text, int strings, LineRead &line)
{
    // Exactly seven '@' fields: root, kind, bass, tab, count.number, fingers, mask.
    const QStringList fields = text.split(u'@');
    if (fields.size() != 7)
        return QStringLiteral("в строке не 7 полей через @");
    // Root and bass must be 0..11 with no leading zero; this is checked before readChord converts
    // them.
    static const QRegularExpression note(QStringLiteral("^([0-9]|1[01])$"));
    if (!note.match(fields[0]).hasMatch() || !note.match(fields[2]).hasMatch())
        return QStringLiteral("тоника или бас не нота 0..11");
    // Count and number are single digits 1..9 here; readChord then narrows them to MaxVariants and
    // to the count.
    static const QRegularExpression place(QStringLiteral("^([1-9])\\.([1-9])$"));
    const QRegularExpressionMatch placeMatch = place.match(fields[4]);
    if (!placeMatch.hasMatch())
        return QStringLiteral("поле '%1' не «число.номер» варианта").arg(fields[4]);
    line.count = placeMatch.captured(1).toInt();
    line.number = placeMatch.captured(2).toInt();
    line.tab = fields[3];
    if (QString problem = readChord(fields[0], fields[1], fields[2], line.count, line.number, line.chord); !problem.isEmpty())
        return problem;
    if (QString problem = readTab(fields[3], strings, line.shape); !problem.isEmpty())
        return problem;
    // Exactly one digit 0..4 per string, string 1 first.
    static const QRegularExpression digits(QStringLiteral("^[0-4]+$"));
    if (fields[5].size() != strings || !digits.match(fields[5]).hasMatch())
        return QStringLiteral("пальцы '%1' не %2 цифр 0..4").arg(fields[5]).arg(strings);
    const QString &mask = fields[6];
    // Row s of the mask starts at s * FretCount; every character must be 0 or 1.
    if (mask.size() != strings * FretCount || mask.count(u'0') + mask.count(u'1') != mask.size())
        return QStringLiteral("маска ладов не %1 знаков 0 и 1").arg(strings * FretCount);
    for (int s = 0; s < strings; ++s) {
        for (int k = 0; k < FretCount; ++k)
            if ((mask[s * FretCount + k] == u'1') != (line.shape[size_t(s)] == k))
                return QStringLiteral("маска ладов не совпадает с табулатурой на струне %1").arg(s + 1);
        line.fingers[size_t(s)] = fields[5][s].digitValue();
    }
    return {};
}

} // namespace

// Inverse of readInstrumentLine. Each finger is written as one digit '0' + finger, and each
// fretted string sets bit s * FretCount + fret. For example, fret 3 on string 2 sets index
// FretCount + 3, so the fret must be below FretCount.
QString formatInstrumentLine(const Instrument &instrument, const ChordId &chord, const InstrumentVoicing &voicing,
                             int variantCount, int variantNumber)
{
    const int strings = instrument.stringCount();
    QStringList tab;
    QString fingers;
    QString mask(strings * FretCount, u'0');
    for (int s = 0; s < strings; ++s) {
        tab.append(fretToken(voicing.shape[size_t(s)]));
        fingers.append(QChar(u'0' + voicing.fingers[size_t(s)]));
        if (voicing.shape[size_t(s)] != Muted)
            mask[s * FretCount + voicing.shape[size_t(s)]] = u'1';
    }
    // The final two-argument arg fills %7 with the fingers and %8 with the mask.
    return QStringLiteral("%1@%2@%3@%4@%5.%6@%7@%8")
        .arg(chord.root)
        .arg(kindText(chord.kind))
        .arg(chord.bass)
        .arg(tab.join(u' '))
        .arg(variantCount)
        .arg(variantNumber)
        .arg(fingers, mask);
}

QString formatBaseLine(const ChordId &chord, const Voicing &voicing, int variantCount, int variantNumber)
{
    // Widens the six-string voicing: positions beyond the copied ones keep the muted shape and
    // finger 0.
    InstrumentVoicing wide{mutedShape(), {}, voicing.cost, voicing.position, false};
    std::copy(voicing.shape.begin(), voicing.shape.end(), wide.shape.begin());
    std::copy(voicing.fingers.begin(), voicing.fingers.end(), wide.fingers.begin());
    return formatInstrumentLine(standardGuitar(), chord, wide, variantCount, variantNumber);
}

// Variants are numbered 1..count in the order instrumentVariants returns them; a chord with no
// variants writes no line.
QStringList instrumentTableLines(const Instrument &instrument)
{
    QStringList lines;
    for (const ChordId &chord : selectableChords()) {
        const std::vector<InstrumentVoicing> variants = instrumentVariants(instrument, chord);
        const int count = static_cast<int>(variants.size());
        for (int k = 0; k < count; ++k)
            lines.append(formatInstrumentLine(instrument, chord, variants[size_t(k)], count, k + 1));
    }
    return lines;
}

// Same numbering per group of the generated base: the count on every line is the group's size.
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

// Kind 0 adds no suffix and a bass equal to the root adds no slash, so only the differing parts
// show, as in "C/E".
QString chordDisplayName(const ChordId &chord)
{
    QString name = QString::fromLatin1(sharpName(chord.root));
    if (chord.kind != 0)
        name += kindText(chord.kind);
    if (chord.bass != chord.root)
        name += u'/' + QString::fromLatin1(sharpName(chord.bass));
    return name;
}

namespace {

// The rules every line of a table keeps, on the lines as read (a line
// that could not be read is none and was reported already).
// A chord that no line lists is a problem, unless the table is an
// instrument's and no hand can finger the chord on it.
std::vector<RuleProblem> checkReadLines(const InstrumentRules &rules, const std::vector<std::optional<LineRead>> &read,
                                        std::vector<RuleProblem> problems, bool unplayableMayLack)
{
    // A guitar tuned away from standard plays the standard shapes, so its
    // lines are judged as those shapes of the chord they sound as.
    const InstrumentRules &shapeRules = shapesFrom(rules);
    // std::map keeps the groups in ChordId order, so the per-chord problems come out chord by
    // chord before the final sort.
    std::map<ChordId, ChordLines> chords;
    std::map<ChordId, std::vector<BookVoicing>> booksOf;
    // Looks up a chord's book voicings once and caches them; with no books function, the cached
    // list is empty.
    const auto books = [&](const ChordId &chord) -> const std::vector<BookVoicing> & {
        auto found = booksOf.find(chord);
        if (found == booksOf.end())
            found = booksOf.emplace(chord, shapeRules.books ? shapeRules.books(standardChord(rules, chord))
                                                            : std::vector<BookVoicing>{}).first;
        return found->second;
    };
    for (size_t i = 0; i < read.size(); ++i) {
        if (!read[i])
            continue;
        const int lineNumber = int(i) + 1;
        const auto &[chord, shape, fingers, count, number, tab] = *read[i];
        // The voicing is judged as the standard chord the line sounds as, under the shape rules.
        const std::string voicing = voicingProblem(shapeRules, standardChord(rules, chord), shape);
        // A shape that fails the voicing check is still accepted when a book voicing of the chord
        // with bassLeftOut has exactly this shape; the line is then marked as a short form.
        const bool shortForm = !voicing.empty() && std::any_of(books(chord).begin(), books(chord).end(), [&](const BookVoicing &b) {
            return b.bassLeftOut && b.shape == shape;
        });
        if (!voicing.empty() && !shortForm)
            problems.push_back({lineNumber, QString::fromStdString(voicing)});
        // Fingering is checked whether or not the voicing passed.
        const std::string hand = fingeringProblem(shape, fingers);
        if (!hand.empty())
            problems.push_back({lineNumber, QString::fromStdString(hand)});

        ChordLines &group = chords[chord];
        // A repeat is found by the tablature text as written. The repeated line is still added to
        // the group, so the numbering checks see it too.
        if (!group.tabs.insert(tab).second)
            problems.push_back({lineNumber, QStringLiteral("аппликатура %1 у аккорда %2 уже есть")
                                                .arg(tablatureOf(rules.instrument, shape), chordDisplayName(chord))});
        group.lineNumbers.push_back(lineNumber);
        group.shapes.push_back(shape);
        group.fingers.push_back(fingers);
        group.bassLeftOut.push_back(shortForm);
        group.counts.push_back(count);
        group.numbers.push_back(number);
    }

    // Second pass, one chord at a time: n is the number of lines read for the chord.
    for (const auto &[chord, group] : chords) {
        const int n = static_cast<int>(group.lineNumbers.size());
        std::vector<WideShape> bookForms;
        for (const BookVoicing &book : books(chord))
            bookForms.push_back(book.shape);
        // Sized so that any number up to max(n, MaxVariants) indexes in range; other numbers are
        // skipped by the guard below.
        std::vector<int> seen(static_cast<size_t>(std::max(n, MaxVariants)) + 1, 0);
        for (size_t j = 0; j < group.lineNumbers.size(); ++j) {
            // Each line whose count differs from the lines found is reported: with three lines all
            // claiming 2, all three are reported.
            if (group.counts[j] != n)
                problems.push_back({group.lineNumbers[j], QStringLiteral("у аккорда %1 строк %2, а в строке число вариантов %3")
                                                              .arg(chordDisplayName(chord)).arg(n).arg(group.counts[j])});
            // When line j's shape is line k's with strings left out, j must be numbered after k
            // and must pass shortFormAllowed against k's fingers.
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
            // A short form that sounds another tone lowest needs a fuller shape of the same chord
            // numbered before it.
            if (group.bassLeftOut[j]) {
                bool afterFull = false;
                for (size_t k = 0; k < group.shapes.size(); ++k)
                    afterFull = afterFull || (withStringsLeftOut(group.shapes[j], group.shapes[k]) && group.numbers[k] < group.numbers[j]);
                if (!afterFull)
                    problems.push_back({group.lineNumbers[j], QStringLiteral("вариант %1 аккорда %2 без баса стоит без своей полной формы")
                                                                  .arg(group.numbers[j]).arg(chordDisplayName(chord))});
            }
            const int number = group.numbers[j];
            // The post-increment reports only the second and later lines with the same number.
            if (number >= 1 && number < static_cast<int>(seen.size()) && seen[static_cast<size_t>(number)]++)
                problems.push_back({group.lineNumbers[j], QStringLiteral("вариант %1 аккорда %2 повторяется")
                                                              .arg(number).arg(chordDisplayName(chord))});
        }
    }
    for (const ChordId &chord : selectableChords())
        if (!chords.count(chord) && !(unplayableMayLack && searchVoicings(rules, chord).empty()))
            problems.push_back({0, QStringLiteral("нет аккорда %1").arg(chordDisplayName(chord))});
    std::stable_sort(problems.begin(), problems.end(), [](const RuleProblem &a, const RuleProblem &b) {
        return (a.lineNumber == 0 ? INT_MAX : a.lineNumber) < (b.lineNumber == 0 ? INT_MAX : b.lineNumber);
    });
    return problems;
}

} // namespace

// A line that fails the format check or readLine is reported and stays empty, so the rule checks
// skip it.
std::vector<RuleProblem> checkChordBaseLines(const QStringList &lines)
{
    std::vector<RuleProblem> problems;
    std::vector<std::optional<LineRead>> read(size_t(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        if (auto formatProblem = TChordBase::checkLine(lines[i])) {
            problems.push_back({i + 1, *formatProblem});
            continue;
        }
        LineRead line;
        if (const QString problem = readLine(ParseChordLine(lines[i]), line); !problem.isEmpty())
            problems.push_back({i + 1, problem});
        else
            read[size_t(i)] = line;
    }
    // Guitar rules with unplayableMayLack false: every selectable chord must appear.
    return checkReadLines(guitarRules(), read, std::move(problems), false);
}

// No separate format check is made; readInstrumentLine validates each field itself.
std::vector<RuleProblem> checkInstrumentLines(const Instrument &instrument, const QStringList &lines)
{
    std::vector<RuleProblem> problems;
    std::vector<std::optional<LineRead>> read(size_t(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        LineRead line;
        if (const QString problem = readInstrumentLine(lines[i], instrument.stringCount(), line); !problem.isEmpty())
            problems.push_back({i + 1, problem});
        else
            read[size_t(i)] = line;
    }
    // Chords the instrument cannot finger may be absent from its table.
    return checkReadLines(rulesOf(instrument), read, std::move(problems), true);
}

} // namespace strunova
