#pragma once

// Reaching a window's controls the way skins, screen readers and the window
// system see them: by object name, never through the window's members.
#include <QList>
#include <QObject>
#include <QString>

#include <stdexcept>

namespace strunova::testing {

// The one descendant of window of type W named name. A missing or doubled
// name throws, which fails the test that asked with a message naming it.
template <class W>
W *control(const QObject &window, const QString &name)
{
    const QList<W *> found = window.findChildren<W *>(name);
    if (found.size() != 1)
        throw std::logic_error(QStringLiteral("%1 controls named \"%2\" in %3")
                                   .arg(found.size())
                                   .arg(name, window.objectName())
                                   .toStdString());
    return found.front();
}

} // namespace strunova::testing
