#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QWidget;

namespace strunova {

// The menu's shortcuts work whatever control of the window has the focus:
// an edit field would otherwise keep Ctrl+A or Ctrl+H for itself. Lives as
// long as the window.
class MenuShortcutGuard : public QObject {
public:
    MenuShortcutGuard(QWidget *window, QList<QKeySequence> shortcuts);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QList<QKeySequence> m_shortcuts;
};

} // namespace strunova
