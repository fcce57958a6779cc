#include "print/print_list.h"

#include "chords/lookup.h"

#include <algorithm>

namespace strunova {

PrintListModel::PrintListModel(QObject *parent) : QAbstractListModel(parent) {}

int PrintListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant PrintListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return entry(index.row()).text();
    return {};
}

QStringList PrintListModel::texts() const
{
    QStringList result;
    result.reserve(count());
    for (const PrintEntry &entry : m_entries)
        result.append(entry.text());
    return result;
}

void PrintListModel::select(int row)
{
    if (row < 0 || row >= count())
        row = -1;
    if (row == m_selected)
        return;
    m_selected = row;
    Q_EMIT selectedChanged(row);
}

void PrintListModel::append(PrintEntry entry)
{
    insert(count(), std::move(entry));
}

void PrintListModel::insert(int row, PrintEntry entry)
{
    row = std::clamp(row, 0, count());
    const int selectedBefore = m_selected;
    beginInsertRows(QModelIndex(), row, row);
    m_entries.insert(m_entries.begin() + row, std::move(entry));
    // The selection stays on its entry, as a view's does.
    if (m_selected >= row)
        ++m_selected;
    endInsertRows();
    Q_EMIT countChanged(count());
    if (m_selected != selectedBefore)
        Q_EMIT selectedChanged(m_selected);
}

void PrintListModel::remove(int row)
{
    if (row < 0 || row >= count())
        return;
    const int selectedBefore = m_selected;
    beginRemoveRows(QModelIndex(), row, row);
    m_entries.erase(m_entries.begin() + row);
    if (m_selected == row)
        m_selected = -1;
    else if (m_selected > row)
        --m_selected;
    endRemoveRows();
    Q_EMIT countChanged(count());
    if (m_selected != selectedBefore)
        Q_EMIT selectedChanged(m_selected);
}

void PrintListModel::swap(int first, int second)
{
    if (first == second || first < 0 || second < 0 || first >= count() || second >= count())
        return;
    std::swap(m_entries[size_t(first)], m_entries[size_t(second)]);
    Q_EMIT dataChanged(index(first), index(first));
    Q_EMIT dataChanged(index(second), index(second));
}

void PrintListModel::setEntries(std::vector<PrintEntry> entries, int selected)
{
    beginResetModel();
    m_entries = std::move(entries);
    m_selected = -1;
    endResetModel();
    Q_EMIT countChanged(count());
    // A reset clears what views select: they are told the selection afresh
    // even when it is the row it was.
    m_selected = selected >= 0 && selected < count() ? selected : -1;
    Q_EMIT selectedChanged(m_selected);
}

std::vector<PrintEntry> entriesFromTexts(const QStringList &texts, const TChordBase &base)
{
    std::vector<PrintEntry> entries;
    entries.reserve(size_t(texts.size()));
    for (const QString &text : texts)
        entries.push_back(PrintEntry::fromText(text, base));
    return entries;
}

QString printItemText(const QString &chordName, const QString &shownTab)
{
    return PrintEntry::makeChord(chordName, shownTab, std::nullopt).text();
}

QString printCountText(int count)
{
    return QStringLiteral("%1 из %2").arg(count).arg(MaxPrintItems);
}

bool AddCurrentChord(PrintListModel &list, const QString &chordName, const QString &shownTab,
                     const std::optional<TChordRecord> &line)
{
    // After a failed lookup the tablature label holds a single blank, so the
    // failure texts of the name label are what refuse such a chord.
    const bool showsChord = !chordName.isEmpty() && !shownTab.isEmpty() && chordName != NoChordText
                            && chordName != NoTabText;
    const bool append = list.count() < MaxPrintItems && showsChord;
    if (append)
        list.append(PrintEntry::makeChord(chordName, shownTab, line));
    list.select(list.count() - 1);
    return append;
}

void DeleteSelectedItem(PrintListModel &list)
{
    const int index = list.selected();
    if (index >= 0)
        list.remove(index);
    list.select(index - 1 >= 0 && index - 1 < list.count() ? index - 1 : -1);
    if (list.selected() < 0 && list.count() > 0)
        list.select(0);
}

void MoveSelectedUp(PrintListModel &list)
{
    const int s = list.selected();
    if (s <= 0)
        return;
    list.swap(s - 1, s);
    list.select(s - 1);
}

void MoveSelectedDown(PrintListModel &list)
{
    const int s = list.selected();
    if (s < 0 || s >= list.count() - 1)
        return;
    list.swap(s, s + 1);
    list.select(s + 1);
}

GapInsertion InsertGap(PrintListModel &list)
{
    if (list.count() >= MaxPrintItems)
        return GapInsertion::ListFull;
    // With nothing selected there is no place to put the gap; an empty list
    // has no item either, so a lone gap cell would only start the sheet empty.
    const int s = list.selected();
    if (s < 0 || list.count() == 0)
        return GapInsertion::NoPlace;
    list.insert(s, PrintEntry::makeGap());
    list.select(s);
    return GapInsertion::Inserted;
}

} // namespace strunova
