// Any bytes as one chord symbol, as a person types it or a song writes it:
// the reader never fails; a symbol it takes maps into the base's notes and
// kinds, is written as a chord, and its chord written back the program's way
// (root, kind, "/" and bass) reads back as the same chord, with either
// meaning of a plain B.
#include "chords/chord_record.h"
#include "chords/chordpro.h"

#include <cstdint>
#include <cstdlib>

using namespace strunova;

namespace {

QString writtenBack(const SongChord &chord)
{
    const QStringList &notes = sharpNoteNames();
    QString text = notes[chord.root] + chord.kind;
    if (chord.bass != chord.root)
        text += u'/' + notes[chord.bass];
    return text;
}

void check(const QString &symbol, LetterB letterB)
{
    const std::optional<SongChord> chord = parseSongChord(symbol, letterB);
    if (!chord)
        return;
    if (chord->root < 0 || chord->root > 11 || chord->bass < 0 || chord->bass > 11)
        std::abort();
    if (!chordKinds().contains(chord->kind))
        std::abort();
    if (letterB == LetterB::BNatural && !looksLikeChord(symbol))
        std::abort(); // a symbol that reads as a chord is written as one
    // The program's own spelling is sharps and B for the note below C, which
    // reads the same whatever a plain B means in the song.
    const std::optional<SongChord> again = parseSongChord(writtenBack(*chord), LetterB::BNatural);
    if (!again || again->root != chord->root || again->kind != chord->kind || again->bass != chord->bass)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString symbol = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    check(symbol, LetterB::BNatural);
    check(symbol, LetterB::BFlat);
    return 0;
}
