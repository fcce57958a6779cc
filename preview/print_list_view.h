#pragma once

#include <QListView>

namespace strunova {

class PrintListModel;

// A window's list box over a print list: single selection, unsorted, rows
// 16 pixels high whatever the font. What the user selects (a click, the
// arrow keys) becomes the list's selection, and the list's selection (set
// by its editing rules) is what the box shows, scrolled into view.
class PrintListView : public QListView {
    Q_OBJECT
public:
    static constexpr int RowHeight = 16;

    explicit PrintListView(QWidget *parent = nullptr);

    // Shows list, which outlives the view or is destroyed with it.
    void setPrintList(PrintListModel *list);
    PrintListModel *printList() const { return m_list; }

private:
    void showSelected(int row);
    void takeUsersSelection();

    PrintListModel *m_list = nullptr;
    bool m_following = false; // the box is being set to the list's selection
};

} // namespace strunova
