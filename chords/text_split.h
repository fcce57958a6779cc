#pragma once

#include <QString>

namespace strunova {

// The part of text before the first separator; all of it when there is none.
QString TextBefore(const QString &separator, const QString &text);

// The part of text after the first separator; empty when there is none.
QString TextAfter(const QString &separator, const QString &text);

} // namespace strunova
