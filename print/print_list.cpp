#include "print/print_list.h"

#include "chords/lookup.h"

#include <algorithm>

namespace strunova {

PrintListModel::PrintListModel(QObject *parent)
    : QAbstractListModel(parent), m_selection(new QItemSelectionModel(this, this))
{
    // A click or an arrow key in a list box changes the selection here.
    connect(m_selection, &QItemSelectionModel::selectionChanged, this, &PrintListModel::announceSelection);
}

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

int PrintListModel::selected() const
{
    const QModelIndexList rows = m_selection->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void PrintListModel::announceSelection()
{
    if (m_editing)
        return;
    const int row = selected();
    if (row == m_announced)
        return;
    m_announced = row;
    Q_EMIT selectedChanged(row);
}

void PrintListModel::select(int row)
{
    if (row < 0 || row >= count()) {
        m_selection->clear();
    } else {
        // The current row goes with it, so a list box's arrow keys start there.
        m_selection->setCurrentIndex(index(row), QItemSelectionModel::ClearAndSelect);
    }
    announceSelection();
}

void PrintListModel::append(PrintEntry entry)
{
    insert(count(), std::move(entry));
}

void PrintListModel::insert(int row, PrintEntry entry)
{
    row = std::clamp(row, 0, count());
    // The selection stays on its entry: the selection model moves with the rows.
    m_editing = true;
    beginInsertRows(QModelIndex(), row, row);
    m_entries.insert(m_entries.begin() + row, std::move(entry));
    endInsertRows();
    m_editing = false;
    Q_EMIT countChanged(count());
    announceSelection();
}

void PrintListModel::remove(int row)
{
    if (row < 0 || row >= count())
        return;
    m_editing = true;
    beginRemoveRows(QModelIndex(), row, row);
    m_entries.erase(m_entries.begin() + row);
    endRemoveRows();
    m_editing = false;
    Q_EMIT countChanged(count());
    announceSelection();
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
    m_editing = true;
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
    m_selection->clear();
    m_editing = false;
    Q_EMIT countChanged(count());
    // A reset is told afresh even when the row is the one it was.
    m_announced = -2;
    select(selected);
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

bool AddShownEntry(PrintListModel &list, const PrintEntry &entry)
{
    const bool append = list.count() < MaxPrintItems;
    if (append)
        list.append(entry);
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
