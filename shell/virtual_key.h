#pragma once

class QKeyEvent;

namespace strunova {

// Keys are told apart by the virtual-key codes players' keyboards have always
// used for them, whatever the shift state: the main keyboard's digits and the
// numeric pad's plus are different keys even when they type the same text.
namespace VirtualKey {
inline constexpr int Enter = 13;
inline constexpr int Space = 32;
inline constexpr int Delete = 46;
inline constexpr int Digit1 = 49; // .. Digit6 = 54, main keyboard
inline constexpr int Digit6 = 54;
inline constexpr int Digit7 = 55; // the seventh string's key
inline constexpr int NumPad1 = 97; // .. 102
inline constexpr int NumPadPlus = 107;
inline constexpr int NumPadMinus = 109;
} // namespace VirtualKey

// The virtual-key code of a key event, or 0 for keys the program does not use.
int virtualKey(const QKeyEvent *event);

} // namespace strunova
