#include "preview/print_list_view.h"

#include "print/print_list.h"

#include <QScopedValueRollback>
#include <QStyledItemDelegate>

namespace strunova {
namespace {

class FixedRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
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
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    if (list) {
        // While rows come and go the box's selection shifts and clears on
        // its own; the list's selection, adjusted by the list, is what it
        // shows afterwards. Connected before the box's own handlers, so the
        // hold is on before the box reacts.
        const auto hold = [this] { m_following = true; };
        const auto release = [this] {
            m_following = false;
            showSelected(m_list->selected());
        };
        connect(list, &QAbstractItemModel::rowsAboutToBeInserted, this, hold);
        connect(list, &QAbstractItemModel::rowsAboutToBeRemoved, this, hold);
        connect(list, &QAbstractItemModel::modelAboutToBeReset, this, hold);
        connect(list, &QAbstractItemModel::rowsInserted, this, release);
        connect(list, &QAbstractItemModel::rowsRemoved, this, release);
        connect(list, &QAbstractItemModel::modelReset, this, release);
        connect(list, &PrintListModel::selectedChanged, this, &PrintListView::showSelected);
    }
    setModel(list);
    if (!list)
        return;
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &PrintListView::takeUsersSelection);
    showSelected(list->selected());
}

void PrintListView::showSelected(int row)
{
    // Restores the hold as it was, so a selection shown while rows come and
    // go does not end the hold early.
    const QScopedValueRollback following(m_following, true);
    if (row < 0) {
        selectionModel()->clearSelection();
        selectionModel()->clearCurrentIndex();
    } else {
        const QModelIndex index = model()->index(row, 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    }
}

void PrintListView::takeUsersSelection()
{
    if (m_following || !m_list)
        return;
    const QModelIndexList rows = selectionModel()->selectedRows();
    m_list->select(rows.isEmpty() ? -1 : rows.first().row());
}

} // namespace strunova
