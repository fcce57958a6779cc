#include "app/ini_file.h"

#include "chords/error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace strunova {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toByteArray();
}

// Names match without regard to case for ASCII letters; other bytes exactly.
QByteArray folded(QByteArrayView name)
{
    QByteArray result = name.toByteArray();
    for (char &c : result) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

QByteArray foldedName(const QString &name)
{
    return folded(trimmed(name.toUtf8()));
}

// Values are UTF-8 text, but a file brought from elsewhere may hold another
// code page. Each byte that is not part of well-formed UTF-8 becomes the lone
// surrogate U+DC80..U+DCFF, which decoded text never holds otherwise, and
// is written back as that byte: a value read and written again keeps its bytes.
constexpr char16_t EscapedByteBase = 0xDC00;

QString decodeValue(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<uchar>(bytes[i]);
        int length = 0;
        char32_t point = 0;
        char32_t smallest = 0;
        if (lead < 0x80) {
            length = 1;
            point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, point = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, point = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, point = lead & 0x07, smallest = 0x10000;
        }
        bool wellFormed = length > 0 && i + length <= bytes.size();
        for (int k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<uchar>(bytes[i + k]);
            wellFormed = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        wellFormed = wellFormed && point >= smallest && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
        if (!wellFormed) {
            text.append(QChar(char16_t(EscapedByteBase + lead)));
            ++i;
            continue;
        }
        if (QChar::requiresSurrogates(point)) {
            text.append(QChar(QChar::highSurrogate(point)));
            text.append(QChar(QChar::lowSurrogate(point)));
        } else {
            text.append(QChar(char16_t(point)));
        }
        i += length;
    }
    return text;
}

QByteArray encodeValue(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            bytes += QStringView(text).sliced(i, 2).toUtf8();
            ++i;
        } else if (unit >= EscapedByteBase + 0x80 && unit <= EscapedByteBase + 0xFF) {
            bytes += static_cast<char>(unit - EscapedByteBase);
        } else {
            bytes += QStringView(text).sliced(i, 1).toUtf8();
        }
    }
    return bytes;
}

// The section name of a "[name]" line, or nothing for any other line.
std::optional<QByteArray> sectionName(const QByteArray &line)
{
    QByteArray text = trimmed(line);
    // A last line without a line break keeps its carriage return; once a
    // line follows it, the return is part of a Windows line break, so the
    // header must read the same either way.
    while (text.endsWith('\r'))
        text = trimmed(QByteArrayView(text).chopped(1));
    if (!text.startsWith('['))
        return std::nullopt;
    qsizetype close = text.indexOf(']');
    if (close < 0)
        close = text.size();
    return trimmed(QByteArrayView(text).sliced(1, close - 1));
}

// The key of a "key=value" line; comments and lines without "=" have none.
std::optional<QByteArray> keyOf(const QByteArray &line)
{
    const QByteArray text = trimmed(line);
    if (text.startsWith(';'))
        return std::nullopt;
    const qsizetype equals = text.indexOf('=');
    if (equals < 0)
        return std::nullopt;
    return trimmed(QByteArrayView(text).first(equals));
}

bool isBlankLine(const QByteArray &line)
{
    return trimmed(line).isEmpty();
}

} // namespace

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    IniFile file;
    file.m_status = LoadStatus::Loaded;
    if (bytes.isEmpty())
        return file;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const bool hasBreak = end >= 0;
        if (!hasBreak)
            end = bytes.size();
        QByteArray text = bytes.sliced(start, end - start);
        const bool carriageReturn = hasBreak && text.endsWith('\r');
        if (carriageReturn)
            text.chop(1);
        file.m_lines.push_back({std::move(text), carriageReturn});
        file.m_finalBreak = hasBreak;
        start = end + 1;
    }
    return file;
}

QByteArray IniFile::toBytes() const
{
    QByteArray bytes;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        bytes += m_lines[i].text;
        if (i + 1 < m_lines.size() || m_finalBreak)
            bytes += m_lines[i].carriageReturn ? "\r\n" : "\n";
    }
    return bytes;
}

IniFile::LoadStatus IniFile::load(const QString &path)
{
    *this = IniFile();
    const QFileInfo info(path);
    if (!info.exists()) {
        m_status = LoadStatus::Missing;
        return m_status;
    }
    if (info.isDir()) {
        m_status = LoadStatus::Unreadable;
        m_problem = QStringLiteral("это папка, а не файл");
        return m_status;
    }
    if (info.size() > MaxFileSize) {
        m_status = LoadStatus::TooLarge;
        m_problem = QStringLiteral("файл слишком велик (%1 байт)").arg(info.size());
        return m_status;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_status = LoadStatus::Unreadable;
        m_problem = file.errorString();
        return m_status;
    }
    // A file that grew since the size check is still read only up to the limit.
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (bytes.size() > MaxFileSize) {
        m_status = LoadStatus::TooLarge;
        m_problem = QStringLiteral("файл слишком велик");
        return m_status;
    }
    *this = fromBytes(bytes);
    return m_status;
}

void IniFile::save(const QString &path) const
{
    const auto fail = [&path](const QString &reason) {
        return Error(QStringLiteral("Не удалось сохранить настройки в файл \"%1\": %2").arg(path, reason));
    };
    const QFileInfo info(path);
    if (info.isDir())
        throw fail(QStringLiteral("это папка, а не файл"));
    if (info.exists() && !info.isWritable())
        throw fail(QStringLiteral("файл только для чтения"));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw fail(file.errorString());
    const QByteArray bytes = toBytes();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw fail(reason);
    }
    if (!file.commit())
        throw fail(file.errorString());
}

std::optional<IniFile::Range> IniFile::findSection(const QByteArray &foldedSection) const
{
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionName(m_lines[i].text);
        if (!name || folded(*name) != foldedSection)
            continue;
        Range range;
        range.header = static_cast<int>(i);
        size_t end = i + 1;
        while (end < m_lines.size() && !sectionName(m_lines[end].text))
            ++end;
        range.end = static_cast<int>(end);
        return range;
    }
    return std::nullopt;
}

std::optional<int> IniFile::findKey(const Range &section, const QByteArray &foldedKey) const
{
    for (int i = section.header + 1; i < section.end; ++i) {
        const auto key = keyOf(m_lines[static_cast<size_t>(i)].text);
        if (key && folded(*key) == foldedKey)
            return i;
    }
    return std::nullopt;
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    const auto range = findSection(foldedName(section));
    if (!range)
        return std::nullopt;
    const auto index = findKey(*range, foldedName(key));
    if (!index)
        return std::nullopt;
    const QByteArray &text = m_lines[static_cast<size_t>(*index)].text;
    return decodeValue(trimmed(QByteArrayView(text).sliced(text.indexOf('=') + 1)));
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const auto text = value(section, key);
    if (!text || text->isEmpty())
        return defaultValue;
    try {
        return strictToInt(*text);
    } catch (const Error &) {
        return defaultValue;
    }
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const auto text = value(section, key);
    // Blanks and stray carriage returns alone are no value: written back they
    // become an empty value, so they read as the default now as they will then.
    if (!text || text->trimmed().isEmpty())
        return defaultValue;
    return *text;
}

QByteArray IniFile::lineBreak() const
{
    // New lines follow the file's own habit, judged by its first line.
    return !m_lines.empty() && m_lines.front().carriageReturn ? QByteArray("\r\n") : QByteArray("\n");
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const QByteArray keyText = trimmed(key.toUtf8());
    // A value is one line: a line break in it would make a key of its own.
    // Stored as it reads back: blanks around it would be dropped by the reader.
    QByteArray valueText = encodeValue(value);
    valueText = trimmed(valueText.replace('\r', ' ').replace('\n', ' '));
    const bool carriageReturn = lineBreak() == "\r\n";

    auto range = findSection(foldedName(section));
    if (!range) {
        if (!m_lines.empty() && !isBlankLine(m_lines.back().text))
            m_lines.push_back({QByteArray(), carriageReturn});
        m_lines.push_back({'[' + trimmed(section.toUtf8()) + ']', carriageReturn});
        m_lines.push_back({keyText + '=' + valueText, carriageReturn});
        m_finalBreak = true;
        return;
    }
    if (const auto index = findKey(*range, folded(keyText))) {
        Line &line = m_lines[static_cast<size_t>(*index)];
        line.text = *keyOf(line.text) + '=' + valueText;
        return;
    }
    // Append after the section's last line that is not blank, so the blank
    // lines that separate it from the next section stay where they are.
    int insertAt = range->end;
    while (insertAt - 1 > range->header && isBlankLine(m_lines[static_cast<size_t>(insertAt - 1)].text))
        --insertAt;
    if (insertAt == static_cast<int>(m_lines.size()))
        m_finalBreak = true;
    m_lines.insert(m_lines.begin() + insertAt, Line{keyText + '=' + valueText, carriageReturn});
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace strunova
