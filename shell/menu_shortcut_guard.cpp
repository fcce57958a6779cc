/*
 * Filters events for the whole application. For a ShortcutOverride from any widget in its window
 * whose key matches a menu shortcut, it declines the override, so Qt's shortcut map fires the menu
 * action instead of the focused control.
 */
#include "shell/menu_shortcut_guard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace strunova {

MenuShortcutGuard::MenuShortcutGuard(QWidget *window, QList<QKeySequence> shortcuts)
    : QObject(window), m_window(window), m_shortcuts(std::move(shortcuts))
{
    qApp->installEventFilter(this);
}

bool MenuShortcutGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget *>(watched)->window() != m_window)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const QKeySequence pressed(key->keyCombination());
    for (const QKeySequence &shortcut : m_shortcuts) {
        // Only an exact match counts; a key that merely begins a multi-key shortcut is left to the
        // control.
        if (shortcut.matches(pressed) == QKeySequence::ExactMatch) {
            event->ignore(); // not overridden: the shortcut map takes it
            return true;
        }
    }
    return false;
}

} // namespace strunova
