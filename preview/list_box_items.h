#pragma once

#include "print/print_list.h"

class QListWidget;

namespace strunova {

// A window's list box as an item list: the list box itself is the store.
class ListBoxItems : public ItemList {
public:
    explicit ListBoxItems(QListWidget *box) : m_box(box) {}

    int count() const override;
    QString item(int index) const override;
    void setItem(int index, const QString &text) override;
    void append(const QString &text) override;
    void remove(int index) override;
    void clear() override;
    int selected() const override;
    void select(int index) override;

    // Replaces every item by items and selects the last one.
    void fill(const QStringList &items);

private:
    QListWidget *m_box;
};

} // namespace strunova
