#pragma once

// What every chord symbol the reader takes must satisfy, for the fuzzers of
// the chord-symbol reader and of the song reader: it maps into the base's
// notes and kinds, it is written as a chord, and its chord written back the
// program's way (root, kind, "/" and bass) reads back as the same chord.
#include "chords/chord_record.h"
#include "chords/chordpro.h"

#include <cstdlib>

namespace strunova::fuzz {

inline QString writtenBack(const SongChord &chord)
{
    const QStringList &notes = sharpNoteNames();
    QString text = notes[chord.root] + chord.kind;
    if (chord.bass != chord.root)
        text += u'/' + notes[chord.bass];
    return text;
}

inline void checkChordSymbol(const QString &symbol, LetterB letterB)
{
    const std::optional<SongChord> chord = parseSongChord(symbol, letterB);
    if (!chord)
        return;
    if (chord->root < 0 || chord->root > 11 || chord->bass < 0 || chord->bass > 11)
        std::abort();
    if (!chordKinds().contains(chord->kind))
        std::abort();
    if (!looksLikeChord(symbol))
        std::abort(); // a symbol that reads as a chord is written as one
    // The program's own spelling is sharps and B for the note below C, which
    // reads the same whatever a plain B means in the song.
    const std::optional<SongChord> again = parseSongChord(writtenBack(*chord), LetterB::BNatural);
    if (!again || again->root != chord->root || again->kind != chord->kind || again->bass != chord->bass)
        std::abort();
}

} // namespace strunova::fuzz
