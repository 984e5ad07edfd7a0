#pragma once

#include <initializer_list>

// Virtual-key codes of the desktop keyboard as the program uses them.
constexpr int VK_BACK = 8;
constexpr int VK_TAB = 9;
constexpr int VK_RETURN = 13;
constexpr int VK_SHIFT = 16;
constexpr int VK_CONTROL = 17;
constexpr int VK_MENU = 18;
constexpr int VK_ESCAPE = 27;
constexpr int VK_SPACE = 32;
constexpr int VK_PRIOR = 33; // Page Up
constexpr int VK_NEXT = 34;  // Page Down
constexpr int VK_END = 35;
constexpr int VK_HOME = 36;
constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;
constexpr int VK_INSERT = 45;
constexpr int VK_DELETE = 46;
constexpr int VK_ADD = 107;      // keypad plus
constexpr int VK_SUBTRACT = 109; // keypad minus
constexpr int VK_F1 = 112;
constexpr int VK_OEM_PLUS = 187; // plus/equals of the main block
constexpr int VK_OEM_MINUS = 189;
// Letters and digits are their upper-case character codes ('A' 65, '0' 48).

// The virtual-key code of a Qt key (Qt::Key value), 0 when it has none.
// keypad tells a keypad plus or minus from the main block's.
int VirtualKeyFromQt(int qtKey, bool keypad);
// The ss* shift-state bits (platform/image.h) of Qt keyboard modifiers.
int ShiftStateFromQt(int qtModifiers);

// True while the key is held down now. Shift and Ctrl are asked of the
// window system; tests fix the held keys with SetHeldKeysForTest.
bool IsKeyHeld(int vk);
void SetHeldKeysForTest(std::initializer_list<int> keys);
void ClearHeldKeysForTest(); // back to asking the window system
