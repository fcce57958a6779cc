/*
 * Connects a list box to a print list so that both share one selection model and the box scrolls
 * to whatever row the list selects. A delegate gives every row the same fixed height.
 */
#include "preview/print_list_view.h"

#include "print/print_list.h"

#include <QStyledItemDelegate>

namespace strunova {
namespace {

class FixedRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Keeps the width the style asks for but forces each row to RowHeight, so rows sit at the same
    // pitch whatever the font.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), PrintListView::RowHeight};
    }
};

} // namespace

PrintListView::PrintListView(QWidget *parent) : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setItemDelegate(new FixedRowDelegate(this));
}

void PrintListView::setPrintList(PrintListModel *list)
{
    // Drops the previous list's connections so its selectedChanged no longer scrolls this box.
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    // setModel gives the box a fresh selection model. Remembering the earlier one lets the one
    // made here be told apart and released once the list's own model replaces it.
    QItemSelectionModel *own = selectionModel();
    setModel(list);
    if (!list)
        return;
    // The list's selection model replaces the one the box made for itself.
    if (selectionModel() != list->selectionModel()) {
        QItemSelectionModel *made = selectionModel();
        setSelectionModel(list->selectionModel());
        if (made != own)
            made->deleteLater();
    }
    connect(list, &PrintListModel::selectedChanged, this, &PrintListView::scrollToSelected);
    // Brings the current selection into view at once. A negative row means nothing is selected,
    // and scrollToSelected skips it.
    scrollToSelected(list->selected());
}

void PrintListView::scrollToSelected(int row)
{
    if (row >= 0)
        scrollTo(model()->index(row, 0));
}

} // namespace strunova
