#pragma once

// What a song page prints, gathered from the song's reading: the heading
// (title, artist, key, capo), the diagrams of its chords in the order they
// first appear, and its lyrics with every chord named as the chord sheet
// names it (transposed, spelled, in the chosen naming system, as capo
// shapes when a capo is chosen).

#include "chords/chord_record.h"
#include "chords/song_lyrics.h"
#include "print/song_sheet.h"

#include <QString>
#include <vector>

namespace strunova {

class ChordProSong;
class TChordBase;

struct PrintableSong {
    QString title; // the song's {title}, or the name it is known by
    QString subtitle;
    QString artist;
    QString key;   // "Тональность: Am"; empty when the song names none
    int capo = 0;  // the fret the shapes are fingered at; 0 for none
    // "Строй: Укулеле" for a song fingered on another instrument than the
    // standard guitar; empty for the guitar.
    QString instrumentLine;

    struct Diagram {
        QString name;        // as printed
        TChordRecord record; // the base's variant 1, or the song's own fingering
        // On another instrument: the instrument's variant 1, drawn instead
        // of the record.
        std::optional<Fingering> fingering = std::nullopt;
        Instrument instrument = standardGuitar();
    };
    std::vector<Diagram> diagrams;
    // The lyrics, each chord's text already as printed.
    QList<LyricLine> lines;
    // Chords the page shows no diagram for: the base lacks them and the song
    // defines no fingering, as printed.
    QStringList withoutDiagram;
};

// The page's contents of a song read with options. fallbackTitle names a
// song without a {title}.
PrintableSong printableSong(const ChordProSong &song, const SongLyrics &lyrics, const TChordBase &base,
                            const SongOptions &options, const QString &fallbackTitle);

// A song's own fingering as a base line, so the diagram painter draws it
// with the song's fingers; its chord named by the song's reading when known.
TChordRecord definitionRecord(const ChordDefinition &definition, const std::optional<SongChord> &chord);

// "Каподастр: 3-й лад".
QString capoLine(int fret);

// «В песне есть знаки, которых нет ни в одном шрифте: …» for the song's
// title, names and words, or empty when every character can be printed.
QString missingGlyphsMessage(const ChordProSong &song, const SongLyrics &lyrics);

} // namespace strunova
