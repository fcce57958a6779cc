#include "chords/song_lyrics.h"

#include "chords/chord_base.h"

#include <QRegularExpression>

namespace strunova {
namespace {

enum class Section { None, Chorus, Verbatim, Hidden };

bool isOneOf(const QString &directive, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (directive == QLatin1String(name))
            return true;
    return false;
}

// Sections printed verbatim in a fixed-pitch font, and sections of music
// notation that no player reads as text.
bool opensVerbatim(const QString &d) { return isOneOf(d, {"start_of_tab", "sot", "start_of_grid", "sog"}); }
bool closesVerbatim(const QString &d) { return isOneOf(d, {"end_of_tab", "eot", "end_of_grid", "eog"}); }
bool opensHidden(const QString &d)
{
    return isOneOf(d, {"start_of_abc", "start_of_ly", "start_of_svg", "start_of_textblock", "start_of_musicxml"});
}
bool closesHidden(const QString &d)
{
    return isOneOf(d, {"end_of_abc", "end_of_ly", "end_of_svg", "end_of_textblock", "end_of_musicxml"});
}
bool opensAnySection(const QString &d)
{
    return d.startsWith(QLatin1String("start_of_")) || isOneOf(d, {"soc", "sov", "sob", "sot", "sog"});
}

// Tabs to the next multiple of eight columns, as a terminal shows them:
// tablature lines are aligned by columns.
QString expandTabs(const QString &text)
{
    if (!text.contains(u'\t'))
        return text;
    QString expanded;
    for (const QChar c : text) {
        if (c == u'\t')
            expanded += QString(8 - expanded.size() % 8, u' ');
        else
            expanded += c;
    }
    return expanded;
}

struct Directive {
    QString name;  // lower case, selector dropped: "start_of_tab" for "start_of_tab-guitar"
    QString value; // after the colon, trimmed
};

Directive readDirective(const QString &trimmed)
{
    const QString inner = trimmed.mid(1, trimmed.endsWith(u'}') ? trimmed.size() - 2 : -1).trimmed();
    static const QRegularExpression nameEnd(QStringLiteral("[:\\s]"));
    const qsizetype end = inner.indexOf(nameEnd);
    const QString written = (end < 0 ? inner : inner.left(end)).trimmed();
    QString value = end < 0 ? QString() : inner.mid(end + 1).trimmed();
    if (end >= 0 && inner[end] != u':' && value.startsWith(u':'))
        value = value.mid(1).trimmed();
    return {written.section(u'-', 0, 0).toLower(), value};
}

} // namespace

LyricLine lyricLine(const QString &written)
{
    LyricLine line;
    line.kind = LyricLine::Kind::Lyrics;
    // A tab in words only separates them.
    const QString source = QString(written).replace(u'\t', u' ');
    qsizetype at = 0;
    while (at < source.size()) {
        const qsizetype open = source.indexOf(u'[', at);
        const qsizetype close = open < 0 ? -1 : source.indexOf(u']', open + 1);
        if (close < 0) {
            line.text += source.mid(at);
            break;
        }
        line.text += source.mid(at, open - at);
        const QString inside = source.mid(open + 1, close - open - 1).trimmed();
        if (!inside.isEmpty())
            line.chords.append({line.text.size(), inside});
        at = close + 1;
    }
    // Trailing blanks carry nothing, unless a chord stands over them.
    qsizetype keep = line.text.size();
    while (keep > 0 && line.text[keep - 1].isSpace())
        --keep;
    for (const LyricChord &chord : std::as_const(line.chords))
        keep = std::max(keep, std::min(chord.position + 1, line.text.size()));
    line.text.truncate(keep);
    return line;
}

bool SongLyrics::hasChords() const
{
    return std::any_of(m_lines.cbegin(), m_lines.cend(), [](const LyricLine &line) { return !line.chords.isEmpty(); });
}

SongLyrics SongLyrics::fromText(const QString &text)
{
    const QStringList lines = splitBaseLines(text);
    SongLyrics song;
    Section section = Section::None;
    bool inChorus = false;
    // The verbatim or hidden section being read and where it opened, to read
    // it again as lyrics when it never closes.
    qsizetype openedAt = -1;
    qsizetype linesAtOpening = 0;
    qsizetype readAsLyrics = -1; // the start of a section found unclosed
    for (qsizetype i = 0;; ++i) {
        const bool inside = section == Section::Verbatim || section == Section::Hidden;
        // The end of the song, or another section opening, before the
        // section's end: it was never closed.
        const bool unclosed = inside
                              && (i == lines.size()
                                  || (lines[i].trimmed().startsWith(u'{')
                                      && opensAnySection(readDirective(lines[i].trimmed()).name)));
        if (unclosed) {
            song.m_lines.resize(linesAtOpening);
            readAsLyrics = openedAt;
            i = openedAt;
            openedAt = -1;
            section = inChorus ? Section::Chorus : Section::None;
            continue; // its opening line is not printed
        }
        if (i == lines.size())
            break;
        const QString &written = lines[i];
        const QString trimmed = written.trimmed();
        if (!inside && trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'{')) {
            const Directive d = readDirective(trimmed);
            if (inside) {
                if ((section == Section::Verbatim && closesVerbatim(d.name))
                    || (section == Section::Hidden && closesHidden(d.name))) {
                    section = inChorus ? Section::Chorus : Section::None;
                    openedAt = -1;
                    continue;
                }
                if (section == Section::Hidden)
                    continue;
            } else if ((opensVerbatim(d.name) || opensHidden(d.name)) && i != readAsLyrics) {
                section = opensVerbatim(d.name) ? Section::Verbatim : Section::Hidden;
                openedAt = i;
                linesAtOpening = song.m_lines.size();
                if (section == Section::Verbatim && !d.value.isEmpty())
                    song.m_lines.append({LyricLine::Kind::Label, d.value, {}, inChorus});
                continue;
            } else {
                if (isOneOf(d.name, {"start_of_chorus", "soc"})) {
                    inChorus = true;
                    section = Section::Chorus;
                    if (!d.value.isEmpty())
                        song.m_lines.append({LyricLine::Kind::Label, d.value, {}, false});
                } else if (isOneOf(d.name, {"end_of_chorus", "eoc"})) {
                    inChorus = false;
                    section = Section::None;
                } else if (d.name.startsWith(QLatin1String("start_of_")) || isOneOf(d.name, {"sov", "sob"})) {
                    if (!d.value.isEmpty())
                        song.m_lines.append({LyricLine::Kind::Label, d.value, {}, inChorus});
                } else if (d.name == QLatin1String("chorus")) {
                    // "The chorus again here": its label, the chorus itself printed once above.
                    song.m_lines.append({LyricLine::Kind::Label,
                                         d.value.isEmpty() ? QStringLiteral("Припев") : d.value, {}, false});
                } else if (isOneOf(d.name, {"comment", "c", "comment_italic", "ci", "comment_box", "cb", "highlight"})) {
                    song.m_lines.append({LyricLine::Kind::Comment, d.value, {}, inChorus});
                } else if (isOneOf(d.name, {"new_page", "np", "new_physical_page", "npp", "column_break", "colb"})) {
                    if (!d.name.startsWith(QLatin1String("col")))
                        song.m_lines.append({LyricLine::Kind::PageBreak, {}, {}, false});
                }
                // Every other directive describes the song (title, key,
                // define …) or its look, and prints nothing here.
                continue;
            }
        }
        if (section == Section::Hidden)
            continue;
        if (section == Section::Verbatim) {
            QString line = expandTabs(written);
            while (!line.isEmpty() && line.back().isSpace())
                line.chop(1);
            song.m_lines.append({LyricLine::Kind::Verbatim, line, {}, inChorus});
            continue;
        }
        if (trimmed.isEmpty()) {
            song.m_lines.append({LyricLine::Kind::Empty, {}, {}, inChorus});
            continue;
        }
        LyricLine line = lyricLine(written);
        line.chorus = inChorus;
        song.m_lines.append(std::move(line));
    }
    // Blank lines at the very start and end hold nothing a page should show.
    while (!song.m_lines.isEmpty() && song.m_lines.front().kind == LyricLine::Kind::Empty)
        song.m_lines.removeFirst();
    while (!song.m_lines.isEmpty() && song.m_lines.back().kind == LyricLine::Kind::Empty)
        song.m_lines.removeLast();
    return song;
}

} // namespace strunova
