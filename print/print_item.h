#pragma once

#include <QString>
#include <array>

namespace strunova {

// One print-list item as a sheet reads it, split once where the item enters
// composition: "Am (X 0 2 2 1 0)" is the caption "Am" and the tablature
// between " (" and ")"; GapItem is an empty cell.
struct PrintItem {
    QString text;                     // the item as the list holds it
    bool gap = false;
    QString name;                     // the caption: everything before " ("
    std::array<QString, 6> shownTab;  // the tokens as shown, string 6 first
    QString lookupKey;                // the tablature in the base's order, string 1 first

    static PrintItem parse(const QString &text);
};

} // namespace strunova
