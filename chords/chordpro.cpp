#include "chords/chordpro.h"

#include "chords/chord_base.h"
#include "chords/chord_record.h"
#include "chords/error.h"
#include "chords/vocabulary.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

namespace strunova {
namespace {

int letterNote(QChar letter)
{
    switch (letter.unicode()) {
    case u'C': return 0;
    case u'D': return 2;
    case u'E': return 4;
    case u'F': return 5;
    case u'G': return 7;
    case u'A': return 9;
    case u'B': return 11;
    case u'H': return 11; // the German and Russian name of B
    default: return -1;
    }
}

// Reads a note name at pos: a letter and at most one sharp or flat. Returns
// its note index and moves pos past it, or -1 when no note starts there.
int readNote(QStringView text, qsizetype &pos)
{
    if (pos >= text.size())
        return -1;
    int note = letterNote(text[pos]);
    if (note < 0)
        return -1;
    ++pos;
    if (pos < text.size()) {
        const QChar sign = text[pos];
        if (sign == u'#' || sign == u'\u266F') {
            ++note;
            ++pos;
        } else if (sign == u'b' || sign == u'\u266D') {
            --note;
            ++pos;
        }
    }
    return (note + 12) % 12;
}

// The kind suffixes songs use, each mapped to the base's kind text: every
// kind's text and the spellings its vocabulary row lists.
const QHash<QString, QString> &kindSuffixes()
{
    static const QHash<QString, QString> suffixes = [] {
        QHash<QString, QString> table;
        for (const vocabulary::ChordKind &kind : vocabulary::ChordKinds) {
            const QString text = QString::fromUtf8(kind.text.data(), static_cast<qsizetype>(kind.text.size()));
            table.insert(text, text);
            if (kind.spellings.empty())
                continue;
            const QString spellings =
                QString::fromUtf8(kind.spellings.data(), static_cast<qsizetype>(kind.spellings.size()));
            for (const QString &spelling : spellings.split(u'|'))
                table.insert(spelling, text);
        }
        return table;
    }();
    return suffixes;
}

bool isNoChordMark(const QString &name)
{
    for (const char *mark : {"N.C.", "N.C", "NC"})
        if (name.compare(QLatin1String(mark), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Sections whose text is not lyrics: their brackets are not chords.
bool opensVerbatimSection(const QString &directive)
{
    static const QStringList names{"start_of_tab", "sot", "start_of_grid", "sog", "start_of_abc",
                                   "start_of_ly", "start_of_svg", "start_of_textblock"};
    return names.contains(directive);
}

bool closesVerbatimSection(const QString &directive)
{
    static const QStringList names{"end_of_tab", "eot", "end_of_grid", "eog", "end_of_abc",
                                   "end_of_ly", "end_of_svg", "end_of_textblock"};
    return names.contains(directive);
}

} // namespace

std::optional<SongChord> parseSongChord(const QString &name)
{
    const QString text = name.trimmed();
    qsizetype pos = 0;
    const int root = readNote(text, pos);
    if (root < 0)
        return std::nullopt;
    // A kind may hold a slash of its own ("6/9"): the whole rest is tried
    // as a kind first, else the last slash sets off the bass.
    const QString rest = text.mid(pos);
    qsizetype slash = -1;
    if (!kindSuffixes().contains(rest) && rest.contains(u'/'))
        slash = pos + rest.lastIndexOf(u'/');
    const QString suffix = slash < 0 ? rest : text.mid(pos, slash - pos);
    const auto kind = kindSuffixes().constFind(suffix);
    if (kind == kindSuffixes().constEnd())
        return std::nullopt;
    int bass = root;
    if (slash >= 0) {
        qsizetype bassPos = slash + 1;
        bass = readNote(text, bassPos);
        if (bass < 0 || bassPos != text.size())
            return std::nullopt;
    }
    return SongChord{root, *kind, bass};
}

ChordProSong ChordProSong::fromText(const QString &text)
{
    ChordProSong song;
    bool verbatim = false;
    for (const QString &line : splitBaseLines(text)) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'{')) {
            const QString inner = trimmed.mid(1, trimmed.endsWith(u'}') ? trimmed.size() - 2 : -1);
            const qsizetype colon = inner.indexOf(u':');
            const QString directive = (colon < 0 ? inner : inner.left(colon)).trimmed().toLower();
            const QString value = colon < 0 ? QString() : inner.mid(colon + 1).trimmed();
            if (opensVerbatimSection(directive))
                verbatim = true;
            else if (closesVerbatimSection(directive))
                verbatim = false;
            else if ((directive == QLatin1String("subtitle") || directive == QLatin1String("st"))
                     && song.m_subtitle.isEmpty())
                song.m_subtitle = value;
            continue;
        }
        if (verbatim)
            continue;
        qsizetype pos = 0;
        for (;;) {
            const qsizetype open = line.indexOf(u'[', pos);
            if (open < 0)
                break;
            const qsizetype close = line.indexOf(u']', open + 1);
            if (close < 0)
                break; // an unclosed bracket holds no chord
            const QString name = line.mid(open + 1, close - open - 1).trimmed();
            pos = close + 1;
            if (name.isEmpty() || name.startsWith(u'*') || isNoChordMark(name))
                continue;
            if (!song.m_chordNames.contains(name))
                song.m_chordNames.append(name);
        }
    }
    return song;
}

ChordProSong ChordProSong::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Не удалось открыть песню %1: %2").arg(path, file.errorString()));
    // Stateless: a sequence cut off at the end of the file is an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(file.readAll());
    if (utf8.hasError())
        throw Error(QStringLiteral("Песня %1 записана не в кодировке UTF-8.").arg(path));
    return fromText(text);
}

bool hasChordProSuffix(const QString &path)
{
    static const QStringList suffixes{"cho", "crd", "chopro", "chordpro", "pro"};
    return suffixes.contains(QFileInfo(path).suffix().toLower());
}

} // namespace strunova
