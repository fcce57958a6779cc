#include "print/song_sheet.h"

#include "chords/chord_base.h"
#include "chords/chordpro.h"
#include "chords/lookup.h"
#include "print/print_list.h"

#include <set>

namespace strunova {
SongSheet songSheet(const ChordProSong &song, const TChordBase &base, const QStringList &noteNames)
{
    SongSheet sheet;
    sheet.subtitle = song.subtitle();
    std::set<ChordId> chordsTaken; // C# and Db are one chord and one cell
    for (const QString &name : song.chordNames()) {
        const std::optional<SongChord> chord = parseSongChord(name);
        const TChordRecord *line = nullptr;
        if (chord) {
            // The chord's variant-1 line, the first in file order, as "Найти" shows it.
            const ChordId id{chord->root, kindIndex(chord->kind), chord->bass};
            if (id.kind >= 0)
                line = base.variantLine(id, 1, TChordBase::Occurrence::First);
            if (line && chordsTaken.contains(id))
                continue;
            chordsTaken.insert(id);
        }
        if (!line) {
            sheet.leftOut.append(name);
            continue;
        }
        const QString shownName =
            chordName(noteNames.value(chord->root), chord->kind, noteNames.value(chord->bass));
        sheet.items.append(printItemText(shownName, reverseTab(line->tab)));
    }
    return sheet;
}

QString songTooLongMessage(int chords, int room)
{
    return QStringLiteral("Аккорды песни не помещаются на лист: их %1, а в списке печати осталось место для %2 "
                          "(на листе %3 клеток).\rУдалите ненужные аккорды из списка или сократите песню.")
        .arg(chords)
        .arg(room)
        .arg(MaxPrintItems);
}

QString leftOutMessage(const QStringList &leftOut)
{
    return QStringLiteral("Этих аккордов нет в базе, они пропущены: %1.").arg(leftOut.join(QStringLiteral(", ")));
}

SongAddition addSongToList(ItemList &list, const SongSheet &sheet)
{
    SongAddition addition;
    QStringList message;
    const int room = MaxPrintItems - list.count();
    if (sheet.items.isEmpty() && sheet.leftOut.isEmpty()) {
        message << SongWithoutChordsMessage;
    } else if (sheet.items.size() > room) {
        message << songTooLongMessage(static_cast<int>(sheet.items.size()), room);
    } else {
        for (const QString &item : sheet.items)
            list.append(item);
        addition.added = !sheet.items.isEmpty();
    }
    if (!sheet.leftOut.isEmpty())
        message << leftOutMessage(sheet.leftOut);
    list.select(list.count() - 1);
    addition.message = message.join(u'\r');
    return addition;
}

} // namespace strunova
