// Any bytes as a ChordPro song: the reader never fails, every name it
// calls a chord is written as one, every other bracketed text is not, and
// every chord it reads maps into the base's notes and kinds; the song's
// capo, transposition and chord definitions stay within range.
#include "chords/chord_record.h"
#include "chords/chordpro.h"
#include "chords/instrument.h"
#include "chords/song_lyrics.h"
#include "chord_symbol_check.h"

#include <cstdint>
#include <cstdlib>

using namespace strunova;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // The song is read for an instrument of the table picked by the first
    // byte: its defines take a fret for each of that instrument's strings.
    const std::vector<Instrument> &table = instrumentTable();
    const Instrument &instrument = size == 0 ? standardGuitar() : table[data[0] % table.size()];
    const ChordProSong song = ChordProSong::fromBytes(bytes, instrument);
    const qsizetype lines = bytes.count('\n') + bytes.count('\r') + 1;
    for (const ChordProSong::UnclosedSection &section : song.unclosedSections())
        if (section.line < 1 || section.line > lines)
            std::abort();
    for (const QString &name : song.chordNames()) {
        // A name of the song's own is a chord by its definition.
        if (name.isEmpty() || (!looksLikeChord(name) && !song.definitionFor(name)) || song.chordNames().count(name) != 1)
            std::abort();
        fuzz::checkChordSymbol(name, LetterB::BNatural);
        fuzz::checkChordSymbol(name, LetterB::BFlat);
    }
    for (const QString &name : song.chordOccurrences())
        if (!song.chordNames().contains(name))
            std::abort();
    // The directives stay within what the options and the neck allow.
    if (song.capo() < 0 || song.capo() > 11 || song.transpose() < -11 || song.transpose() > 11)
        std::abort();
    for (const ChordDefinition &definition : song.definitions()) {
        if (definition.name.isEmpty() || definition.line < 1 || definition.line > lines)
            std::abort();
        const Fingering &shape = definition.shape;
        if (shape.stringCount() != instrument.stringCount())
            std::abort();
        for (int string = 1; string <= shape.stringCount(); ++string) {
            if (shape.fret(string) < ChordDefinition::Muted || shape.fret(string) > instrument.highestFret)
                std::abort();
            if (shape.finger(string) < 0 || shape.finger(string) > 4)
                std::abort();
        }
        if (song.definitionFor(definition.name) != &definition)
            std::abort(); // one definition per name
    }
    for (const QString &name : song.notChords())
        if (looksLikeChord(name) || song.notChords().count(name) != 1)
            std::abort();
    // Single names straight from the bytes, as a bracket would hold them.
    const QString name = QString::fromUtf8(bytes.left(32));
    fuzz::checkChordSymbol(name, LetterB::BNatural);
    fuzz::checkChordSymbol(name, LetterB::BFlat);
    // The lyrics of the same text: every chord stands within its line.
    const SongLyrics lyrics = SongLyrics::fromText(songText(bytes));
    for (const LyricLine &line : lyrics.lines())
        for (const LyricChord &chord : line.chords)
            if (chord.position < 0 || chord.position > line.text.size() || chord.written.isEmpty())
                std::abort();
    return 0;
}
