/*
 * Splits text at the first occurrence of a separator, keeping either side.
 */
#include "chords/text_split.h"

namespace strunova {

QString TextBefore(const QString &separator, const QString &text)
{
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? text : text.left(at);
}

QString TextAfter(const QString &separator, const QString &text)
{
    const qsizetype at = text.indexOf(separator);
    // The separator itself belongs to neither side.
    return at < 0 ? QString() : text.mid(at + separator.size());
}

} // namespace strunova
