#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace strunova {

// An INI file read and written the way the classic private-profile access
// does it: section and key names match without regard to case, the first of
// duplicated sections or keys is the one that counts, lines that are not
// "key=value" are skipped when reading, and writing replaces a key's line in
// place or appends "key=value" at the end of its section. Every line the
// writer does not touch is kept byte for byte, comments and garbage alike.
//
// The class only works on bytes in memory; load() and save() move them to
// and from disk, save() through a temporary file renamed over the old one.
class IniFile {
public:
    // A file larger than this is not a settings file; it is read as empty
    // and left alone rather than held in memory and rewritten.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    enum class LoadStatus { Loaded, Missing, TooLarge, Unreadable };

    IniFile() = default;
    static IniFile fromBytes(const QByteArray &bytes);
    QByteArray toBytes() const;

    // Reads the file at path. A missing, oversized or unreadable file gives
    // an empty content; the status and reason tell which.
    LoadStatus load(const QString &path);
    QString loadProblem() const { return m_problem; }

    // Writes the content atomically: a crash, a full disk or a kill leaves
    // the old file whole. Throws Error naming the file and the reason.
    void save(const QString &path) const;

    // The value of the first matching key of the first matching section,
    // blanks around it removed; nothing when the section or key is missing.
    std::optional<QString> value(const QString &section, const QString &key) const;

    // Missing key, empty value or a value that is not an integer: the default.
    // Decimal, or hexadecimal after "0x", "0X" or "$".
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // An integer: 0 is false, any other value true.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    // Missing key or empty value: the default.
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);

    int lineCount() const { return static_cast<int>(m_lines.size()); }

private:
    struct Line {
        QByteArray text;      // without its line break
        bool carriageReturn;  // ended with CR LF
    };
    struct Range {
        int header = -1; // index of the "[name]" line
        int end = 0;     // one past the last line of the section
    };

    std::optional<Range> findSection(const QByteArray &foldedName) const;
    std::optional<int> findKey(const Range &section, const QByteArray &foldedKey) const;
    QByteArray lineBreak() const;

    std::vector<Line> m_lines;
    bool m_finalBreak = true; // the last line ended with a line break
    LoadStatus m_status = LoadStatus::Missing;
    QString m_problem;
};

} // namespace strunova
