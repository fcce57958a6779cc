#pragma once

// Songs in the ChordPro format: lyrics with chord names in square brackets
// ("[Am]Ночь, [G]улица") and directives in braces ("{title: …}"). The
// reader takes out the chords, in the order they first appear, and maps
// their names onto the chord base's roots, kinds and basses.

#include <QString>
#include <QStringList>
#include <optional>

namespace strunova {

// A chord name of a song in the base's terms: note indexes 0 (C) to 11 (B)
// and one of chordKinds().
struct SongChord {
    int root = 0;
    QString kind;
    int bass = 0;
    bool operator==(const SongChord &) const = default;
};

// Reads a chord name as songs write it: a root C D E F G A B (or H for B)
// with "#" or "b", a kind suffix (a kind's text or one of the spellings its
// vocabulary row lists: "maj7", "M7", "m7b5", "ø", "dim7", "2" for sus2),
// and an optional "/" and bass note. Nothing when the name is none of
// these: a kind the base has no place for (C11) or no chord name at all.
std::optional<SongChord> parseSongChord(const QString &name);

class ChordProSong {
public:
    // Reads a song's text. Every directive is skipped except the subtitle,
    // and so are comment lines ("#…") and tablature, grid and notation
    // sections, whose brackets are not chords.
    static ChordProSong fromText(const QString &text);
    // Reads a UTF-8 song file. Throws Error naming the file and the reason
    // when it cannot be read or is not UTF-8 text.
    static ChordProSong load(const QString &path);

    // The chord names in square brackets, as written, each once, in the
    // order they first appear. Annotations ("[*Coda]") and the no-chord
    // mark ("[N.C.]") are not chords.
    const QStringList &chordNames() const { return m_chordNames; }
    // The {subtitle: …} (or {st: …}) of the song; empty when it has none.
    const QString &subtitle() const { return m_subtitle; }

private:
    QStringList m_chordNames;
    QString m_subtitle;
};

// Whether a file name has one of the usual ChordPro extensions
// (.cho, .crd, .chopro, .chordpro, .pro).
bool hasChordProSuffix(const QString &path);

} // namespace strunova
