#include "platform/color.h"

#include <QGuiApplication>
#include <QPalette>

TColor ResolveColor(TColor c) {
    if (!IsSystemColor(c)) return c;
    if ((c & 0xFFu) == 15u && qGuiApp) {
        const QColor b = QGuiApplication::palette().color(QPalette::Button);
        return RGB(b.red(), b.green(), b.blue());
    }
    // Unknown system colours fall back to the classic button face.
    return RGB(240, 240, 240);
}
