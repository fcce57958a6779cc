#pragma once

// Songs in the ChordPro format: lyrics with chord names in square brackets
// ("[Am]Ночь, [G]улица") and directives in braces ("{title: …}"). The
// reader takes out the chords, in the order they first appear, and maps
// their names onto the chord base's roots, kinds and basses.

#include "chords/fingering.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace strunova {

// How a song writes a note: its own accidental is kept on the sheet.
enum class Accidental { Natural, Sharp, Flat };

// A chord name of a song in the base's terms: note indexes 0 (C) to 11 (B)
// and one of chordKinds(), with the accidentals the song wrote.
struct SongChord {
    int root = 0;
    QString kind;
    int bass = 0;
    Accidental rootAccidental = Accidental::Natural;
    Accidental bassAccidental = Accidental::Natural;
    bool operator==(const SongChord &) const = default;
};

// What a plain "B" means. Chord books in the USA write B for the note below
// C; European and Russian ones write H for it and B for the note a semitone
// lower (B flat).
enum class LetterB { BNatural, BFlat };

// The base's kind for a chord-name suffix ("", "m", "mi", "min7", "sus",
// "+", "maj7", "ø", …), or nothing when the base has no such kind. The
// spellings come from the kinds' vocabulary rows.
std::optional<QString> kindForSuffix(const QString &suffix);

// Reads a chord name as songs write it: a root C D E F G A B H with "#" or
// "b" (or ♯ ♭), a German name (Cis, Es, Fis, As, …), or a solfège name (Do Re
// Mi Fa Sol La Si), then a kind suffix (kindForSuffix: a kind's text or one
// of the spellings its vocabulary row lists, "maj7", "M7", "ø", "2" for
// sus2, "4/7" for 7sus4) and an optional "/" and bass note, blanks around
// the slash allowed. A kind's own slash ("6/9") is not a bass. A solfège
// root takes "7+" for the major seventh (DO7+ is Cmaj7; after a letter "7+"
// is the augmented seventh). A lower-case letter root is minor when bare or
// followed by a number ("a" is Am, "e7" Em7) and keeps any other kind
// ("gm7" is Gm7, "c7sus" C7sus4). Nothing when the name is none of these: a
// kind the base has no place for (C13b9) or no chord name at all.
std::optional<SongChord> parseSongChord(const QString &name, LetterB letterB = LetterB::BNatural);

// Whether a bracketed text is written as a chord: a note name followed only
// by what chord suffixes and basses are made of. "Cmaj7#11" is, even if the
// base lacks it; "x2", "|", "Intro", "Bridge", "Verse 2", "N.C." and
// "Припев" are not.
bool looksLikeChord(const QString &name);

// Where a chord stands inside marks written against it in a bracket, as
// songbooks slip them in: a stray bracket, a bar line, an exclamation mark
// or a dash ("Em7)", "B|", "G7!", "A/C#-"). The span of the chord within
// text, or nothing when text reads as a chord already or holds none.
struct TextSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};
std::optional<TextSpan> chordWithinMarks(const QString &text);

// A song's own fingering for a chord name: {define: Am base-fret 1 frets
// x 0 2 2 1 0 fingers 0 0 2 3 1 0} (or {chord: …}, or the older
// {define: Am 1 x 0 2 2 1 0}), a fret for each string of the instrument the
// song is read for: four on the ukulele ({define: C frets 0 0 0 3}).
struct ChordDefinition {
    static constexpr int Muted = Fingering::Muted;
    QString name;    // as written
    int baseFret = 1;
    // The frets counted from the neck's nut (the written frets count from
    // the base fret) and the fingers when written, on the song's instrument.
    Fingering shape;
    bool fingersWritten = false;
    int line = 0; // 1-based
    // "X 0 2 2 1 0": the first string a tablature writes first, as players read it.
    QString tab() const { return shape.tablature(); }
    // The shape as a diagram draws it: the fingers only when written, and
    // only on the strings they stop.
    Fingering drawnShape() const;
    bool operator==(const ChordDefinition &) const = default;
};

class ChordProSong {
public:
    // A verbatim section (tablature, grid, notation) whose end never came.
    struct UnclosedSection {
        QString directive; // as written, without braces: "start_of_tab"
        int line = 0;      // 1-based
        bool operator==(const UnclosedSection &) const = default;
    };

    // Reads a song's text. Every directive is skipped except the title,
    // subtitle, artist, key, capo, transpose and chord definitions, and so
    // are comment lines ("#…") and tablature, grid and
    // notation sections (with or without a selector), whose brackets are
    // not chords. A section that is never closed is reported and the lines
    // after its start are read as lyrics. The chord definitions are read for
    // the instrument the song is played on: a fret for each of its strings.
    // One written for an instrument with another number of strings (a
    // ukulele's four frets on the guitar) is named, one line each, and left
    // out, so the program's own shape is drawn.
    static ChordProSong fromText(const QString &text, const Instrument &instrument = standardGuitar());
    // Reads a song file: UTF-8 (with or without a byte-order mark), UTF-16
    // with its mark, and anything else as Windows-1251, the code page of
    // older Russian song files. Throws Error naming the file and the reason
    // when it cannot be read.
    static ChordProSong load(const QString &path, const Instrument &instrument = standardGuitar());
    // The same for a file's bytes.
    static ChordProSong fromBytes(const QByteArray &bytes, const Instrument &instrument = standardGuitar());

    // The bracketed texts written as chords, each once, in the order they
    // first appear; "F#mi(E)" gives two, "(A)" the chord inside.
    const QStringList &chordNames() const { return m_chordNames; }
    // Every chord as the song plays it, in order, repeats included: what
    // the song's key and its capo are judged by.
    const QStringList &chordOccurrences() const { return m_chordOccurrences; }
    // The bracketed texts that are not chords: repeat marks, bar lines,
    // section names, N.C. Each once, as written. Annotations ("[*Coda]")
    // are neither.
    const QStringList &notChords() const { return m_notChords; }
    // Whether a chord of the song names a note H: then its B is B flat,
    // whatever the reader's naming.
    bool usesH() const { return m_usesH; }
    // How this song's plain B reads when the user names chords with B as
    // B natural (США) or as B flat (Европа, Рус).
    LetterB letterB(LetterB usersNaming) const { return m_usesH ? LetterB::BFlat : usersNaming; }
    // Whether a chord of the song has a root or bass written as a plain B
    // (B, Bm, G/B), whose meaning the naming decides, and whether one is
    // written Bb.
    bool writesPlainB() const { return m_writesPlainB; }
    bool writesBFlat() const { return m_writesBFlat; }
    const QString &title() const { return m_title; }
    // The {subtitle: …} (or {st: …}) of the song; empty when it has none.
    const QString &subtitle() const { return m_subtitle; }
    const QList<UnclosedSection> &unclosedSections() const { return m_unclosed; }
    // {artist: …} (several joined by ", ") and {key: …} as written.
    const QString &artist() const { return m_artist; }
    const QString &key() const { return m_key; }
    // {capo: N}: the written chords are shapes fingered with a capo at fret
    // N, sounding N semitones higher; 0 when the song names no capo.
    int capo() const { return m_capo; }
    // {transpose: N}: semitones to move the song by, -11 … 11.
    int transpose() const { return m_transpose; }
    // The instrument the definitions were read for.
    const Instrument &instrument() const { return m_instrument; }
    // Whether the song's own fingerings are shapes on this instrument: it
    // has the strings, tuned alike, of the one the song was read for.
    bool definitionsFit(const Instrument &instrument) const { return instrument.openNotes == m_instrument.openNotes; }
    // The song's own fingerings, in the order written; a later one for the
    // same name replaces an earlier one.
    const QList<ChordDefinition> &definitions() const { return m_definitions; }
    // The definition for a chord name as written, or nothing.
    const ChordDefinition *definitionFor(const QString &name) const;
    // Directives that could not be used, each with its line and why:
    // "{capo: x} (строка 4): нужен лад от 0 до 11".
    const QStringList &directiveProblems() const { return m_directiveProblems; }

private:
    void addBracketed(const QString &text);
    void noteLetterB(QStringView note);
    void readDirective(const QString &directive, const QString &value, const QString &written, int line);
    void readDefinition(const QString &value, const QString &written, int line);

    QStringList m_chordNames;
    QStringList m_chordOccurrences;
    QStringList m_notChords;
    QString m_title;
    QString m_subtitle;
    QList<UnclosedSection> m_unclosed;
    QString m_artist;
    QString m_key;
    int m_capo = 0;
    int m_transpose = 0;
    Instrument m_instrument = standardGuitar();
    QList<ChordDefinition> m_definitions;
    QStringList m_directiveProblems;
    bool m_usesH = false;
    bool m_writesPlainB = false;
    bool m_writesBFlat = false;
};

// A song file's text: UTF-8 (with or without a byte-order mark), UTF-16
// with its mark, anything else Windows-1251.
QString songText(const QByteArray &bytes);
// The text of a song file; throws Error naming the file and the reason
// when it cannot be read.
QString loadSongText(const QString &path);

// Whether a file name has one of the usual ChordPro extensions
// (.cho, .crd, .chopro, .chordpro, .pro).
bool hasChordProSuffix(const QString &path);

} // namespace strunova
