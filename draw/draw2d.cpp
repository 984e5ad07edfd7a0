#include "draw/draw2d.h"

#include <cmath>
#include <type_traits>

#include "draw/truncate.h"
#include "platform/image.h"

// Constant initialisation runs before every dynamic initialiser of the
// program, so the surface exists before the evaluator, the air states, the
// chart and the date object are built. Nothing runs at exit either: the
// surface lives for the whole run.
constinit Draw2DClass Draw2D;
static_assert(std::is_trivially_destructible_v<Draw2DClass>);

namespace {
float gTextWidthOverride = 0.0f;
float gTextHeightOverride = 0.0f;
} // namespace

void OverrideTextMetricsForTest(float width, float height) {
    gTextWidthOverride = width;
    gTextHeightOverride = height;
}

int FlagWord::Change(int mask, int on) {
    if (on != 0)
        Word |= mask;
    else if (Word & mask)
        Word &= ~mask;
    return (Word & mask) ? 1 : 0;
}

void DrawingClass::Attach(TCanvas* canvas, TImage* image) {
    if (canvas) Canvas = canvas;
    Image = image;
    if (!image) return;
    // Width and height in one step: a bitmap resized twice would be
    // allocated and copied twice.
    image->SetBitmapSize(image->ClientWidth(), image->ClientHeight());
    Height = image->ClientHeight();
    Width = image->ClientWidth();
}

void DrawingClass::UpdateImage() {
    if (Image) Image->Update();
}

float DrawingClass::TextHeightOf(const char* text) const {
    if (!Canvas) return 8.0f;
    if (gTextHeightOverride > 0.0f) return gTextHeightOverride;
    return static_cast<float>(Canvas->TextHeight(text));
}

float DrawingClass::TextWidthOf(const char* text) const {
    if (!Canvas) return 5.0f;
    if (gTextWidthOverride > 0.0f) return gTextWidthOverride;
    return static_cast<float>(Canvas->TextWidth(text));
}

void DrawingClass::SetMargins(float left, float right, float top, float bottom) {
    MarginLeft = left;
    MarginRight = right;
    MarginTop = top;
    MarginBottom = bottom;
}

void Draw2DClass::Redraw(int what) {
    if (RedrawHandler) RedrawHandler(*this, what);
}

namespace {
// Pixels per world unit for one axis. A device area no larger than its
// margins still gets one pixel, and a degenerate result (empty range, a fill
// of 0 or below, an overflow) the scale 1, so that the scale stays positive
// and pixels always convert back into the world.
float FitScale(int avail, float range, float fill) {
    if (!(range > 0.0f)) return 1.0f;
    const float scale = static_cast<float>(avail) / range * fill;
    return (scale > 0.0f && std::isfinite(scale)) ? scale : 1.0f;
}
} // namespace

int Draw2DClass::Fit(float fill, int w, int h) {
    Width = w;
    Height = h;
    const float rx = WorldMax.x - WorldMin.x;
    const float ry = WorldMax.y - WorldMin.y;
    const float th = TextHeightOf("W");
    const float tw = TextWidthOf("W");
    // The margin products are taken in double, so that 397 - 10 x 1.6f lies
    // just below 381 and truncates to 380, as it always has.
    int availH = TruncToInt(h - static_cast<double>(th) * (MarginTop + MarginBottom));
    int availW = TruncToInt(w - static_cast<double>(tw) * (MarginLeft + MarginRight));
    if (availH < 1) availH = 1;
    if (availW < 1) availW = 1;
    Scale.x = FitScale(availW, rx, fill);
    Scale.y = FitScale(availH, ry, fill);
    Offset.x = static_cast<float>(
        TruncToInt(static_cast<double>(tw) * MarginLeft + (availW - rx * Scale.x) * 0.5));
    Offset.y = static_cast<float>(
        TruncToInt(static_cast<double>(th) * MarginBottom + (availH - ry * Scale.y) * 0.5));
    MarkerSize = static_cast<float>(Distance(WorldMin, WorldMax) * 0.005);
    FillFraction = fill;
    return 1;
}

void Draw2DClass::WorldToDevice(FloatPoint& out, FloatPoint p) const {
    out.x = (p.x - WorldMin.x) * Scale.x + Offset.x;
    out.y = FlipY((p.y - WorldMin.y) * Scale.y + Offset.y);
}

void Draw2DClass::DeviceToWorld(FloatPoint& out, int x, int y) const {
    out.x = (static_cast<float>(x) - Offset.x) / Scale.x + WorldMin.x;
    out.y = (FlipY(static_cast<float>(y)) - Offset.y) / Scale.y + WorldMin.y;
    SnapPoint(out);
}

namespace {
// Nearest multiple of step, halves away from zero; steps of 1e-6 or less
// leave the value alone. Values just below zero snap to zero itself, not to
// a negative zero that the readouts would show as "-0.0".
float SnapValue(float v, float step) {
    if (!(static_cast<double>(step) > 1e-6)) return WithoutNegativeZero(v);
    const float half = v >= 0.0f ? step * 0.5f : -(step * 0.5f);
    return WithoutNegativeZero(std::trunc((v + half) / step) * step);
}
} // namespace

void Draw2DClass::SnapPoint(FloatPoint& p) const {
    p.x = SnapValue(p.x, SnapStep.x);
    p.y = SnapValue(p.y, SnapStep.y);
}

void Draw2DClass::SetGridStep(float x, float y) {
    GridStep = FloatPoint(x, y);
}

void Draw2DClass::SetSnapStep(float x, float y) {
    SnapStep = FloatPoint(x, y);
}

namespace {
// Stores a range given in either order; an equal pair is refused, so that the
// minimum always stays below the maximum.
void SetRange(float a, float b, float& min, float& max) {
    if (b > a) {
        max = b;
        min = a;
    } else if (b < a) {
        min = b;
        max = a;
    }
}
} // namespace

void Draw2DClass::SetXRange(float a, float b) {
    SetRange(a, b, WorldMin.x, WorldMax.x);
}

void Draw2DClass::SetYRange(float a, float b) {
    SetRange(a, b, WorldMin.y, WorldMax.y);
}
