/*
 * Picks a window's key events out of a filter's stream by their first receiver, and translates Qt
 * keys to virtual-key codes.
 */
#include "app/key_preview.h"

#include <QKeyEvent>
#include <QWidget>

#include "platform/keys.h"

const QKeyEvent* PreviewedKey(const QWidget* window, QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType())
        return nullptr;
    auto* target = static_cast<QWidget*>(watched);
    if (target->window() != window) return nullptr;
    // Without a focus widget, Qt sends keys to the window itself, so it counts as first receiver.
    const QWidget* first = window->focusWidget() ? window->focusWidget() : window;
    if (target != first) return nullptr;
    return static_cast<const QKeyEvent*>(event);
}

int VirtualKeyOf(const QKeyEvent& event) {
    return VirtualKeyFromQt(event.key(), (event.modifiers() & Qt::KeypadModifier) != 0);
}
