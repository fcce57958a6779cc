#pragma once

// A song's words as a player reads them from paper: each line of lyrics with
// the chords written in it and the character each one stands over, the
// chorus marked, comments, section labels, tablature and grid lines kept as
// written, empty lines kept. The chord reading (ChordProSong) says which
// chords a song has; this says where they stand.

#include <QList>
#include <QString>

namespace strunova {

// A bracketed text in a line of lyrics: "[Am]" over the character at position.
struct LyricChord {
    // The index in the line's text of the character the chord stands over;
    // the text's length for a chord after the last character.
    qsizetype position = 0;
    // The text between the brackets as written: "Am", "F#mi(E)", "x2", or
    // "*Coda" for an annotation.
    QString written;
    bool operator==(const LyricChord &) const = default;
};

struct LyricLine {
    enum class Kind {
        Lyrics,    // words, with chords above them
        Comment,   // {comment: …}, {c: …}, {ci: …}: a remark to the player, set in italics
        Label,     // a section's name: {start_of_verse: Куплет 2}, or "Припев" for {chorus}
        Verbatim,  // a line of a tablature or grid section, set in a fixed-pitch font
        Empty,     // an empty line, kept as space
        PageBreak, // {new_page}: what follows starts on a new page
    };
    Kind kind = Kind::Lyrics;
    // The words without the bracketed chords; a comment's or label's text;
    // a verbatim line as written, tabs expanded.
    QString text;
    QList<LyricChord> chords; // by position
    bool chorus = false;      // a line inside a chorus section
    bool operator==(const LyricLine &) const = default;
};

class SongLyrics {
public:
    // Reads the lyrics of a song's text. Directives that describe the song
    // (title, artist, key, capo, define …) and comment lines ("#…") are not
    // lyrics; tablature and grid sections are kept verbatim, other notation
    // sections (ABC, LilyPond, SVG, MusicXML) are left out. A section that
    // is never closed is read as lyrics from its start, as the chord reader
    // reads it.
    static SongLyrics fromText(const QString &text);

    const QList<LyricLine> &lines() const { return m_lines; }
    // Whether any line has a chord above it.
    bool hasChords() const;

private:
    QList<LyricLine> m_lines;
};

// A lyric line taken apart: "[Am]Ночь, [G]ули[C]ца" is "Ночь, улица" with Am
// over "Н", G over "у" and C over "ц". An unclosed "[" is kept as text.
LyricLine lyricLine(const QString &written);

} // namespace strunova
