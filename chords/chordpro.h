#pragma once

// Songs in the ChordPro format: lyrics with chord names in square brackets
// ("[Am]Ночь, [G]улица") and directives in braces ("{title: …}"). The
// reader takes out the chords, in the order they first appear, and maps
// their names onto the chord base's roots, kinds and basses.

#include <QList>
#include <QString>
#include <QStringList>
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
// sus2) and an optional "/" and bass note. A kind's own slash ("6/9") is
// not a bass. Nothing when the name is none of these: a kind the base has
// no place for (C13b9) or no chord name at all.
std::optional<SongChord> parseSongChord(const QString &name, LetterB letterB = LetterB::BNatural);

// Whether a bracketed text is written as a chord: a note name followed only
// by what chord suffixes and basses are made of. "Cmaj7#11" is, even if the
// base lacks it; "x2", "|", "Intro", "Bridge", "Verse 2", "N.C." and
// "Припев" are not.
bool looksLikeChord(const QString &name);

class ChordProSong {
public:
    // A verbatim section (tablature, grid, notation) whose end never came.
    struct UnclosedSection {
        QString directive; // as written, without braces: "start_of_tab"
        int line = 0;      // 1-based
        bool operator==(const UnclosedSection &) const = default;
    };

    // Reads a song's text. Every directive is skipped except the title and
    // subtitle, and so are comment lines ("#…") and tablature, grid and
    // notation sections (with or without a selector), whose brackets are
    // not chords. A section that is never closed is reported and the lines
    // after its start are read as lyrics.
    static ChordProSong fromText(const QString &text);
    // Reads a song file: UTF-8 (with or without a byte-order mark), UTF-16
    // with its mark, and anything else as Windows-1251, the code page of
    // older Russian song files. Throws Error naming the file and the reason
    // when it cannot be read.
    static ChordProSong load(const QString &path);
    // The same for a file's bytes.
    static ChordProSong fromBytes(const QByteArray &bytes);

    // The bracketed texts written as chords, each once, in the order they
    // first appear; "F#mi(E)" gives two, "(A)" the chord inside.
    const QStringList &chordNames() const { return m_chordNames; }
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
    const QString &title() const { return m_title; }
    // The {subtitle: …} (or {st: …}) of the song; empty when it has none.
    const QString &subtitle() const { return m_subtitle; }
    const QList<UnclosedSection> &unclosedSections() const { return m_unclosed; }

private:
    void addBracketed(const QString &text);

    QStringList m_chordNames;
    QStringList m_notChords;
    QString m_title;
    QString m_subtitle;
    QList<UnclosedSection> m_unclosed;
    bool m_usesH = false;
};

// Whether a file name has one of the usual ChordPro extensions
// (.cho, .crd, .chopro, .chordpro, .pro).
bool hasChordProSuffix(const QString &path);

} // namespace strunova
