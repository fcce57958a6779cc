#include "print/printable_song.h"

#include "chordgen/voicing_source.h"
#include "chords/chord_base.h"
#include "chords/chordpro.h"
#include "print/song_layout.h"

namespace strunova {

TChordRecord definitionRecord(const ChordDefinition &definition, const std::optional<SongChord> &chord)
{
    TChordRecord record;
    record.root = QString::number(chord ? chord->root : 0);
    record.kind = chord ? chord->kind : MajorKind;
    record.bass = QString::number(chord ? chord->bass : 0);
    record.variantCount = 1;
    record.variantNumber = 1;
    // The diagram is drawn from the fingering: the record has no fret mask.
    const Fingering shape = definition.drawnShape();
    record.fingering = shape;
    record.tab = shape.baseTab();
    record.fingers = shape.fingerDigits();
    return record;
}

QString capoLine(int fret)
{
    return QStringLiteral("Каподастр: %1-й лад").arg(fret);
}

QString missingGlyphsMessage(const ChordProSong &song, const SongLyrics &lyrics)
{
    QString text = song.title() + song.subtitle() + song.artist();
    for (const LyricLine &line : lyrics.lines()) {
        text += line.text;
        for (const LyricChord &chord : line.chords)
            text += chord.written;
    }
    const QString missing = charactersNoFontDraws(text);
    if (missing.isEmpty())
        return {};
    QStringList each;
    for (const char32_t c : missing.toUcs4())
        each << QString::fromUcs4(&c, 1);
    return QStringLiteral("В песне есть знаки, которых нет ни в одном шрифте: %1. Они напечатаются пустыми "
                          "квадратами; шрифт для них даёт, например, пакет fonts-noto-core.")
        .arg(each.join(u' '));
}

namespace {

// The song's key in the terms of the chords printed, and as it sounds when
// a capo raises them: "Тональность: G (звучит A)".
QString keyLine(const ChordProSong &song, const SongOptions &options)
{
    if (song.key().isEmpty())
        return QString();
    const SongChordNaming shapes(song, options);
    const std::optional<QString> shapeKey = shapes.name(song.key());
    if (!shapeKey)
        return QStringLiteral("Тональность: %1").arg(song.key());
    QString line = QStringLiteral("Тональность: %1").arg(*shapeKey);
    if (options.capo > 0) {
        SongOptions sounding = options;
        sounding.capo = 0;
        if (const std::optional<QString> heard = SongChordNaming(song, sounding).name(song.key()))
            line += QStringLiteral(" (звучит %1)").arg(*heard);
    }
    return line;
}

} // namespace

PrintableSong printableSong(const ChordProSong &song, const SongLyrics &lyrics, const TChordBase &base,
                            const SongOptions &options, const QString &fallbackTitle)
{
    PrintableSong printable;
    printable.title = song.title().isEmpty() ? fallbackTitle : song.title();
    printable.subtitle = song.subtitle();
    printable.artist = song.artist();
    printable.key = keyLine(song, options);
    printable.capo = options.capo;
    const bool onGuitar = VoicingSource::keepsBookLines(options.instrument);
    if (!onGuitar)
        printable.instrumentLine = QStringLiteral("Строй: %1").arg(options.instrument.name);

    const SongChordNaming naming(song, options);
    const SongSheet sheet = songSheet(song, base, options, fallbackTitle);
    // The diagrams in the order the chords first appear: the sheet's chords,
    // and the ones only the song's own fingering can show.
    for (const QString &written : song.chordNames()) {
        const qsizetype onSheet = sheet.writtenNames.indexOf(written);
        // A fingering written for the song's shapes no longer fits moved
        // chords, nor an instrument other than the one the song was read for.
        const ChordDefinition *own =
            song.definitionsFit(options.instrument) && !naming.moved() ? song.definitionFor(written) : nullptr;
        if (!onGuitar && onSheet >= 0 && sheet.entries[size_t(onSheet)].shape) {
            // The instrument's sheet already holds the song's own shape where it has one.
            const PrintEntry &entry = sheet.entries[size_t(onSheet)];
            printable.diagrams.push_back({sheet.names[onSheet], TChordRecord{}, entry.shape, entry.instrument});
        } else if (own && onGuitar) {
            printable.diagrams.push_back({naming.name(written).value_or(written),
                                          definitionRecord(*own, naming.chord(written))});
        } else if (own) {
            printable.diagrams.push_back({naming.name(written).value_or(written), TChordRecord{}, own->drawnShape(),
                                          options.instrument});
        } else if (onSheet >= 0 && sheet.entries[size_t(onSheet)].line) {
            printable.diagrams.push_back({sheet.names[onSheet], *sheet.entries[size_t(onSheet)].line});
        } else if (sheet.leftOut.contains(written)) {
            printable.withoutDiagram << naming.bracketText(written);
        }
    }

    printable.lines = lyrics.lines();
    for (LyricLine &line : printable.lines)
        for (LyricChord &chord : line.chords)
            chord.written = naming.bracketText(chord.written);
    return printable;
}

} // namespace strunova
