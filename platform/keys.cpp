/*
 * Translates Qt keys and modifiers into the program's own codes and bits, and answers whether a
 * key is down. The two translations depend on their arguments alone. IsKeyHeld depends on shared
 * state: once SetHeldKeysForTest has run, gHeld alone decides, until ClearHeldKeysForTest is
 * called.
 */
#include "platform/keys.h"

#include <QGuiApplication>
#include <Qt>
#include <set>

#include "platform/image.h"

namespace {
// Kept apart from gHeld because an empty set is a valid answer under the override: no key is held.
bool gOverride = false;
std::set<int> gHeld;
} // namespace

int ShiftStateFromQt(int qtModifiers) {
    // The mouse-button bits stay clear, since keyboard modifiers carry no buttons.
    int shift = 0;
    if (qtModifiers & Qt::ShiftModifier) shift |= ssShift;
    if (qtModifiers & Qt::ControlModifier) shift |= ssCtrl;
    if (qtModifiers & Qt::AltModifier) shift |= ssAlt;
    return shift;
}

int VirtualKeyFromQt(int qtKey, bool keypad) {
    // These ranges have no gaps on either side, so an offset is enough: Key_C gives 65 + 2 = 67,
    // and Key_F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own, though the same key is pressed.
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Plus:
        return keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Equal:
        return VK_OEM_PLUS;
    case Qt::Key_Minus:
        return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Underscore:
        // Shift turns the minus key into "_"; a virtual-key code names the
        // key, not the character, as Key_Plus above does for "=".
        return VK_OEM_MINUS;
    default:
        return 0;
    }
}

bool IsKeyHeld(int vk) {
    if (gOverride) return gHeld.count(vk) != 0;
    if (!qGuiApp) return false;
    // Asks for the state at this moment; keyboardModifiers() would give the state as of the last
    // event received.
    const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    switch (vk) {
    case VK_SHIFT:
        return mods & Qt::ShiftModifier;
    case VK_CONTROL:
        return mods & Qt::ControlModifier;
    case VK_MENU:
        return mods & Qt::AltModifier;
    default:
        return false; // only the modifier keys can be asked for
    }
}

void SetHeldKeysForTest(std::initializer_list<int> keys) {
    gOverride = true;
    gHeld = keys;
}

void ClearHeldKeysForTest() {
    gOverride = false;
    gHeld.clear();
}
