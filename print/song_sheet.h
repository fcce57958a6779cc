#pragma once

// A ChordPro song turned into print-list entries: each chord of the song, in
// the order it first appears, moved by the transposition and the capo,
// becomes variant 1 of that chord from the base, named as the song spells
// it in the naming system chosen. The window's "Аккорды из песни…" and the
// chordbase tool's "sheet" both go through here.

#include "chords/capo_advisor.h"
#include "chords/chordpro.h"
#include "chords/note_names.h"
#include "print/print_entry.h"
#include "print/song_key.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace strunova {

class PrintListModel;
class TChordBase;

struct SongOptions {
    // 0 "США", 1 "Европа", 2 "Рус": how B and H read and how notes are named.
    int notation = 0;
    // How the accidentals that transposition or the capo make are written;
    // the song's own are kept as it writes them.
    Spelling spelling = Spelling::Sharps;
    int transpose = 0; // semitones, -11 … 11
    int capo = 0;      // fret, 0 (none) … 11: the shapes are fingered this much lower
    // The capo the song itself names ({capo: N}): its written chords are
    // shapes that sound this much higher.
    int songCapo = 0;
    // What a plain B means when the user has said so; otherwise the song
    // decides (chooseLetterB).
    std::optional<LetterB> letterB = std::nullopt;
    int shift() const { return transpose + songCapo - capo; }
};
inline constexpr int MaxTranspose = 11;
inline constexpr int MaxCapo = 11;

// The options as the song's own directives set them: its {capo: N} fingers
// the written shapes at fret N, its {transpose: N} moves it.
SongOptions withSongDirectives(const ChordProSong &song, SongOptions options);

// How a naming system reads a plain B.
LetterB letterBFor(int notation);
// How the song's plain B reads with these options, and why.
LetterBChoice songLetterB(const ChordProSong &song, const SongOptions &options);

struct SongSheet {
    std::vector<PrintEntry> entries; // each with its variant 1 line from the base
    QStringList names;     // the chord names of the entries, in the same order
    QStringList writtenNames; // the same chords as the song writes them
    QStringList leftOut;   // the song's chord names the base cannot hold, as written
    QStringList notChords; // bracketed texts that are not chords, as written
    QString title;
    QString subtitle;
    QList<ChordProSong::UnclosedSection> unclosed;
    // The song's own fingerings as text, each with what the sheet shows for
    // it: "Am — X 0 2 2 1 0, пальцы 0 0 2 3 1 0 (на листе — она же, вариант 2 базы)".
    QStringList ownShapes;
    // Own fingerings that do not sound their chord, and directives that
    // could not be used.
    QStringList directiveNotes;

    // The entries' texts: "Am (X 0 2 2 1 0)".
    QStringList items() const;
};

// fallbackTitle names the song on its entries when it has no {title}.
SongSheet songSheet(const ChordProSong &song, const TChordBase &base, const SongOptions &options,
                    const QString &fallbackTitle = QString());

// Names a song's chords as its sheet names them (songSheet goes through
// here): read with the song's B, moved by the transposition and the capo,
// spelled as the song writes them while they stay where the song has them
// and in the chosen spelling once moved, in the chosen naming system.
class SongChordNaming {
public:
    SongChordNaming(const ChordProSong &song, const SongOptions &options);
    // The chord a written name reads as, moved; nothing for a name that is
    // no chord the reader knows.
    std::optional<SongChord> chord(const QString &written) const;
    // Its name on the sheet: "Am", "Bb7" or "B7", "Ля m" …; nothing as above.
    std::optional<QString> name(const QString &written) const;
    // A whole bracketed text as a page shows it: each chord in it named
    // ("Am G", "F#m(E)"), an annotation without its star, anything else as
    // written.
    QString bracketText(const QString &written) const;
    // Whether the chords are moved from where the song writes them.
    bool moved() const { return m_moved; }

private:
    SongOptions m_options;
    LetterB m_letterB;
    bool m_moved;
};

// The capo fret a player would take for the song after its transposition
// (adviseCapo), judged by its chords as played.
CapoAdvice adviseSongCapo(const ChordProSong &song, const TChordBase &base, const SongOptions &options);

// What adding a song to a print list came to.
struct SongAddition {
    bool added = false; // false: the list is unchanged
    QString message;    // what to tell the user; empty when all went in
};

// Appends the song's entries to the list when all of them fit under
// MaxPrintItems; otherwise the list stays as it was. Either way the message
// names the chords that were left out. The last entry ends up selected.
SongAddition addSongToList(PrintListModel &list, const SongSheet &sheet);

// "Аккорды песни не помещаются на лист: в песне 140 аккордов …".
QString songTooLongMessage(int chords, int room);
// "Нет в базе — 2 аккорда, они пропущены: C11, C13sus4."
QString leftOutMessage(const QStringList &leftOut);
// "В скобках не аккорды — 2 пометки, они пропущены: x2, Intro."
QString notChordsMessage(const QStringList &notChords);
// "Раздел {start_of_tab} (строка 3) не закрыт; …".
QString unclosedMessage(const QList<ChordProSong::UnclosedSection> &sections);
// "Каподастр на 1-м ладу: открытых аккордов 4 из 4." and the count at each fret.
QString capoAdviceText(const CapoAdvice &advice);
inline const QString SongWithoutChordsMessage = QStringLiteral("В песне нет аккордов в квадратных скобках.");

} // namespace strunova
