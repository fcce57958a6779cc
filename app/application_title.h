#pragma once

#include <QString>

namespace strunova {

// The application's title: the splash window's caption and the title of
// every message box. Qt's application display name stays unset, because
// Qt would append it to every window's caption on X11 and Wayland; each
// window sets its own caption instead.
inline const QString ApplicationTitle = QStringLiteral("StrunovaRULIT!!!");

} // namespace strunova
