/*
 * Splits one print-list item text into its caption, shown tablature tokens and base lookup key, or
 * marks it as a gap cell.
 */
#include "print/print_item.h"

#include "chords/chord_record.h"
#include "chords/text_split.h"
#include "print/print_list.h"

namespace strunova {

PrintItem PrintItem::parse(const QString &text)
{
    PrintItem item;
    item.text = text;
    item.gap = text == GapItem;
    // A gap returns here, so its name, shownTab and lookupKey stay empty.
    if (item.gap)
        return item;
    static const QString open = QStringLiteral(" (");
    item.name = TextBefore(open, text);
    item.shownTab = tabTokens(TextBefore(QStringLiteral(")"), TextAfter(open, text)));
    item.lookupKey = reverseTab(item.shownTab);
    return item;
}

} // namespace strunova
