#pragma once

// Qt's headers come first: moc reads the standard library's headers that
// the chord headers include, and can parse them only once Qt's have set up
// the compiler's macros.
#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QStringList>
#include <vector>

#include "print/print_entry.h"
#include "print/sheet_layout.h"

namespace strunova {

class TChordBase;

// The print list holds at most one sheet's worth of chords: one per cell.
inline constexpr int MaxPrintItems = Sheet::CellCount;

// An ordered list of print entries with at most one selected. The main
// window's print list and the preview's copy are each one of these, shown by
// a list box; tests and the command-line tool use it without a window.
// Views show each entry's text. The selection has one owner, the list's own
// selection model: list boxes take it as theirs, so what the user selects
// there and what the editing rules select are the same thing.
class PrintListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit PrintListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    int count() const { return static_cast<int>(m_entries.size()); }
    const PrintEntry &entry(int row) const { return m_entries.at(static_cast<size_t>(row)); }
    const std::vector<PrintEntry> &entries() const { return m_entries; }
    // The entries' texts in list order, as the list boxes show them.
    QStringList texts() const;

    // The selected row, or -1 when nothing is selected.
    int selected() const;
    // The selection itself, for the views to share.
    QItemSelectionModel *selectionModel() const { return m_selection; }
    // Selects row; -1 or a row outside the list leaves nothing selected.
    void select(int row);

    void append(PrintEntry entry);
    void insert(int row, PrintEntry entry);
    void remove(int row);
    // Exchanges two entries; the selection stays on its row.
    void swap(int first, int second);
    // Replaces every entry, the selection on row selected (-1: none).
    void setEntries(std::vector<PrintEntry> entries, int selected);
    void clear() { setEntries({}, -1); }

Q_SIGNALS:
    // The selected row changed (-1: none).
    void selectedChanged(int row);
    // The number of entries changed.
    void countChanged(int count);

private:
    // Says selectedChanged when the selected row differs from the one last
    // said; while an edit runs, once when it ends.
    void announceSelection();

    std::vector<PrintEntry> m_entries;
    QItemSelectionModel *m_selection; // a child object
    int m_announced = -1;
    bool m_editing = false;
};

// Entries for item texts, each with the base line its tablature names.
std::vector<PrintEntry> entriesFromTexts(const QStringList &texts, const TChordBase &base);

// "Am (X 0 2 2 1 0)": the chord name, a blank, the tablature in parentheses.
QString printItemText(const QString &chordName, const QString &shownTab);

// The counter text: "5 из 132".
QString printCountText(int count);

// Appends the chord the main window shows, with the base line it was found
// on, unless the list is full or the labels hold no chord (empty, or one of
// the two failed-lookup texts). In every case the last entry ends up
// selected. Returns whether it appended.
// An entry made for the chord shown (on another instrument it carries its
// instrument) appended as AddCurrentChord appends one, within the same limit.
bool AddShownEntry(PrintListModel &list, const PrintEntry &entry);
bool AddCurrentChord(PrintListModel &list, const QString &chordName, const QString &shownTab,
                     const std::optional<TChordRecord> &line);

// Removes the selected entry and selects the one above it, or else the
// first entry. Without a selection nothing is removed and the first entry
// becomes selected.
void DeleteSelectedItem(PrintListModel &list);

// Exchange the selected entry with its neighbour; the selection follows it.
void MoveSelectedUp(PrintListModel &list);
void MoveSelectedDown(PrintListModel &list);

enum class GapInsertion {
    Inserted, // a gap now stands at the selected place, selected
    ListFull, // the list already holds MaxPrintItems entries: unchanged
    NoPlace,  // empty list or no selection: unchanged
};

// Inserts a gap before the selected entry; the selection stays at the same
// row, now on the gap.
GapInsertion InsertGap(PrintListModel &list);

// The message shown when a gap does not fit; "\r" separates its two lines.
inline const QString SheetFullMessage =
    QStringLiteral("Лист заполнен!\rДля вставки пробела удалите ненужные элементы.");

} // namespace strunova
