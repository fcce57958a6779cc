/*
 * Lays out a printable song onto pages measured in SongPageUnits, and a songbook of songs behind a
 * contents listing. layOutBody drives a PageFiller through the heading, the diagram grid and the
 * lyric lines. Lyric lines pass through atomsOf and RowFiller, which set each chord name above the
 * character it falls on and wrap rows at the width. All text is measured with one shared Metrics
 * built from songFont. stampPages runs once the page count is known, adding continuation headers
 * and page numbers; PageFiller throws an Error when a song would need more than MaxSongPages.
 */
#include "print/song_layout.h"

#include "chords/error.h"
#include "diagram/chord_diagram.h"
#include "print/printable_song.h"

#include <QFontMetricsF>

#include <map>
#include <mutex>

#include <array>
#include <cmath>

namespace strunova {

using namespace SongPageUnits;

namespace {

const QStringList &sansFamilies()
{
    static const QStringList families{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                      QStringLiteral("DejaVu Sans")};
    return families;
}

const QStringList &monoFamilies()
{
    static const QStringList families{QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                                      QStringLiteral("DejaVu Sans Mono")};
    return families;
}

QFont makeFont(const QStringList &families, qreal points, bool bold = false, bool italic = false)
{
    QFont font;
    font.setFamilies(families);
    // Sizes are set in pixels of the page units: a role's points times PerPoint, rounded.
    font.setPixelSize(qRound(points * PerPoint));
    font.setBold(bold);
    font.setItalic(italic);
    // Words are placed piece by piece where chords split them: without
    // kerning and hinting the pieces' widths add up to the whole word's.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Counts roles on the premise that SongFont's enumerators run from 0 up to Contents, the last one;
// Metrics indexes its array by role on the same premise.
constexpr int RoleCount = int(SongFont::Contents) + 1;

// The metrics of every role, measured once per layout.
class Metrics {
public:
    Metrics()
    {
        for (int role = 0; role < RoleCount; ++role)
            m_metrics[size_t(role)].emplace(songFont(SongFont(role)));
    }
    const QFontMetricsF &operator[](SongFont role) const { return *m_metrics[size_t(role)]; }
    qreal width(SongFont role, const QString &text) const { return (*this)[role].horizontalAdvance(text); }
    qreal lineHeight(SongFont role) const { return (*this)[role].lineSpacing(); }
    qreal ascent(SongFont role) const { return (*this)[role].ascent(); }

private:
    // QFontMetricsF has no default constructor, so each slot is an optional that the constructor
    // builds in place.
    std::array<std::optional<QFontMetricsF>, RoleCount> m_metrics;
};

const Metrics &metrics()
{
    // Built on first use, with the initialisation the language makes thread-safe, and then shared
    // by every layout and every call.
    static const Metrics shared;
    return shared;
}

// Lines of plain text no wider than width: broken at blanks, a word wider
// than the line broken anywhere.
QStringList wrapPlain(const QString &text, SongFont role, qreal width)
{
    const Metrics &m = metrics();
    QStringList lines;
    QString line;
    // Splitting skips empty parts, so runs of blanks collapse into one and leading or trailing
    // blanks vanish.
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + u' ' + word;
        if (m.width(role, joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        line = word;
        // Splits an over-wide word at the longest prefix that fits, always taking at least one
        // character, so the loop advances; a single character wider than the line stays on a line
        // of its own.
        while (m.width(role, line) > width && line.size() > 1) {
            qsizetype fits = 1;
            while (fits < line.size() && m.width(role, line.left(fits + 1)) <= width)
                ++fits;
            lines << line.left(fits);
            line = line.mid(fits);
        }
    }
    // An empty or all-blank text still yields one empty line.
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

// A verbatim line keeps its blanks; it is cut into pieces at the width.
QStringList cutVerbatim(const QString &text, qreal width)
{
    const Metrics &m = metrics();
    const qreal column = m.width(SongFont::Verbatim, QStringLiteral("M"));
    // At least one column, so a width narrower than one character still cuts one character a
    // piece; a width of 100 with columns 6.2 wide gives 16.
    const qsizetype columns = std::max<qsizetype>(1, qsizetype(std::floor(width / column)));
    QStringList pieces;
    for (qsizetype at = 0; at < text.size(); at += columns)
        pieces << text.mid(at, columns);
    // An empty verbatim line still yields one piece, and so takes one line's height.
    if (pieces.isEmpty())
        pieces << QString();
    return pieces;
}

// A stretch of a lyric line between chord positions and blanks.
struct Atom {
    QString text;
    bool blank = false;
    QStringList chords; // the chords over its first character, in order
};

// Cuts the text into runs of blanks and runs of non-blanks, starting a new run at every chord
// position. Chords are taken in list order, and all those at or before a run's start go over that
// run. Hello world with chords at 0 and 3 gives Hel, lo, a blank and world, with the first two
// carrying one chord each.
std::vector<Atom> atomsOf(const QString &text, const QList<LyricChord> &chords)
{
    std::vector<Atom> atoms;
    qsizetype next = 0; // the next chord
    const auto chordsAt = [&](qsizetype position) {
        QStringList here;
        while (next < chords.size() && chords[next].position <= position)
            here << chords[next++].written;
        return here;
    };
    qsizetype i = 0;
    while (i < text.size()) {
        Atom atom;
        atom.chords = chordsAt(i);
        atom.blank = text[i].isSpace();
        qsizetype j = i + 1;
        while (j < text.size() && text[j].isSpace() == atom.blank
               && !(next < chords.size() && chords[next].position <= j))
            ++j;
        atom.text = text.mid(i, j - i);
        atoms.push_back(std::move(atom));
        i = j;
    }
    // Chords beyond the text's end go on a trailing empty non-blank atom, so they are still
    // placed.
    if (next < chords.size())
        atoms.push_back({QString(), false, chordsAt(text.size())});
    return atoms;
}

// Places atoms along rows.
class RowFiller {
public:
    // The first row starts at 0 with no indent; only rows begun by newRow are indented.
    RowFiller(qreal width, qreal continuedIndent) : m_width(width), m_indent(continuedIndent) { m_rows.emplace_back(); }

    // A word is the run of non-blank atoms between two blanks, so a word cut by chords moves as
    // one. It goes onto the current row if it fits, then onto a fresh row, and only when no row
    // can hold it is it placed letter by letter.
    void placeWord(const std::vector<Atom> &word)
    {
        if (fits(word)) {
            commit(word);
            return;
        }
        if (!empty()) {
            newRow();
            if (fits(word)) {
                commit(word);
                return;
            }
        }
        // Wider than a whole row: broken between characters.
        for (const Atom &atom : word) {
            // Makes at least one pass, so an empty atom carrying chords, such as the trailing one,
            // still places them.
            for (qsizetype c = 0; c < std::max<qsizetype>(1, atom.text.size()); ++c) {
                const Atom letter{atom.text.mid(c, 1), false, c == 0 ? atom.chords : QStringList()};
                // A letter goes onto an empty row even when it is too wide, so breaking always
                // advances.
                if (!empty() && !fits({letter}))
                    newRow();
                commit({letter});
            }
        }
    }

    void placeBlank(const Atom &blank)
    {
        // A chordless blank is dropped at the start of a wrapped row, and also when it would
        // overflow the row; a blank carrying chords is always placed.
        if (empty() && m_rows.size() > 1 && blank.chords.isEmpty())
            return; // a wrapped row does not start with a blank
        if (!empty() && !fits({blank})) {
            newRow();
            if (blank.chords.isEmpty())
                return;
        }
        commit({blank});
    }

    // Moves the rows out; the filler has no rows left after this call.
    std::vector<PlacedLyricRow> rows() { return std::move(m_rows); }

private:
    struct State {
        qreal pen = 0;       // where the next lyric piece starts
        qreal chordFree = 0; // where the next chord name may start
        qreal extent = 0;    // the right end of everything placed
    };

    // A row holding only blanks counts as empty, since place records no words for blanks.
    bool empty() const { return m_rows.back().words.empty() && m_rows.back().chords.empty(); }

    bool fits(const std::vector<Atom> &atoms) const
    {
        // Tries the atoms on a copy of the state and on a scratch row, leaving the real ones
        // untouched.
        State trial = m_state;
        PlacedLyricRow scratch;
        for (const Atom &atom : atoms)
            place(atom, trial, scratch);
        // Trailing blanks do not count, since only words and chords widen the extent.
        return trial.extent <= m_width;
    }

    void commit(const std::vector<Atom> &atoms)
    {
        for (const Atom &atom : atoms)
            place(atom, m_state, m_rows.back());
    }

    void newRow()
    {
        m_rows.emplace_back();
        m_rows.back().indent = m_indent;
        // Pen, chord room and extent all restart at the indent.
        m_state = State{m_indent, m_indent, m_indent};
    }

    static void place(const Atom &atom, State &state, PlacedLyricRow &row)
    {
        const Metrics &m = metrics();
        const qreal gap = m.width(SongFont::Chord, QStringLiteral(" "));
        qreal textX = state.pen;
        if (!atom.chords.isEmpty()) {
            // A chord never runs into the one before: the words move along
            // instead, so each chord still stands over its character.
            qreal x = std::max(state.pen, state.chordFree);
            // Suppose a chord ends at 40 and a blank is 3 wide, leaving chordFree at 43; with the
            // pen at 30, the next chord and its word both start at 43, not at 30.
            for (qsizetype k = 0; k < atom.chords.size(); ++k) {
                row.chords.push_back({x, atom.chords[k]});
                // Several chords over one atom stand side by side, and the atom's text starts
                // under the last of them.
                textX = x;
                const qreal end = x + m.width(SongFont::Chord, atom.chords[k]);
                state.extent = std::max(state.extent, end);
                state.chordFree = end + gap;
                if (k + 1 < atom.chords.size())
                    x = state.chordFree;
            }
        }
        if (!atom.blank && !atom.text.isEmpty())
            row.words.push_back({textX, atom.text});
        // Blanks advance the pen too, so the gap between words keeps its width, but only non-blank
        // text extends the row.
        state.pen = textX + m.width(SongFont::Lyrics, atom.text);
        if (!atom.blank)
            state.extent = std::max(state.extent, state.pen);
    }

    qreal m_width;
    qreal m_indent;
    State m_state;
    std::vector<PlacedLyricRow> m_rows;
};

// Fills pages top to bottom, starting a new one when the next block does not fit.
class PageFiller {
public:
    // The first page opens on construction, so there is always a back page for items to go on.
    PageFiller(const QRectF &content, const QString &title) : m_content(content), m_title(title) { newPage(); }

    void newPage()
    {
        // Opening a page beyond MaxSongPages throws an Error naming the song and the limit.
        if (int(m_pages.size()) == MaxSongPages)
            throw Error(QStringLiteral("Песня «%1» не помещается на %2 страниц; она не напечатана.")
                            .arg(m_title)
                            .arg(MaxSongPages));
        m_pages.emplace_back();
        m_pages.back().songTitle = m_title;
        // Pages after the first are marked continued, which is what stampPages uses to give them
        // their header.
        m_pages.back().continued = m_pages.size() > 1;
        // The content's top; a continued page then skips 1.8 header line heights, room for the
        // header stampPages later places at that top.
        m_y = m_content.top();
        // A continued page starts below its small header line.
        if (m_pages.size() > 1)
            m_y += metrics().lineHeight(SongFont::Header) * 1.8;
        m_bodyOnPage = false;
    }

    // Makes room for a block of height, on a new page when this one is full.
    void ensure(qreal height)
    {
        // A page with no body yet takes the block whatever its height, so a block taller than a
        // page never opens page after page.
        if (m_bodyOnPage && m_y + height > m_content.bottom())
            newPage();
        m_bodyOnPage = true;
    }

    void text(qreal x, qreal top, const QString &text, SongFont role)
    {
        SongPageItem item;
        item.kind = SongPageItem::Kind::Text;
        // Items are anchored at their baseline: the top plus the role's ascent.
        item.at = QPointF(x, top + metrics().ascent(role));
        item.text = text;
        item.font = role;
        m_pages.back().items.push_back(std::move(item));
    }

    void diagram(const QRectF &box, const PrintableSong::Diagram &diagram)
    {
        SongPageItem item;
        item.kind = SongPageItem::Kind::Diagram;
        item.at = box.topLeft();
        item.size = box.size();
        item.record = diagram.record;
        item.fingering = diagram.fingering;
        item.instrument = diagram.instrument;
        m_pages.back().items.push_back(std::move(item));
    }

    void bar(qreal x, qreal top, qreal height)
    {
        SongPageItem item;
        item.kind = SongPageItem::Kind::Bar;
        item.at = QPointF(x, top);
        // A chorus bar is 1.4 points wide and as tall as the block beside it.
        item.size = QSizeF(1.4 * PerPoint, height);
        m_pages.back().items.push_back(std::move(item));
    }

    qreal y() const { return m_y; }
    void advance(qreal by) { m_y += by; }
    bool pageHasBody() const { return m_bodyOnPage; }
    std::vector<SongPage> pages() { return std::move(m_pages); }

private:
    QRectF m_content;
    QString m_title;
    std::vector<SongPage> m_pages;
    qreal m_y = 0;
    bool m_bodyOnPage = false;
};

constexpr qreal ChorusIndent = 8 * PerMillimetre;
constexpr qreal ChorusBarX = 2.5 * PerMillimetre;
constexpr qreal ContinuedRowIndent = 6 * PerMillimetre;
constexpr qreal DiagramGapMin = 2 * PerMillimetre;
constexpr qreal DiagramGapMax = 8 * PerMillimetre;

void placeHeading(PageFiller &filler, const PrintableSong &song, const QRectF &content)
{
    const Metrics &m = metrics();
    // Room is made for each wrapped line on its own, so a long title can break across pages.
    const auto lines = [&](const QString &text, SongFont role) {
        if (text.isEmpty())
            return;
        for (const QString &line : wrapPlain(text, role, content.width())) {
            filler.ensure(m.lineHeight(role));
            filler.text(content.left(), filler.y(), line, role);
            filler.advance(m.lineHeight(role));
        }
    };
    lines(song.title, SongFont::Title);
    lines(song.subtitle, SongFont::Subtitle);
    lines(song.artist, SongFont::Info);
    QStringList info;
    if (!song.key.isEmpty())
        info << song.key;
    if (song.capo > 0)
        info << capoLine(song.capo);
    if (!song.instrumentLine.isEmpty())
        info << song.instrumentLine;
    // Key, capo and instrument share one line, four blanks apart; with none of them the line is
    // empty and lines skips it.
    lines(info.join(QStringLiteral("    ")), SongFont::Info);
    filler.advance(3 * PerMillimetre);
}

void placeDiagrams(PageFiller &filler, const PrintableSong &song, const QRectF &content)
{
    if (song.diagrams.empty())
        return;
    const Metrics &m = metrics();
    const qreal width = DiagramWidth;
    // Keeps the aspect ratio of the diagram picture.
    const qreal height = width * pictures::DiagramHeight / pictures::DiagramWidth;
    // n diagrams with the least gap fit when n × width + (n - 1) × gap ≤ content width, that is n
    // ≤ (content + gap) / (width + gap); 172 / 32 gives 5. At least one column is kept.
    const int columns = std::max(1, int((content.width() + DiagramGapMin) / (width + DiagramGapMin)));
    // Leftover room is shared out between the columns, but no gap exceeds DiagramGapMax, so on a
    // wide page the rest stays on the right.
    const qreal gap = columns > 1 ? std::min(DiagramGapMax, (content.width() - columns * width) / (columns - 1)) : 0;
    // The name is centred over the strings, not over the picture's margin.
    const auto gridCentre = [&](const PrintableSong::Diagram &diagram) {
        const pictures::DiagramGeometry g = diagram.fingering
                                                ? pictures::diagramGeometry(diagram.instrument.stringCount())
                                                : pictures::diagramGeometry();
        // Midway between the outermost strings, in the picture's units scaled to the drawn width.
        return (g.stringX(g.strings) + g.stringX(1)) / 2.0 * width / pictures::DiagramWidth;
    };
    const qreal nameHeight = m.lineHeight(SongFont::DiagramName);
    for (size_t first = 0; first < song.diagrams.size(); first += size_t(columns)) {
        // Room is made row by row, so a row's names and diagrams stay together on one page.
        filler.ensure(nameHeight + height);
        for (size_t i = first; i < std::min(song.diagrams.size(), first + size_t(columns)); ++i) {
            const qreal left = content.left() + qreal(i - first) * (width + gap);
            const QString &name = song.diagrams[i].name;
            // A long name is clamped so that it never starts left of its diagram.
            const qreal nameX = std::max(left, left + gridCentre(song.diagrams[i]) - m.width(SongFont::DiagramName, name) / 2);
            filler.text(nameX, filler.y(), name, SongFont::DiagramName);
            filler.diagram(QRectF(left, filler.y() + nameHeight, width, height), song.diagrams[i]);
        }
        filler.advance(nameHeight + height + 2 * PerMillimetre);
    }
    if (!song.withoutDiagram.isEmpty()) {
        // Chords that have no fingering are listed after the grid as one wrapped comment.
        const QString note = QStringLiteral("Нет аппликатуры: %1").arg(song.withoutDiagram.join(QStringLiteral(", ")));
        for (const QString &line : wrapPlain(note, SongFont::Comment, content.width())) {
            filler.ensure(m.lineHeight(SongFont::Comment));
            filler.text(content.left(), filler.y(), line, SongFont::Comment);
            filler.advance(m.lineHeight(SongFont::Comment));
        }
    }
    filler.advance(3 * PerMillimetre);
}

void placeLines(PageFiller &filler, const SongPageLayout &layout, const PrintableSong &song, const QRectF &content)
{
    const Metrics &m = metrics();
    for (const LyricLine &line : song.lines) {
        // Chorus lines are indented and narrowed by ChorusIndent, with the bar drawn inside that
        // indent.
        const qreal indent = line.chorus ? ChorusIndent : 0;
        const qreal left = content.left() + indent;
        const qreal width = content.width() - indent;
        const auto block = [&](qreal height) {
            // Each block of a chorus gets its own bar of the block's height, so the bars join into
            // one line down the chorus.
            filler.ensure(height);
            if (line.chorus)
                filler.bar(content.left() + ChorusBarX, filler.y(), height);
        };
        const auto plain = [&](const QStringList &pieces, SongFont role) {
            for (const QString &piece : pieces) {
                block(m.lineHeight(role));
                filler.text(left, filler.y(), piece, role);
                filler.advance(m.lineHeight(role));
            }
        };
        switch (line.kind) {
        case LyricLine::Kind::Lyrics:
            for (const PlacedLyricRow &row : layout.placeLyricLine(line.text, line.chords, width)) {
                // A row is as tall as its chord line plus its word line, each counted only when
                // the row has one.
                const qreal chordHeight = row.chords.empty() ? 0 : m.lineHeight(SongFont::Chord);
                const qreal wordHeight = row.words.empty() ? 0 : m.lineHeight(SongFont::Lyrics);
                block(chordHeight + wordHeight);
                for (const PlacedLyricRow::Piece &chord : row.chords)
                    filler.text(left + chord.x, filler.y(), chord.text, SongFont::Chord);
                for (const PlacedLyricRow::Piece &word : row.words)
                    filler.text(left + word.x, filler.y() + chordHeight, word.text, SongFont::Lyrics);
                filler.advance(chordHeight + wordHeight);
            }
            break;
        case LyricLine::Kind::Comment:
            plain(wrapPlain(line.text, SongFont::Comment, width), SongFont::Comment);
            break;
        case LyricLine::Kind::Label:
            plain(wrapPlain(line.text, SongFont::Label, width), SongFont::Label);
            break;
        case LyricLine::Kind::Verbatim:
            plain(cutVerbatim(line.text, width), SongFont::Verbatim);
            break;
        case LyricLine::Kind::Empty:
            // An empty line leaves four fifths of a lyrics line.
            block(m.lineHeight(SongFont::Lyrics) * 0.8);
            filler.advance(m.lineHeight(SongFont::Lyrics) * 0.8);
            break;
        case LyricLine::Kind::PageBreak:
            // Breaking only when the page holds body keeps repeated breaks from leaving blank
            // pages.
            if (filler.pageHasBody())
                filler.newPage();
            break;
        }
    }
}

// The small marks every page gets once its number is known: «Название —
// стр. N» over a continued page, and the number at the foot.
void stampPages(std::vector<SongPage> &pages, int firstNumber, bool numbered, const QRectF &content,
                const QSizeF &page)
{
    const Metrics &m = metrics();
    for (size_t i = 0; i < pages.size(); ++i) {
        SongPage &p = pages[i];
        // Numbers run on from firstNumber in page order.
        p.number = firstNumber + int(i);
        if (p.continued) {
            SongPageItem header;
            header.at = QPointF(content.left(), content.top() + m.ascent(SongFont::Header));
            header.text = QStringLiteral("%1 — стр. %2").arg(p.songTitle).arg(p.number);
            header.font = SongFont::Header;
            // The header goes first among the page's items, so it is painted before them.
            p.items.insert(p.items.begin(), std::move(header));
        }
        if (numbered) {
            SongPageItem number;
            number.text = QString::number(p.number);
            number.font = SongFont::PageNumber;
            // Centred across the page, with its baseline half a margin above the bottom edge.
            number.at = QPointF((page.width() - m.width(SongFont::PageNumber, number.text)) / 2,
                                page.height() - Margin / 2);
            p.items.push_back(std::move(number));
        }
    }
}

} // namespace

// Returns each character no font can draw once, in order of first appearance; blanks, control
// characters and format characters are never reported.
QString charactersNoFontDraws(const QString &text)
{
    // The lyrics' font with Qt's fallback over every installed font: a
    // character it cannot render has no glyph anywhere. Answers are kept,
    // as most songs repeat the same few characters.
    static std::mutex mutex;
    static std::map<char32_t, bool> drawn;
    // One lock guards the shared cache and the metrics built on first use, so concurrent callers
    // wait for each other.
    const std::lock_guard lock(mutex);
    static const QFontMetricsF metrics(songFont(SongFont::Lyrics));
    QString missing;
    // Read as code points, so characters outside the Basic Multilingual Plane are tested whole.
    for (const char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control || QChar::category(c) == QChar::Other_Format
            || missing.contains(character))
            continue;
        auto known = drawn.find(c);
        if (known == drawn.end())
            known = drawn.emplace(c, metrics.inFontUcs4(c)).first;
        if (!known->second)
            missing += character;
    }
    return missing;
}

QFont songFont(SongFont role)
{
    switch (role) {
    case SongFont::Title: return makeFont(sansFamilies(), 20, true);
    case SongFont::Subtitle: return makeFont(sansFamilies(), 13, false, true);
    case SongFont::Info: return makeFont(sansFamilies(), 11);
    case SongFont::Chord: return makeFont(sansFamilies(), 11.5, true);
    case SongFont::Lyrics: return makeFont(sansFamilies(), 12.5);
    case SongFont::Comment: return makeFont(sansFamilies(), 11, false, true);
    case SongFont::Label: return makeFont(sansFamilies(), 11, true, true);
    case SongFont::Verbatim: return makeFont(monoFamilies(), 10);
    case SongFont::DiagramName: return makeFont(sansFamilies(), 13, true);
    case SongFont::Header: return makeFont(sansFamilies(), 8.5, false, true);
    case SongFont::PageNumber: return makeFont(sansFamilies(), 9);
    case SongFont::ContentsHeading: return makeFont(sansFamilies(), 20, true);
    case SongFont::Contents: return makeFont(sansFamilies(), 12);
    }
    // Reached only by a value outside the enumeration.
    return makeFont(sansFamilies(), 12);
}

SongPageLayout::SongPageLayout(QSizeF page) : m_page(page) {}

QRectF SongPageLayout::contentRect() const
{
    // Margin is kept on all four sides.
    return QRectF(Margin, Margin, m_page.width() - 2 * Margin, m_page.height() - 2 * Margin);
}

std::vector<PlacedLyricRow> SongPageLayout::placeLyricLine(const QString &text, const QList<LyricChord> &chords,
                                                           qreal width) const
{
    // Continued rows are indented by ContinuedRowIndent but never by more than a quarter of the
    // width, so narrow widths keep room for text.
    RowFiller filler(width, std::min(ContinuedRowIndent, width / 4));
    std::vector<Atom> word;
    for (Atom &atom : atomsOf(text, chords)) {
        // Non-blank atoms gather into a word until a blank comes; the blank places the word first
        // and then itself.
        if (!atom.blank) {
            word.push_back(std::move(atom));
            continue;
        }
        if (!word.empty())
            filler.placeWord(word);
        word.clear();
        filler.placeBlank(atom);
    }
    // The word that ends the line, with no blank after it.
    if (!word.empty())
        filler.placeWord(word);
    return filler.rows();
}

namespace {

std::vector<SongPage> layOutBody(const SongPageLayout &layout, const PrintableSong &song)
{
    const QRectF content = layout.contentRect();
    PageFiller filler(content, song.title);
    // Heading, diagrams and lines fill the pages in this order; the pages are numbered afterwards.
    placeHeading(filler, song, content);
    placeDiagrams(filler, song, content);
    placeLines(filler, layout, song, content);
    return filler.pages();
}

} // namespace

std::vector<SongPage> SongPageLayout::layOut(const PrintableSong &song, int firstNumber) const
{
    std::vector<SongPage> pages = layOutBody(*this, song);
    // A song of one page gets no number at its foot.
    stampPages(pages, firstNumber, pages.size() > 1, contentRect(), m_page);
    return pages;
}

std::vector<SongPage> SongPageLayout::layOutSongbook(const std::vector<PrintableSong> &songs) const
{
    const Metrics &m = metrics();
    const QRectF content = contentRect();
    std::vector<std::vector<SongPage>> bodies;
    bodies.reserve(songs.size());
    for (const PrintableSong &song : songs)
        bodies.push_back(layOutBody(*this, song));

    // The contents: a heading, then a line a song.
    const qreal headingHeight = m.lineHeight(SongFont::ContentsHeading) + 4 * PerMillimetre;
    const qreal lineHeight = m.lineHeight(SongFont::Contents) * 1.15;
    // The lines that fit on a contents page, the first page counting its heading, with at least
    // one line a page.
    const int firstPageLines = std::max(1, int((content.height() - headingHeight) / lineHeight));
    const int pageLines = std::max(1, int(content.height() / lineHeight));
    const int songCount = int(songs.size());
    // 50 songs, with 40 lines on the first page and 45 on the others, give 1 + (10 + 44) / 45 = 2
    // contents pages.
    const int contentsPages =
        songCount <= firstPageLines ? 1 : 1 + (songCount - firstPageLines + pageLines - 1) / pageLines;

    std::vector<SongPage> book;
    book.resize(static_cast<size_t>(contentsPages));
    qreal y = content.top();
    const auto text = [&](int page, qreal x, qreal top, const QString &words, SongFont role) {
        SongPageItem item;
        item.at = QPointF(x, top + m.ascent(role));
        item.text = words;
        item.font = role;
        book[size_t(page)].items.push_back(std::move(item));
    };
    text(0, content.left(), y, QStringLiteral("Содержание"), SongFont::ContentsHeading);
    y += headingHeight;
    int page = 0;
    // Songs start after the contents pages; each song starts at the previous song's first page
    // plus that song's page count.
    int number = contentsPages + 1;
    const qreal dot = m.width(SongFont::Contents, QStringLiteral(" ."));
    for (size_t s = 0; s < songs.size(); ++s) {
        if (y + lineHeight > content.bottom()) {
            ++page;
            y = content.top();
        }
        const QString pageText = QString::number(number);
        const qreal numberWidth = m.width(SongFont::Contents, pageText);
        const qreal room = content.width() - numberWidth - 8 * PerMillimetre;
        // The title is elided to leave room for the page number and 8 mm for the leaders.
        const QString title = m[SongFont::Contents].elidedText(songs[s].title, Qt::ElideRight, room);
        text(page, content.left(), y, title, SongFont::Contents);
        text(page, content.right() - numberWidth, y, pageText, SongFont::Contents);
        // Dotted leaders from the title to its page number.
        const qreal from = content.left() + m.width(SongFont::Contents, title) + dot;
        const qreal to = content.right() - numberWidth - dot;
        if (to > from) {
            const int dots = int((to - from) / dot);
            // Leaders are aligned at their right end, just before the number, so they line up from
            // line to line; trimmed drops the leading blank.
            text(page, to - dots * dot, y, QStringLiteral(" .").repeated(dots).trimmed(), SongFont::Contents);
        }
        y += lineHeight;
        number += int(bodies[s].size());
    }
    for (std::vector<SongPage> &body : bodies)
        for (SongPage &songPage : body)
            book.push_back(std::move(songPage));
    // The whole book is numbered from 1, contents included, so each continued page's header gives
    // its page number within the book.
    stampPages(book, 1, true, content, m_page);
    return book;
}

} // namespace strunova
