#include "shell/virtual_key.h"

#include <QKeyEvent>

namespace strunova {

int virtualKey(const QKeyEvent *event)
{
    const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
    const int key = event->key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VirtualKey::Enter;
    case Qt::Key_Space:
        return VirtualKey::Space;
    case Qt::Key_Delete:
        return VirtualKey::Delete;
    case Qt::Key_Plus:
        return keypad ? VirtualKey::NumPadPlus : 0;
    case Qt::Key_Minus:
        return keypad ? VirtualKey::NumPadMinus : 0;
    default:
        break;
    }
    if (key >= Qt::Key_1 && key <= Qt::Key_6)
        return keypad ? VirtualKey::NumPad1 + (key - Qt::Key_1) : VirtualKey::Digit1 + (key - Qt::Key_1);
    return 0;
}

} // namespace strunova
