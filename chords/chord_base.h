#pragma once

#include "chords/chord_record.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QHash>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace strunova {

// A base line that failed the load check: its 1-based number and why.
struct BaseProblem {
    int lineNumber = 0;
    QString reason;
};

// The chord base: the lines of base.zarnik in file order, kept as text, and
// the parsed form of every line that passed the check when it was loaded.
// Malformed lines are reported once and left out of every lookup, so one bad
// line does not stop the other chords from being found.
class TChordBase {
public:
    struct Entry {
        int lineIndex = 0; // 0-based index into lines()
        TChordRecord record;
    };

    // Replaces the content with the lines of the file. Throws Error naming
    // the path and the reason when the file cannot be read; the base is then empty.
    void load(const QString &path);
    void setBytes(const QByteArray &windows1251);
    void setLines(const QStringList &lines);

    // The same, for a reader that needs only some lines (the sheet command
    // needs those of its items' tablatures): every line is kept as text, but
    // only those `wanted` accepts are checked and parsed into entries.
    using LineFilter = std::function<bool(const QString &line)>;
    void load(const QString &path, const LineFilter &wanted);
    void clear();

    int lineCount() const { return m_lineCount; }
    // A line's text; not to be asked after forgetLineTexts().
    const QString &line(int index) const { return m_lines.at(index); }
    const QStringList &lines() const { return m_lines; }
    // Lets the lines' texts go and keeps what was parsed from them: the
    // entries, the indexes, the problems and the line count. The window
    // reads nothing else, and the texts of the shipped base take some
    // 2.6 MiB. lines() is empty afterwards.
    void forgetLineTexts();

    const std::vector<Entry> &entries() const { return m_entries; }

    // Questions every reader but the window's own scan asks, answered from
    // indexes built once when the lines are set. Only parsed lines count;
    // a line whose kind is not in the kind list has no chord to be found by.
    enum class Occurrence { First, Last };
    // The line of a chord's variant, the first or the last in file order.
    const TChordRecord *variantLine(const ChordId &chord, int variantNumber, Occurrence which) const;
    // A line with these frets, whatever its fingers.
    const TChordRecord *lineWithTab(const Fingering &shape, Occurrence which) const;
    // The first line of a chord with these frets.
    const TChordRecord *chordLineWithTab(const ChordId &chord, const Fingering &shape) const;
    const std::vector<BaseProblem> &problems() const { return m_problems; }

    // A message listing the first few problems, or empty when there are none.
    QString problemsReport(const QString &fileName, int maxListed = 5) const;

    // Why a line is malformed, or nothing when it is a well-formed chord line.
    static std::optional<QString> checkLine(const QString &line);
    // The same check; a line that passes it is left parsed in record.
    static std::optional<QString> checkLine(const QString &line, TChordRecord &record);

private:
    void setLines(const QStringList &lines, const LineFilter &wanted);
    void buildIndexes();

    // Entry indexes in file order.
    using EntryIndexes = std::vector<int>;

    QStringList m_lines;
    int m_lineCount = 0;
    std::vector<Entry> m_entries;
    std::vector<BaseProblem> m_problems;
    std::map<ChordId, EntryIndexes> m_byChord;
    QHash<QString, EntryIndexes> m_byTab; // by the frets as the base writes them
};

// Splits text at CR LF, lone CR or lone LF; a final empty line is not counted.
QStringList splitBaseLines(const QString &text);

} // namespace strunova
