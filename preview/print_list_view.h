#pragma once

#include <QListView>

namespace strunova {

class PrintListModel;

// A window's list box over a print list: single selection, unsorted, rows
// 16 pixels high whatever the font. The box works on the list's own
// selection model, so what the user selects (a click, the arrow keys) is the
// list's selection, and the row the editing rules select is scrolled into view.
class PrintListView : public QListView {
    Q_OBJECT
public:
    static constexpr int RowHeight = 16;

    explicit PrintListView(QWidget *parent = nullptr);

    // Shows list, which outlives the view or is destroyed with it.
    void setPrintList(PrintListModel *list);
    PrintListModel *printList() const { return m_list; }

private:
    void scrollToSelected(int row);

    PrintListModel *m_list = nullptr;
};

} // namespace strunova
