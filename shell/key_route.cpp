/*
 * An event filter, made a child of the control it watches, turns each key press into a virtual-key
 * code and asks the handler whether it used the key.
 */
#include "shell/key_route.h"

#include "app/error_report.h"
#include "shell/virtual_key.h"

#include <QKeyEvent>
#include <QWidget>

namespace strunova {

KeyRoute::KeyRoute(QWidget *control, Handler handler) : QObject(control), m_handler(std::move(handler)) {}

KeyRoute *KeyRoute::install(QWidget *control, Handler handler)
{
    auto *route = new KeyRoute(control, std::move(handler));
    control->installEventFilter(route);
    return route;
}

bool KeyRoute::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int key = virtualKey(static_cast<QKeyEvent *>(event));
    // Code 0 marks a key the program does not use, so it goes on to the control without reaching
    // the handler.
    if (key == 0)
        return false;
    bool used = false;
    runHandler([&] { used = m_handler(key); });
    return used;
}

} // namespace strunova
