#pragma once

// Where everything on a song's pages goes: the heading, the row of chord
// diagrams, each word of the lyrics and each chord name above the character
// it belongs to, lines wrapped with their chords, pages filled and
// continued, and a songbook's contents. Plain placement in page units; the
// painting is in song_painter.

#include "chords/chord_record.h"
#include "chords/song_lyrics.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

namespace strunova {

struct PrintableSong;

// Song pages are laid out in tenths of a point, 720 units to the inch.
namespace SongPageUnits {
inline constexpr qreal PerInch = 720;
inline constexpr qreal PerMillimetre = PerInch / 25.4;
inline constexpr qreal PerPoint = 10;
// An A4 page, portrait.
inline constexpr QSizeF A4{210 * PerMillimetre, 297 * PerMillimetre};
inline constexpr qreal Margin = 15 * PerMillimetre;
// A diagram's box: its grid (the strings, 93 of the picture's 135 units)
// comes to 15.8 mm, readable on a music stand.
inline constexpr qreal DiagramWidth = 23 * PerMillimetre;
} // namespace SongPageUnits

// A song longer than this many pages is refused.
inline constexpr int MaxSongPages = 50;

// The typefaces of song pages, by what they set.
enum class SongFont {
    Title,
    Subtitle,
    Info,      // artist, key, capo
    Chord,     // chord names over the lyrics
    Lyrics,
    Comment,   // italics
    Label,     // a section's name
    Verbatim,  // tablature and grids: fixed pitch
    DiagramName,
    Header,    // «Название — стр. N» on a continued page
    PageNumber,
    ContentsHeading,
    Contents,
};
// The font of a role, its pixel size in page units.
QFont songFont(SongFont role);

// The characters of text that no installed font draws, each once, in the
// order they first appear (white space and control characters aside). The
// page's fonts fall back on every installed font, as the screen does, so
// these print as empty boxes.
QString charactersNoFontDraws(const QString &text);

struct SongPageItem {
    enum class Kind { Text, Diagram, Bar };
    Kind kind = Kind::Text;
    // Text: the start of its baseline. Diagram and bar: the top-left corner.
    QPointF at;
    QString text;
    SongFont font = SongFont::Lyrics;
    QSizeF size;         // a diagram's or a bar's size
    TChordRecord record; // a diagram's fingering
    // A diagram on another instrument: drawn from this instead of record.
    std::optional<Fingering> fingering;
    Instrument instrument = standardGuitar();
};

struct SongPage {
    std::vector<SongPageItem> items;
    QString songTitle; // the song on the page; empty for a contents page
    int number = 0;    // the page's number in its document, from 1
    bool continued = false; // a song's second page or later
};

// One line of lyrics placed on rows of a given width: what the layout does
// for every lyric line, open to tests.
struct PlacedLyricRow {
    struct Piece {
        qreal x = 0; // from the row's left edge
        QString text;
    };
    std::vector<Piece> words;  // lyric text pieces, blanks left out
    std::vector<Piece> chords; // chord names, each over its character
    qreal indent = 0;          // a continued row starts further in
};

class SongPageLayout {
public:
    explicit SongPageLayout(QSizeF page = SongPageUnits::A4);

    // The pages of one song, numbered from firstNumber. A song that needs
    // more than MaxSongPages pages throws Error naming it.
    std::vector<SongPage> layOut(const PrintableSong &song, int firstNumber = 1) const;

    // A songbook: a contents page (or more) headed «Содержание» with each
    // song's title and page number, then each song from a new page. Every
    // page carries its number.
    std::vector<SongPage> layOutSongbook(const std::vector<PrintableSong> &songs) const;

    // The rows one lyric line takes at width: words wrap at blanks (a word
    // wider than the row breaks anywhere), each chord stays over its
    // character, and a chord that would run into the next one moves the
    // words after it along.
    std::vector<PlacedLyricRow> placeLyricLine(const QString &text, const QList<LyricChord> &chords,
                                               qreal width) const;

    QSizeF pageSize() const { return m_page; }
    QRectF contentRect() const;

private:
    QSizeF m_page;
};

} // namespace strunova
