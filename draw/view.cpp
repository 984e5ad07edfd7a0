#include <cmath>
#include <cstdlib>

#include "draw/draw2d.h"
#include "draw/truncate.h"
#include "platform/keys.h"

namespace {
// The scale must stay positive and finite for pixels to convert back into
// the world; a zoom that would leave that range is refused.
bool UsableScale(float s) {
    return s > 0.0f && std::isfinite(s);
}

// A Shift-drag step of 200 pixels towards zoom-out would give a factor of -1
// (scale 0); longer steps zoom out no further than a 199-pixel step does.
constexpr float kSmallestDragFactor = static_cast<float>(-199 * 0.005);
} // namespace

int Draw2DClass::ViewCommand(int cmd, int fine) {
    const float step = fine != 0 ? 0.01f : 0.1f;
    // The centre is the integer half of the device size.
    const int cx = Width / 2;
    const int cy = Height / 2;
    switch (cmd) {
    case ViewCommands::ZoomIn: {
        const float sx = Scale.x + step * Scale.x;
        const float sy = Scale.y + step * Scale.y;
        if (!UsableScale(sx) || !UsableScale(sy)) return 1;
        Scale.x = sx;
        Scale.y = sy;
        Offset.x = static_cast<float>(TruncToInt(cx - (cx - Offset.x) * (1.0f + step)));
        Offset.y = static_cast<float>(TruncToInt(cy - (cy - Offset.y) * (1.0f + step)));
        return 1;
    }
    case ViewCommands::ZoomOut: {
        // Zoom out mirrors zoom in: the offset moves back by the change
        // zoom in would make, truncated on the zoom-in value, while the
        // scale shrinks by step (so in then out leaves 0.99 of the scale).
        const float sx = Scale.x - step * Scale.x;
        const float sy = Scale.y - step * Scale.y;
        if (!UsableScale(sx) || !UsableScale(sy)) return 1;
        Scale.x = sx;
        Scale.y = sy;
        const float nx = static_cast<float>(TruncToInt(cx - (cx - Offset.x) * (1.0f + step)));
        const float ny = static_cast<float>(TruncToInt(cy - (cy - Offset.y) * (1.0f + step)));
        Offset.x = Offset.x - (nx - Offset.x);
        Offset.y = Offset.y - (ny - Offset.y);
        return 1;
    }
    case ViewCommands::PanLeft:
        Offset.x = Offset.x - Width * step;
        return 1;
    case ViewCommands::PanUp:
        Offset.y = Offset.y + Height * step;
        return 1;
    case ViewCommands::PanRight:
        Offset.x = Offset.x + Width * step;
        return 1;
    case ViewCommands::PanDown:
        Offset.y = Offset.y - Height * step;
        return 1;
    case ViewCommands::Fit:
        Fit(FillFraction, Width, Height);
        return 1;
    default:
        return 0;
    }
}

int Draw2DClass::ViewKeyDown(int key, int fine) {
    int cmd = 0;
    int useFine = 0; // zoom keys ignore fine; only the arrows honour it
    switch (key) {
    case VK_PRIOR:
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
        cmd = ViewCommands::ZoomOut;
        break;
    case VK_NEXT:
    case VK_ADD:
    case VK_OEM_PLUS:
        cmd = ViewCommands::ZoomIn;
        break;
    case VK_HOME:
        cmd = ViewCommands::Fit;
        break;
    case VK_LEFT:
        cmd = ViewCommands::PanLeft;
        useFine = fine;
        break;
    case VK_UP:
        cmd = ViewCommands::PanUp;
        useFine = fine;
        break;
    case VK_RIGHT:
        cmd = ViewCommands::PanRight;
        useFine = fine;
        break;
    case VK_DOWN:
        cmd = ViewCommands::PanDown;
        useFine = fine;
        break;
    default:
        return 0;
    }
    ViewCommand(cmd, useFine);
    Redraw(1);
    return 1;
}

void Draw2DClass::ZoomBy(float f) {
    const float sx = Scale.x * f;
    const float sy = Scale.y * f;
    if (!UsableScale(sx) || !UsableScale(sy)) return;
    Scale.x = sx;
    Scale.y = sy;
    const int cx = Width / 2;
    const int cy = Height / 2;
    Offset.x = static_cast<float>(TruncToInt(cx - (cx - Offset.x) * f));
    Offset.y = static_cast<float>(TruncToInt(cy - (cy - Offset.y) * f));
}

int Draw2DClass::MouseDrag(int x, int y, int moving) {
    // A previous position above and left of the surface (a captured pointer
    // outside it) starts the drag afresh.
    if (moving == 0 || (LastMouse.x < 0 && LastMouse.y < 0)) {
        ViewMoved = 0;
        LastMouse.x = x;
        LastMouse.y = y;
        return 1;
    }
    if (x == LastMouse.x && y == LastMouse.y) return 0;
    ViewMoved = 1;
    if (IsKeyHeld(VK_SHIFT)) {
        // Moving left or up zooms in, right or down out; 200 pixels double the scale.
        const float fx = static_cast<float>((LastMouse.x - x) * 0.005);
        const float fy = static_cast<float>((LastMouse.y - y) * 0.005);
        float f = std::fabs(fx) >= std::fabs(fy) ? fx : fy;
        if (f < kSmallestDragFactor) f = kSmallestDragFactor;
        const float sx = Scale.x + Scale.x * f;
        const float sy = Scale.y + Scale.y * f;
        if (UsableScale(sx) && UsableScale(sy)) {
            Scale.x = sx;
            Scale.y = sy;
            const int cx = Width / 2;
            const int cy = Height / 2;
            // This zoom rounds its offset a quarter pixel up before truncating.
            Offset.x = static_cast<float>(TruncToInt(cx - (cx - Offset.x) * (1.0f + f) + 0.25f));
            Offset.y = static_cast<float>(TruncToInt(cy - (cy - Offset.y) * (1.0f + f) + 0.25f));
        }
    } else {
        // The picture follows the pointer pixel for pixel (world y is upwards).
        Offset.x = Offset.x + static_cast<float>(x - LastMouse.x);
        Offset.y = Offset.y - static_cast<float>(y - LastMouse.y);
    }
    LastMouse.x = x;
    LastMouse.y = y;
    return 1;
}
