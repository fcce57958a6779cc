#pragma once

#include "print/sheet_layout.h"

#include <QString>
#include <QStringList>

namespace strunova {

// The print list holds at most one sheet's worth of chords: one per cell.
inline constexpr int MaxPrintItems = Sheet::CellCount;

// An empty cell, inserted only in the preview list.
inline const QString GapItem = QStringLiteral("---[Пробел]---");

// An ordered list of item texts with at most one selected item. The windows
// implement it over their list boxes (the list box is the store); tests and
// the command-line tool use PlainItemList.
class ItemList {
public:
    virtual ~ItemList() = default;
    virtual int count() const = 0;
    virtual QString item(int index) const = 0;
    virtual void setItem(int index, const QString &text) = 0;
    virtual void append(const QString &text) = 0;
    virtual void remove(int index) = 0;
    virtual void clear() = 0;
    // The selected index, or -1 when nothing is selected.
    virtual int selected() const = 0;
    // Selects index; -1 leaves the list without selection.
    virtual void select(int index) = 0;

    QStringList items() const;
};

class PlainItemList : public ItemList {
public:
    PlainItemList() = default;
    explicit PlainItemList(const QStringList &items, int selected = -1)
        : m_items(items), m_selected(selected) {}

    int count() const override { return static_cast<int>(m_items.size()); }
    QString item(int index) const override { return m_items.at(index); }
    void setItem(int index, const QString &text) override { m_items[index] = text; }
    void append(const QString &text) override { m_items.append(text); }
    void remove(int index) override;
    void clear() override;
    int selected() const override { return m_selected; }
    void select(int index) override;

private:
    QStringList m_items;
    int m_selected = -1;
};

// "Am (X 0 2 2 1 0)": the chord name, a blank, the tablature in parentheses.
QString printItemText(const QString &chordName, const QString &shownTab);

// The counter text: "5 из 132".
QString printCountText(int count);

// Appends the chord the main window shows, unless the list is full or the
// labels hold no chord (empty, or one of the two failed-lookup texts). In
// every case the last item ends up selected. Returns whether it appended.
bool AddCurrentChord(ItemList &list, const QString &chordName, const QString &shownTab);

// Removes the selected item and selects the one above it, or else the
// first item. Without a selection nothing is removed and the first item
// becomes selected.
void DeleteSelectedItem(ItemList &list);

// Exchange the selected item with its neighbour; the selection follows it.
void MoveSelectedUp(ItemList &list);
void MoveSelectedDown(ItemList &list);

enum class GapInsertion {
    Inserted, // a gap now stands at the selected place, selected
    ListFull, // the list already holds MaxPrintItems items: unchanged
    NoPlace,  // empty list or no selection: unchanged
};

// Inserts GapItem before the selected item; the selection stays at the same
// index, now on the gap.
GapInsertion InsertGap(ItemList &list);

// The message shown when a gap does not fit; "\r" separates its two lines.
inline const QString SheetFullMessage =
    QStringLiteral("Лист заполнен!\rДля вставки пробела удалите ненужные элементы.");

} // namespace strunova
