#include "shell/virtual_key.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <optional>

namespace strunova {
namespace {

// The digit keys 1 to 7 (the seven-string guitar's strings) as physical keys. What a key types, and so Qt's key
// code, changes with Shift and the layout ("1" becomes "!" with Shift, "&"
// on a French keyboard), so a digit pressed before Shift would come back
// released as another key. The platform's native codes name the key itself.
// Returns the digit's virtual-key code, 0 for any other physical key, and
// nothing when the event carries no native code (synthesised events).
std::optional<int> physicalDigit(const QKeyEvent *event)
{
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        // Windows' own virtual-key codes, the same on every layout for these keys.
        const quint32 code = event->nativeVirtualKey();
        if (code == 0)
            return std::nullopt;
        const bool digit = code >= quint32(VirtualKey::Digit1) && code <= quint32(VirtualKey::Digit7);
        const bool pad = code >= quint32(VirtualKey::NumPad1) && code < quint32(VirtualKey::NumPad1 + 6);
        return digit || pad ? int(code) : 0;
    }
    // X11 and Wayland give XKB keycodes: the Linux input code plus 8. The main
    // keyboard's 1 to 7 are codes 10 to 16; the numeric pad's 1 to 6 sit in
    // its bottom, middle rows: 87 88 89 and 83 84 85.
    const quint32 code = event->nativeScanCode();
    if (code == 0)
        return std::nullopt;
    if (code >= 10 && code <= 16)
        return VirtualKey::Digit1 + int(code - 10);
    if (code >= 87 && code <= 89)
        return VirtualKey::NumPad1 + int(code - 87);
    if (code >= 83 && code <= 85)
        return VirtualKey::NumPad1 + 3 + int(code - 83);
    return 0;
}

} // namespace

int virtualKey(const QKeyEvent *event)
{
    // The physical digit keys come first: on some layouts they type what
    // other keys mean ("+" on the Czech 1, "-" on the French 6), and a
    // string key must stay a string key.
    const std::optional<int> digit = physicalDigit(event);
    if (digit && *digit != 0)
        return *digit;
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
    if (digit)
        return 0; // a native code that names no digit key
    if (key >= Qt::Key_1 && key <= Qt::Key_6)
        return keypad ? VirtualKey::NumPad1 + (key - Qt::Key_1) : VirtualKey::Digit1 + (key - Qt::Key_1);
    if (key == Qt::Key_7 && !keypad)
        return VirtualKey::Digit7;
    return 0;
}

} // namespace strunova
