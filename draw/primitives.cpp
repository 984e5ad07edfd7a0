#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "draw/draw2d.h"
#include "draw/pens.h"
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

namespace {
// The two arms of a cross at device point d. The + 1 reaches past the pixel
// that a line leaves out, so both arms end half pixels from the centre.
void CrossArms(FloatPoint d, float half, TPoint* ends) {
    ends[0] = {TruncToInt(d.x - half), TruncToInt(d.y)};
    ends[1] = {TruncToInt(d.x + half + 1), TruncToInt(d.y)};
    ends[2] = {TruncToInt(d.x), TruncToInt(d.y - half)};
    ends[3] = {TruncToInt(d.x), TruncToInt(d.y + half + 1)};
}
} // namespace

void Draw2DClass::Cross(FloatPoint p, float half) {
    Crosses(&p, 1, half);
}

void Draw2DClass::Crosses(const FloatPoint* points, int count, float half) {
    if (!Canvas) return;
    constexpr int Batch = 64;
    TPoint ends[4 * Batch];
    for (int first = 0; first < count; first += Batch) {
        const int n = count - first < Batch ? count - first : Batch;
        for (int i = 0; i < n; ++i) {
            FloatPoint d;
            WorldToDevice(d, points[first + i]);
            CrossArms(d, half, ends + 4 * i);
        }
        Canvas->Lines(ends, 2 * n);
    }
}

void Draw2DClass::Marker(FloatPoint p, int invert, float size) {
    FloatPoint d;
    WorldToDevice(d, p);
    const float s = size > 0.0f ? size : (size < 0.0f ? -size : 3.0f);
    if (invert != 0) {
        // The inside only: the outline's pixels are left to the pen. A point
        // at the edge of the int range keeps its inside empty rather than
        // wrapping round.
        auto insideFrom = [](float v) {
            return TruncToInt(v) == INT_MAX ? INT_MAX : TruncToInt(v) + 1;
        };
        if (Canvas)
            Canvas->InvertRect(TRect{insideFrom(d.x - s), insideFrom(d.y - s), TruncToInt(d.x + s),
                                     TruncToInt(d.y + s)});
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
// A step that is not positive, or too small to move the values of this range,
// would never reach the end: such an axis is not drawn.
bool GridStepAdvances(float start, float end, float step) {
    return start + step > start && end + step > end;
}

// The lines of one axis at every step from the first grid value up to max.
// ends(v) gives the two world ends of the line at value v; the label is drawn
// at the first end's device point moved down by labelDy pixels.
template <typename Ends>
void DrawGridLines(Draw2DClass& surface, std::uint8_t flags, float min, float max, float step,
                   Ends ends, float labelDy, const char* format) {
    if (!(step > 0.0f)) return;
    // The minimum itself when it is not negative, else the multiple of the
    // step at or to the right of it; a minimum less than a step below zero
    // starts at zero, labelled "0.0" rather than "-0.0".
    const float start = WithoutNegativeZero(min >= 0.0f ? min : std::trunc(min / step) * step);
    if (!GridStepAdvances(start, max, step)) return;
    char label[80];
    // The truncated device ends of the line at v.
    struct Pixels {
        int at[4];
        bool operator==(const Pixels&) const = default;
    };
    auto pixelsOf = [&](float v, FloatPoint& r, FloatPoint& s) {
        FloatPoint a, b;
        ends(v, a, b);
        surface.WorldToDevice(r, a);
        surface.WorldToDevice(s, b);
        return Pixels{{TruncToInt(r.x), TruncToInt(r.y), TruncToInt(s.x), TruncToInt(s.y)}};
    };
    // Over a range far wider than the device many lines fall on the same
    // pixels; in copy mode drawing one again changes nothing, so it is left out.
    const bool repeatChangesNothing = surface.Canvas->GetROP2() == R2_COPYPEN;
    const bool labels = !(flags & 4);
    bool drawn = false;
    Pixels last{};
    for (float v = start; v <= max; v = v + step) {
        FloatPoint r, s;
        const Pixels line = pixelsOf(v, r, s);
        const bool fresh = !(repeatChangesNothing && drawn && line == last);
        if (fresh) {
            surface.MoveToDevice(r.x, r.y);
            surface.LineToDevice(s.x, s.y);
            last = line;
            drawn = true;
        }
        if (labels && ((flags & 2) || v > start)) {
            label[0] = '\0';
            if (format) std::snprintf(label, sizeof label, format, static_cast<double>(v));
            surface.Canvas->TextOut(TruncToInt(r.x), TruncToInt(r.y + labelDy), label);
        }
        if (!(v + step > v)) break; // the last guard against a stuck value
        if (!fresh || labels || !repeatChangesNothing) continue;
        // Without labels, whole runs of values on the pixels just drawn are
        // passed over: the device position never moves back as v grows, so
        // when the value n steps on still lands there, every value between
        // does too. The values are summed as the loop sums them.
        for (int n : {1024, 128, 16, 2}) {
            for (;;) {
                float probe = v;
                int k = 0;
                for (; k < n; ++k) {
                    const float next = probe + step;
                    if (!(next <= max) || !(next > probe)) break;
                    probe = next;
                }
                FloatPoint pr, ps;
                if (k < n || !(pixelsOf(probe, pr, ps) == last)) break;
                v = probe;
            }
        }
    }
}
} // namespace

void Draw2DClass::DrawAxes(std::uint8_t xFlags, std::uint8_t yFlags, TColor colour,
                           const char* xFormat, const char* yFormat) {
    if (!Canvas) return;
    const int oldMode = SetBackgroundMode(TRANSPARENT);
    const int oldAlign = SetTextAlignment(TA_CENTER | TA_TOP);
    // White on paper or in the metafile would vanish; it becomes grey there.
    if (colour == clWhite && (!Image || OutputToMetafile == 1)) colour = PageLineGrey;

    if (!(xFlags & 1)) {
        // Vertical lines, labels centred 2 pixels below their lower ends.
        const float y0 = WorldMin.y;
        const float y1 = (xFlags & 16) ? y0 + (WorldMax.y - WorldMin.y) * 0.02f : WorldMax.y;
        SetPen(colour, (xFlags & 8) ? psSolid : psDot, 1);
        DrawGridLines(
            *this, xFlags, WorldMin.x, WorldMax.x, GridStep.x,
            [&](float v, FloatPoint& a, FloatPoint& b) {
                a = FloatPoint(v, y0);
                b = FloatPoint(v, y1);
            },
            2.0f, xFormat);
    }

    if (!(yFlags & 1)) {
        // Horizontal lines, labels ending at their left ends with their tops
        // 5 pixels above; ticks point left, outside the window.
        const float x0 = WorldMin.x;
        const float x1 = (yFlags & 16) ? x0 - (WorldMax.x - WorldMin.x) / 15 : WorldMax.x;
        SetPen(colour, (yFlags & 8) ? psSolid : psDot, 1);
        SetTextAlignment(TA_RIGHT | TA_TOP);
        DrawGridLines(
            *this, yFlags, WorldMin.y, WorldMax.y, GridStep.y,
            [&](float v, FloatPoint& a, FloatPoint& b) {
                a = FloatPoint(x0, v);
                b = FloatPoint(x1, v);
            },
            -5.0f, yFormat);
    }

    SetTextAlignment(oldAlign);
    SetBackgroundMode(oldMode);
}
