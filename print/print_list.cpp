#include "print/print_list.h"

#include "chords/lookup.h"

namespace strunova {

QStringList ItemList::items() const
{
    QStringList result;
    const int n = count();
    result.reserve(n);
    for (int i = 0; i < n; ++i)
        result.append(item(i));
    return result;
}

void PlainItemList::remove(int index)
{
    m_items.removeAt(index);
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected;
}

void PlainItemList::clear()
{
    m_items.clear();
    m_selected = -1;
}

void PlainItemList::select(int index)
{
    m_selected = index >= 0 && index < count() ? index : -1;
}

QString printItemText(const QString &chordName, const QString &shownTab)
{
    return chordName + QStringLiteral(" (") + shownTab + u')';
}

QString printCountText(int count)
{
    return QStringLiteral("%1 из %2").arg(count).arg(MaxPrintItems);
}

bool AddCurrentChord(ItemList &list, const QString &chordName, const QString &shownTab)
{
    // After a failed lookup the tablature label holds a single blank, so the
    // failure texts of the name label are what refuse such a chord.
    const bool showsChord = !chordName.isEmpty() && !shownTab.isEmpty() && chordName != NoChordText
                            && chordName != NoTabText;
    const bool append = list.count() < MaxPrintItems && showsChord;
    if (append)
        list.append(printItemText(chordName, shownTab));
    list.select(list.count() - 1);
    return append;
}

void DeleteSelectedItem(ItemList &list)
{
    const int index = list.selected();
    if (index >= 0)
        list.remove(index);
    list.select(index - 1 >= 0 && index - 1 < list.count() ? index - 1 : -1);
    if (list.selected() < 0 && list.count() > 0)
        list.select(0);
}

void MoveSelectedUp(ItemList &list)
{
    const int s = list.selected();
    if (s <= 0)
        return;
    const QString moved = list.item(s);
    list.setItem(s, list.item(s - 1));
    list.setItem(s - 1, moved);
    list.select(s - 1);
}

void MoveSelectedDown(ItemList &list)
{
    const int s = list.selected();
    if (s < 0 || s >= list.count() - 1)
        return;
    const QString moved = list.item(s);
    list.setItem(s, list.item(s + 1));
    list.setItem(s + 1, moved);
    list.select(s + 1);
}

GapInsertion InsertGap(ItemList &list)
{
    if (list.count() >= MaxPrintItems)
        return GapInsertion::ListFull;
    // With nothing selected there is no place to put the gap; an empty list
    // has no item either, so a lone gap cell would only start the sheet empty.
    const int s = list.selected();
    if (s < 0 || list.count() == 0)
        return GapInsertion::NoPlace;
    list.append(list.item(list.count() - 1));
    for (int e = list.count() - 1; e >= s + 1; --e)
        list.setItem(e, list.item(e - 1));
    list.setItem(s, GapItem);
    list.select(s);
    return GapInsertion::Inserted;
}

} // namespace strunova
