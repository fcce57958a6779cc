/*
 * Turns a Windows-1251 chord base into parsed records. load and setBytes decode and split the
 * text, then setLines runs checkLine on each wanted line. Passing lines become entries and failing
 * ones become 1-based problems. buildIndexes then files entry positions by chord and by tablature
 * text, and the three lookups walk those lists through pick. Entries, indexes and problems survive
 * forgetLineTexts, which drops only the raw line texts.
 */
#include "chords/chord_base.h"

#include "chords/codepage.h"
#include "chords/error.h"
#include "chords/plural.h"

#include <QFile>

namespace strunova {

QStringList splitBaseLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    // Each CR or LF ends a line, and a CR directly followed by LF is taken as one terminator, so
    // "a\r\nb" gives "a" and "b" with no empty line between.
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // A trailing terminator leaves start equal to size, so "a\n" gives only "a", and empty text
    // gives an empty list.
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

namespace {

// "0" to "11", written without a leading zero.
bool isNoteIndex(const QString &text)
{
    if (text.size() == 1)
        return text.at(0) >= u'0' && text.at(0) <= u'9';
    return text.size() == 2 && text.at(0) == u'1' && (text.at(1) == u'0' || text.at(1) == u'1');
}

// Exactly `length` characters, each from `first` to `last`.
bool isDigitRun(const QString &text, qsizetype length, char16_t first, char16_t last)
{
    if (text.size() != length)
        return false;
    for (const QChar c : text) {
        if (c.unicode() < first || c.unicode() > last)
            return false;
    }
    return true;
}

} // namespace

std::optional<QString> TChordBase::checkLine(const QString &line)
{
    TChordRecord record;
    return checkLine(line, record);
}

std::optional<QString> TChordBase::checkLine(const QString &line, TChordRecord &record)
{
    if (line.isEmpty())
        return QStringLiteral("пустая строка");
    // Seven fields need exactly six "@"; without this count the parser would quietly leave missing
    // fields empty.
    const qsizetype separators = line.count(u'@');
    if (separators != 6)
        return QStringLiteral("%1 вместо 7").arg(countOf(separators + 1, nouns::Field));

    try {
        // record is overwritten before the checks below, so a caller may rely on it only when the
        // result is nullopt.
        record = ParseChordLine(line);
    } catch (const Error &error) {
        // Field 5 is converted strictly and throws on bad text, which is why the caught message is
        // labelled as the variant number's.
        return QStringLiteral("номер варианта: %1").arg(error.message());
    }
    if (!isNoteIndex(record.root))
        return QStringLiteral("тоника '%1' не номер ноты 0..11").arg(record.root);
    if (!isNoteIndex(record.bass))
        return QStringLiteral("бас '%1' не номер ноты 0..11").arg(record.bass);
    if (record.kind.isEmpty())
        return QStringLiteral("нет вида аккорда");
    if (!isDigitRun(record.fingers, 6, u'0', u'4'))
        return QStringLiteral("пальцы '%1' не шесть цифр 0..4").arg(record.fingers);
    // A tablature or fingers field that fromBaseFields rejects leaves a fingering of no strings,
    // so zero strings marks either field as malformed.
    if (record.fingering.stringCount() == 0)
        return QStringLiteral("табулатура '%1' не %2 ладов 0..%3 или X через пробел")
            .arg(record.tab)
            .arg(standardGuitar().stringCount())
            .arg(standardGuitar().highestFret);
    // Only "1" sounds; any other character is a silent cell, whatever a
    // base's author filled the mask with.
    if (record.fretMask.size() != MaskLength)
        return QStringLiteral("маска ладов не из %1 знаков (%2)")
            .arg(MaskLength)
            .arg(countOf(record.fretMask.size(), nouns::Character));
    return std::nullopt;
}

void TChordBase::clear()
{
    m_lines.clear();
    m_lineCount = 0;
    m_entries.clear();
    m_problems.clear();
    m_byChord.clear();
    m_byTab.clear();
}

// Expects empty indexes, since setLines clears first. Positions are appended in ascending order,
// so each list stays in file order, which First and Last in pick rely on.
void TChordBase::buildIndexes()
{
    m_byTab.reserve(static_cast<qsizetype>(m_entries.size()));
    for (int i = 0; i < static_cast<int>(m_entries.size()); ++i) {
        const TChordRecord &record = m_entries[static_cast<size_t>(i)].record;
        // A line passed the check only with a tablature its fingering writes
        // back exactly, so the field is the key as it stands.
        m_byTab[record.tab].push_back(i);
        // A line whose kind is not in the kind list gets no ChordId and can be found only by its
        // tablature.
        if (const std::optional<ChordId> chord = chordIdOf(record))
            m_byChord[*chord].push_back(i);
    }
}

namespace {

// The first or last of the entries listed that pass the test.
template <typename Test>
const TChordRecord *pick(const std::vector<TChordBase::Entry> &entries, const std::vector<int> &listed,
                         TChordBase::Occurrence which, Test test)
{
    const auto record = [&](int i) -> const TChordRecord & { return entries[static_cast<size_t>(i)].record; };
    // First walks the list forward and Last walks it backward; the result is nullptr when no
    // listed entry passes the test.
    if (which == TChordBase::Occurrence::First) {
        for (auto it = listed.begin(); it != listed.end(); ++it)
            if (test(record(*it)))
                return &record(*it);
    } else {
        for (auto it = listed.rbegin(); it != listed.rend(); ++it)
            if (test(record(*it)))
                return &record(*it);
    }
    return nullptr;
}

} // namespace

const TChordRecord *TChordBase::variantLine(const ChordId &chord, int variantNumber, Occurrence which) const
{
    const auto found = m_byChord.find(chord);
    if (found == m_byChord.end())
        return nullptr;
    return pick(m_entries, found->second, which,
                [variantNumber](const TChordRecord &record) { return record.variantNumber == variantNumber; });
}

const TChordRecord *TChordBase::lineWithTab(const Fingering &shape, Occurrence which) const
{
    // The shape is written back as base text and compared as a string with each line's tab field.
    const auto found = m_byTab.constFind(shape.baseTab());
    if (found == m_byTab.cend())
        return nullptr;
    return pick(m_entries, found.value(), which, [](const TChordRecord &) { return true; });
}

const TChordRecord *TChordBase::chordLineWithTab(const ChordId &chord, const Fingering &shape) const
{
    const auto found = m_byChord.find(chord);
    if (found == m_byChord.end())
        return nullptr;
    // Unlike lineWithTab, this searches only the chord's own list and compares fingerings with
    // sameFrets rather than by text key.
    return pick(m_entries, found->second, Occurrence::First,
                [&shape](const TChordRecord &record) { return record.fingering.sameFrets(shape); });
}

void TChordBase::setLines(const QStringList &lines)
{
    setLines(lines, LineFilter());
}

void TChordBase::setLines(const QStringList &lines, const LineFilter &wanted)
{
    clear();
    m_lines = lines;
    // The count is kept apart from m_lines so that lineCount() still answers after
    // forgetLineTexts.
    m_lineCount = static_cast<int>(m_lines.size());
    m_entries.reserve(static_cast<size_t>(m_lines.size()));
    for (int i = 0; i < m_lines.size(); ++i) {
        // Filtered-out lines are neither entries nor problems, yet they are still counted and kept
        // as text.
        if (wanted && !wanted(m_lines.at(i)))
            continue;
        TChordRecord record;
        if (auto problem = checkLine(m_lines.at(i), record))
            m_problems.push_back({i + 1, *problem});
        else
            m_entries.push_back({i, std::move(record)});
    }
    buildIndexes();
}

void TChordBase::forgetLineTexts()
{
    m_lines = QStringList();
}

void TChordBase::setBytes(const QByteArray &windows1251)
{
    setLines(splitBaseLines(decodeWindows1251(windows1251)));
}

void TChordBase::load(const QString &path)
{
    load(path, LineFilter());
}

void TChordBase::load(const QString &path, const LineFilter &wanted)
{
    // Clearing first means a throw below leaves the base empty rather than holding the previous
    // file.
    clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Не удалось открыть файл %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // A read error after a successful open also throws, so a partially read file is never parsed.
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Не удалось прочитать файл %1: %2").arg(path, file.errorString()));
    setLines(splitBaseLines(decodeWindows1251(bytes)), wanted);
}

QString TChordBase::problemsReport(const QString &fileName, int maxListed) const
{
    if (m_problems.empty())
        return {};
    QString report = QStringLiteral("В файле %1 строк с ошибками: %2. Эти строки пропущены, остальные аккорды работают.")
                         .arg(fileName)
                         .arg(m_problems.size());
    // With 12 problems and maxListed 5, five are listed and the ellipsis stands for the other
    // seven.
    const int listed = std::min<int>(maxListed, static_cast<int>(m_problems.size()));
    for (int i = 0; i < listed; ++i)
        report += QStringLiteral("\nСтрока %1: %2").arg(m_problems[i].lineNumber).arg(m_problems[i].reason);
    if (listed < static_cast<int>(m_problems.size()))
        report += QStringLiteral("\n…");
    return report;
}

} // namespace strunova
