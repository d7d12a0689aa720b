// Translation of Qt key events to key-down codes, shift bits and key-press characters.
#include "platform/keys.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

using namespace platform;

// Builds a QKeyEvent for each row of a table and checks three separate translations of it:
// virtualKeyCode for the key-down code, shiftBits for the modifiers and keyPressCode for the
// character. The three are independent, so a key can have a code without a character, as Delete
// does, or a character without a code, as ß does.
TEST(RichTextKeys, KeyEventsTranslateToTheOriginalCodes) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QString text;
        // A 0 in down or press means that the event has no such code.
        int down, shift, press;
    };
    // Shift counts 1, Ctrl 2 and Alt 4, so Ctrl+Alt gives 6. Ctrl with a letter gives its place in
    // the alphabet, S being 19. Characters use the Windows-1252 numbering: the euro sign is 128,
    // and a character outside that set gives 0.
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, "a", 65, 0, 97},
        {Qt::Key_A, Qt::ShiftModifier, "A", 65, 1, 65},
        {Qt::Key_S, Qt::ControlModifier, "", 83, 2, 19},
        {Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier, "", 79, 3, 15},
        {Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, "", 67, 6, 0},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", 8, 0, 8},
        {Qt::Key_Tab, Qt::NoModifier, "\t", 9, 0, 9},
        {Qt::Key_Backtab, Qt::ShiftModifier, "", 9, 1, 9},
        {Qt::Key_Return, Qt::NoModifier, "\r", 13, 0, 13},
        {Qt::Key_Enter, Qt::ControlModifier, "", 13, 2, 10},
        {Qt::Key_Escape, Qt::NoModifier, "", 27, 0, 27},
        {Qt::Key_Delete, Qt::NoModifier, "", 46, 0, 0},
        {Qt::Key_Insert, Qt::ShiftModifier, "", 45, 1, 0},
        {Qt::Key_Left, Qt::NoModifier, "", 37, 0, 0},
        {Qt::Key_Down, Qt::NoModifier, "", 40, 0, 0},
        {Qt::Key_Home, Qt::NoModifier, "", 36, 0, 0},
        {Qt::Key_End, Qt::NoModifier, "", 35, 0, 0},
        {Qt::Key_F2, Qt::NoModifier, "", 113, 0, 0},
        {Qt::Key_CapsLock, Qt::NoModifier, "", 20, 0, 0},
        {Qt::Key_Adiaeresis, Qt::NoModifier, QStringLiteral("ä"), 222, 0, 228},
        {Qt::Key_Odiaeresis, Qt::ShiftModifier, QStringLiteral("Ö"), 192, 1, 214},
        {Qt::Key_Aring, Qt::NoModifier, QStringLiteral("å"), 221, 0, 229},
        {Qt::Key_ssharp, Qt::NoModifier, QStringLiteral("ß"), 0, 0, 223},
        {Qt::Key_5, Qt::KeypadModifier, "5", 101, 0, 53},
        {Qt::Key_unknown, Qt::NoModifier, QStringLiteral("€"), 0, 0, 128},
        {Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u4e00"), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
        EXPECT_EQ(virtualKeyCode(e), c.down);
        EXPECT_EQ(shiftBits(e.modifiers()), c.shift);
        EXPECT_EQ(keyPressCode(e), c.press);
    }
}
