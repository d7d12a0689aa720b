#pragma once
// Keys as the program's handlers see them: a key-down with a virtual key code
// and shift bits, then, for keys that make a character, a key-press with the
// character's Windows-1252 code. Translated from QKeyEvent in one place.
#include <Qt>

class QKeyEvent;

namespace platform {

// Virtual key codes the handlers name.
enum VirtualKey {
    vkBack = 8,
    vkTab = 9,
    vkReturn = 13,
    vkShift = 16,
    vkControl = 17,
    vkMenu = 18,
    vkPause = 19,
    vkCapital = 20,
    vkEscape = 27,
    vkSpace = 32,
    vkPrior = 33,
    vkNext = 34,
    vkEnd = 35,
    vkHome = 36,
    vkLeft = 37,
    vkUp = 38,
    vkRight = 39,
    vkDown = 40,
    vkInsert = 45,
    vkDelete = 46,
    vkF1 = 112,
};

// Shift bits: 1 Shift, 2 Ctrl, 4 Alt.
enum ShiftBits { shiftBit = 1, ctrlBit = 2, altBit = 4 };

int shiftBits(Qt::KeyboardModifiers modifiers);
// The mouse button as the mouse handlers take it: 1 left, 2 right, 4 middle,
// 0 any other.
int buttonCode(Qt::MouseButton button);
// The virtual key code of a key event, 0 for keys without one.
int virtualKeyCode(const QKeyEvent& event);
// The 1252 code of the character the key makes (control codes included:
// Backspace 8, Tab 9, Enter 13, Ctrl+Enter 10, Esc 27, Ctrl+letter 1..26),
// 0 when it makes none.
int keyPressCode(const QKeyEvent& event);

} // namespace platform
