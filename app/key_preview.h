#pragma once

class QEvent;
class QKeyEvent;
class QObject;
class QWidget;

// Key preview: a window that filters the application's events sees every
// key pressed or released in it before the focused control does.
//
// The key event that window previews in event, or nullptr for any other
// event. An unhandled key travels up from the focused control to its
// parents, passing the application's filters each time; the window previews
// it once, where it first arrived.
const QKeyEvent* PreviewedKey(const QWidget* window, QObject* watched, QEvent* event);

// The virtual-key code (platform/keys.h) of a key event; the keypad's plus
// and minus are told from the main block's.
int VirtualKeyOf(const QKeyEvent& event);
