#include <cmath>
#include <cstdio>

#include "draw/draw2d.h"
#include "draw/truncate.h"
#include "platform/image.h"

// Settings. On the desktop platform selecting a pen or a brush could reset the
// device context's raster operation and background mode; they are read before
// and written back after, so XOR drawing survives pen and brush changes.

void DrawingClass::SetBrush(TColor colour, int style) {
    if (!Canvas) return;
    const int rop = Canvas->GetROP2();
    const int mode = Canvas->GetBkMode();
    Canvas->Brush.Color = colour;
    Canvas->Brush.Style = style;
    Canvas->SetBkMode(mode);
    Canvas->SetROP2(rop);
}

void DrawingClass::SetPen(TColor colour, int style, int width) {
    if (!Canvas) return;
    const int rop = Canvas->GetROP2();
    const int mode = Canvas->GetBkMode();
    Canvas->Pen.Color = colour;
    Canvas->Pen.Style = style;
    Canvas->SetBkMode(mode);
    Canvas->SetROP2(rop);
    Canvas->Pen.Width = width;
}

void DrawingClass::SetFontColor(TColor colour) {
    if (Canvas) Canvas->Font.Color = colour;
}

void DrawingClass::Clear(TColor colour) {
    // The metafile gets no clearing fill.
    if (!Image || OutputToMetafile != 0 || !Canvas) return;
    SetBrush(colour, bsSolid);
    Canvas->FillRect(TRect{0, 0, Image->ClientWidth(), Image->ClientHeight()});
}

int DrawingClass::SetBackgroundMode(int mode) {
    return Canvas ? Canvas->SetBkMode(mode) : 0;
}

int DrawingClass::SetTextAlignment(int flags) {
    return Canvas ? Canvas->SetTextAlign(flags) : 0;
}

int DrawingClass::SetRasterOp(int rop) {
    return Canvas ? Canvas->SetROP2(rop) : 0;
}

TColor DrawingClass::SetBackgroundColor(TColor colour) {
    return Canvas ? Canvas->SetBkColor(colour) : 0;
}

void DrawingClass::MoveToDevice(float x, float y) {
    if (Canvas) Canvas->MoveTo(TruncToInt(x), TruncToInt(y));
}

void DrawingClass::LineToDevice(float x, float y) {
    if (Canvas) Canvas->LineTo(TruncToInt(x), TruncToInt(y));
}

void DrawingClass::TextOutAt(float x, float y, const char* text) {
    if (Canvas && text) Canvas->TextOut(TruncToInt(x), TruncToInt(y), text);
}

void Draw2DClass::MoveToWorld(FloatPoint p) {
    WorldToDevice(CurrentPos, p);
    MoveToDevice(CurrentPos.x, CurrentPos.y);
}

void Draw2DClass::LineToWorld(FloatPoint p) {
    WorldToDevice(CurrentPos, p);
    LineToDevice(CurrentPos.x, CurrentPos.y);
}

void Draw2DClass::Line(FloatPoint a, FloatPoint b) {
    MoveToWorld(a);
    LineToWorld(b);
}

void Draw2DClass::Cross(FloatPoint p, float half) {
    FloatPoint d;
    WorldToDevice(d, p);
    // The + 1 reaches past the pixel that LineTo leaves out, so both arms end
    // half pixels from the centre.
    MoveToDevice(d.x - half, d.y);
    LineToDevice(d.x + half + 1, d.y);
    MoveToDevice(d.x, d.y - half);
    LineToDevice(d.x, d.y + half + 1);
}

void Draw2DClass::Marker(FloatPoint p, int invert, float size) {
    FloatPoint d;
    WorldToDevice(d, p);
    const float s = size > 0.0f ? size : (size < 0.0f ? -size : 3.0f);
    if (invert != 0) {
        // The inside only: the outline's pixels are left to the pen.
        if (Canvas)
            Canvas->InvertRect(TRect{TruncToInt(d.x - s) + 1, TruncToInt(d.y - s) + 1,
                                     TruncToInt(d.x + s), TruncToInt(d.y + s)});
        if (invert < 0) return;
    }
    MoveToDevice(d.x - s, d.y - s);
    LineToDevice(d.x + s, d.y - s);
    LineToDevice(d.x + s, d.y + s);
    LineToDevice(d.x - s, d.y + s);
    LineToDevice(d.x - s, d.y - s);
}

void Draw2DClass::Arrow(FloatPoint a, FloatPoint b, float head) {
    Line(a, b);
    const float t = static_cast<float>(AngleOf(a, b));
    const float len = head * MarkerSize;
    // The barbs are built pointing along +x and turned onto the shaft, in
    // world units: unequal axis scales stretch the head like the axes.
    Line(b, RotatePoint(FloatPoint(b.x - 4 * len, b.y - len), b, t));
    Line(b, RotatePoint(FloatPoint(b.x - 4 * len, b.y + len), b, t));
}

void Draw2DClass::TextAt(FloatPoint p, const char* text, int h, int v) {
    if (!text) return;
    const float th = TextHeightOf(text);
    const float tw = TextWidthOf(text);
    FloatPoint d;
    WorldToDevice(d, p);
    // The codes assume the canvas's default alignment, left and top.
    if (h == 2)
        d.x = d.x - tw;
    else if (h == 6)
        d.x = d.x - tw * 0.5f;
    if (v == 0)
        d.y = d.y + th * 0.25f;
    else if (v == 6)
        d.y = d.y - th * 0.5f;
    else if (v == 8)
        d.y = d.y - th;
    TextOutAt(d.x, d.y, text);
}

namespace {
// First grid value of an axis: the minimum itself when it is not negative,
// else the multiple of the step at or to the right of it.
float GridStart(float min, float step) {
    return min >= 0.0f ? min : std::trunc(min / step) * step;
}

// A step that is not positive, or too small to move the values of this range,
// would never reach the end: such an axis is not drawn.
bool GridStepAdvances(float start, float end, float step) {
    if (!(step > 0.0f)) return false;
    return start + step > start && end + step > end;
}

void FormatLabel(char (&buffer)[80], const char* format, float v) {
    buffer[0] = '\0';
    if (format) std::snprintf(buffer, sizeof buffer, format, static_cast<double>(v));
}
} // namespace

void Draw2DClass::DrawAxes(std::uint8_t xFlags, std::uint8_t yFlags, TColor colour,
                           const char* xFormat, const char* yFormat) {
    if (!Canvas) return;
    const int oldMode = SetBackgroundMode(TRANSPARENT);
    const int oldAlign = SetTextAlignment(TA_CENTER | TA_TOP);
    // White on paper or in the metafile would vanish; it becomes grey there.
    if (colour == RGB(255, 255, 255) && (!Image || OutputToMetafile == 1))
        colour = RGB(128, 128, 128);
    char label[80];

    if (!(xFlags & 1)) {
        const float start = GridStart(WorldMin.x, GridStep.x);
        const float y0 = WorldMin.y;
        const float y1 = (xFlags & 16) ? y0 + (WorldMax.y - WorldMin.y) * 0.02f : WorldMax.y;
        SetPen(colour, (xFlags & 8) ? psSolid : psDot, 1);
        if (GridStepAdvances(start, WorldMax.x, GridStep.x)) {
            for (float v = start; v <= WorldMax.x; v = v + GridStep.x) {
                FloatPoint r, s;
                WorldToDevice(r, FloatPoint(v, y0));
                WorldToDevice(s, FloatPoint(v, y1));
                MoveToDevice(r.x, r.y);
                LineToDevice(s.x, s.y);
                if (!(xFlags & 4) && ((xFlags & 2) || v > start)) {
                    FormatLabel(label, xFormat, v);
                    Canvas->TextOut(TruncToInt(r.x), TruncToInt(r.y + 2), label);
                }
                if (!(v + GridStep.x > v)) break; // the last guard against a stuck value
            }
        }
    }

    if (!(yFlags & 1)) {
        const float start = GridStart(WorldMin.y, GridStep.y);
        const float x0 = WorldMin.x;
        // Ticks point left, outside the window.
        const float x1 = (yFlags & 16) ? x0 - (WorldMax.x - WorldMin.x) / 15 : WorldMax.x;
        SetPen(colour, (yFlags & 8) ? psSolid : psDot, 1);
        SetTextAlignment(TA_RIGHT | TA_TOP);
        if (GridStepAdvances(start, WorldMax.y, GridStep.y)) {
            for (float v = start; v <= WorldMax.y; v = v + GridStep.y) {
                FloatPoint r, s;
                WorldToDevice(r, FloatPoint(x0, v));
                WorldToDevice(s, FloatPoint(x1, v));
                MoveToDevice(r.x, r.y);
                LineToDevice(s.x, s.y);
                if (!(yFlags & 4) && ((yFlags & 2) || v > start)) {
                    FormatLabel(label, yFormat, v);
                    Canvas->TextOut(TruncToInt(r.x), TruncToInt(r.y - 5), label);
                }
                if (!(v + GridStep.y > v)) break;
            }
        }
    }

    SetTextAlignment(oldAlign);
    SetBackgroundMode(oldMode);
}
