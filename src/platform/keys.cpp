/*
 * Turns Qt mouse buttons, modifiers and key events into the plain numbers the handlers take. One
 * key event is translated twice, independently: virtualKeyCode names the key for key-down,
 * keyPressCode gives the character for key-press. Both read only the event and keep no state, so
 * they can be called in any order, and 0 from either means there is nothing to report.
 */
#include "platform/keys.h"

#include "platform/cp1252.h"

#include <QKeyEvent>

namespace platform {

int buttonCode(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// The bits add up, so Shift with Alt gives 1 + 4 = 5; modifiers other than these three, such as
// the keypad flag, are dropped.
int shiftBits(Qt::KeyboardModifiers m) {
    int bits = 0;
    if (m & Qt::ShiftModifier) bits |= shiftBit;
    if (m & Qt::ControlModifier) bits |= ctrlBit;
    if (m & Qt::AltModifier) bits |= altBit;
    return bits;
}

int virtualKeyCode(const QKeyEvent& e) {
    const int k = e.key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k; // same codes as the letters
    // Qt gives a digit the same key on the main row and the keypad, so only the modifier tells
    // them apart: 5 is 53 on the main row and 96 + 5 = 101 on the keypad.
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (e.modifiers() & Qt::KeypadModifier) ? 96 + (k - Qt::Key_0) : k;
    // The function keys are consecutive in both numberings, so F5 becomes 112 + 4 = 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vkF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace:
        return vkBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return vkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vkReturn;
    case Qt::Key_Shift:
        return vkShift;
    case Qt::Key_Control:
        return vkControl;
    case Qt::Key_Alt:
        return vkMenu;
    case Qt::Key_Pause:
        return vkPause;
    case Qt::Key_CapsLock:
        return vkCapital;
    case Qt::Key_Escape:
        return vkEscape;
    case Qt::Key_Space:
        return vkSpace;
    case Qt::Key_PageUp:
        return vkPrior;
    case Qt::Key_PageDown:
        return vkNext;
    case Qt::Key_End:
        return vkEnd;
    case Qt::Key_Home:
        return vkHome;
    case Qt::Key_Left:
        return vkLeft;
    case Qt::Key_Up:
        return vkUp;
    case Qt::Key_Right:
        return vkRight;
    case Qt::Key_Down:
        return vkDown;
    case Qt::Key_Insert:
        return vkInsert;
    case Qt::Key_Delete:
        return vkDelete;
    // As with the digits, the keypad flag separates the operator keys from the main keys that make
    // the same character.
    case Qt::Key_Asterisk:
        return (e.modifiers() & Qt::KeypadModifier) ? 106 : 187;
    case Qt::Key_Plus:
        return (e.modifiers() & Qt::KeypadModifier) ? 107 : 187;
    case Qt::Key_Minus:
        return (e.modifiers() & Qt::KeypadModifier) ? 109 : 189;
    case Qt::Key_Comma:
        return 188;
    case Qt::Key_Period:
        return 190;
    case Qt::Key_Slash:
        return 191;
    case Qt::Key_Semicolon:
        return 186;
    case Qt::Key_Equal:
        return 187;
    case Qt::Key_QuoteLeft:
        return 192;
    case Qt::Key_BracketLeft:
        return 219;
    case Qt::Key_Backslash:
        return 220;
    case Qt::Key_BracketRight:
        return 221;
    case Qt::Key_Apostrophe:
        return 222;
    case Qt::Key_Less:
        return 226;
    // The letters of the Finnish keyboard's own keys.
    case Qt::Key_Odiaeresis:
        // These three share their codes with the quote-left, right bracket and apostrophe cases
        // above, so a handler cannot tell the two by code alone.
        return 192;
    case Qt::Key_Aring:
        return 221;
    case Qt::Key_Adiaeresis:
        return 222;
    default:
        return 0;
    }
}

int keyPressCode(const QKeyEvent& e) {
    const int k = e.key();
    const Qt::KeyboardModifiers m = e.modifiers();
    switch (k) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return (m & Qt::ControlModifier) ? 10 : 13;
    case Qt::Key_Escape:
        return 27;
    // Delete makes no character here, but its event text can hold the control character 127;
    // returning now keeps that from being reported as a key-press.
    case Qt::Key_Delete:
        return 0;
    default:
        break;
    }
    // Ctrl with a letter makes its control code, as the original toolkit did.
    if ((m & Qt::ControlModifier) && !(m & Qt::AltModifier) && k >= Qt::Key_A && k <= Qt::Key_Z)
        return k - Qt::Key_A + 1;
    // Ctrl+Alt gets this far because AltGr can arrive as that pair and still make a character.
    // Empty text, or text longer than one UTF-16 unit, has no single code and gives 0.
    const QString t = e.text();
    if (t.size() != 1) return 0;
    const int code = cp1252Code(t[0]);
    return code > 0 ? code : 0;
}

} // namespace platform
