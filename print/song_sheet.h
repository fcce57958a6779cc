#pragma once

// A ChordPro song turned into print-list items: each chord of the song, in
// the order it first appears, becomes variant 1 of that chord from the base,
// named as the window names chords. The window's "Аккорды из песни…" and
// the chordbase tool's "sheet" both go through here.

#include <QString>
#include <QStringList>

namespace strunova {

class ChordProSong;
class ItemList;
class TChordBase;

struct SongSheet {
    QStringList items;   // print-list items, "Am (X 0 2 2 1 0)"
    QStringList leftOut; // the song's chord names the base cannot hold, as written
    QString subtitle;
};

// noteNames are the names of notes 0 (C) to 11 (B) in the spelling and
// naming system chosen; a missing name gives an empty one, as an empty
// item of the root list does.
SongSheet songSheet(const ChordProSong &song, const TChordBase &base, const QStringList &noteNames);

// What adding a song to a print list came to.
struct SongAddition {
    bool added = false; // false: the list is unchanged
    QString message;    // what to tell the user; empty when all went in
};

// Appends the song's items to the list when all of them fit under
// MaxPrintItems; otherwise the list stays as it was. Either way the message
// names the chords that were left out. The last item ends up selected.
SongAddition addSongToList(ItemList &list, const SongSheet &sheet);

// "В песне 140 аккордов, а в список печати поместится ещё 132 …".
QString songTooLongMessage(int chords, int room);
// "Этих аккордов нет в базе, они пропущены: C11, G."
QString leftOutMessage(const QStringList &leftOut);
inline const QString SongWithoutChordsMessage = QStringLiteral("В песне нет аккордов в квадратных скобках.");

} // namespace strunova
