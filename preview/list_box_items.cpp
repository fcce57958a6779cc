/*
 * Adapts a QListWidget to the ItemList interface. Every call reads or changes the widget's rows
 * directly, so nothing is cached apart from the widget itself.
 */
#include "preview/list_box_items.h"

#include <QListWidget>

namespace strunova {

int ListBoxItems::count() const
{
    return m_box->count();
}

QString ListBoxItems::item(int index) const
{
    // The index must be a valid row, 0..count()-1.
    return m_box->item(index)->text();
}

void ListBoxItems::setItem(int index, const QString &text)
{
    m_box->item(index)->setText(text);
}

void ListBoxItems::append(const QString &text)
{
    m_box->addItem(text);
}

void ListBoxItems::remove(int index)
{
    // takeItem removes the row and hands the item back unowned, so it is deleted here.
    delete m_box->takeItem(index);
}

void ListBoxItems::clear()
{
    m_box->clear();
}

int ListBoxItems::selected() const
{
    const QList<QListWidgetItem *> items = m_box->selectedItems();
    // When several items are selected, only the first counts.
    return items.isEmpty() ? -1 : m_box->row(items.first());
}

void ListBoxItems::select(int index)
{
    // An out-of-range index, such as -1 when fill gets an empty list, leaves nothing selected and
    // no current item.
    if (index < 0 || index >= m_box->count()) {
        m_box->clearSelection();
        m_box->setCurrentItem(nullptr);
        return;
    }
    m_box->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    m_box->scrollToItem(m_box->item(index));
}

void ListBoxItems::fill(const QStringList &items)
{
    m_box->clear();
    m_box->addItems(items);
    select(m_box->count() - 1);
}

} // namespace strunova
