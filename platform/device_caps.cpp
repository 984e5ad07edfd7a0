// The four device capabilities the program asks a canvas for: the screen's
// size in millimetres and pixels, or fixed values that tests set.

#include <QGuiApplication>
#include <QScreen>

#include "platform/canvas.h"

namespace {
int gCapsOverride[4] = {0, 0, 0, 0}; // HORZSIZE, VERTSIZE, HORZRES, VERTRES
} // namespace

void TCanvas::OverrideDeviceCaps(int horzSizeMm, int vertSizeMm, int horzRes, int vertRes) {
    gCapsOverride[0] = horzSizeMm;
    gCapsOverride[1] = vertSizeMm;
    gCapsOverride[2] = horzRes;
    gCapsOverride[3] = vertRes;
}

int TCanvas::GetDeviceCaps(int index) const {
    int slot = -1;
    switch (index) {
    case HORZSIZE:
        slot = 0;
        break;
    case VERTSIZE:
        slot = 1;
        break;
    case HORZRES:
        slot = 2;
        break;
    case VERTRES:
        slot = 3;
        break;
    default:
        return 0;
    }
    if (gCapsOverride[2] > 0) return gCapsOverride[slot];
    // Without a real screen, a 1920 x 1080 display at 96 pixels per inch.
    int caps[4] = {508, 286, 1920, 1080};
    const QScreen* s = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (s && QGuiApplication::platformName() != QLatin1String("offscreen") &&
        s->physicalSize().width() > 0 && s->physicalSize().height() > 0) {
        caps[0] = static_cast<int>(s->physicalSize().width());
        caps[1] = static_cast<int>(s->physicalSize().height());
        caps[2] = s->geometry().width();
        caps[3] = s->geometry().height();
    }
    return caps[slot];
}
