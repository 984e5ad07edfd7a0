// The cursor, the arrow of relative mode and the pointer: picking, dragging,
// the chart's keys, the status texts, and the conversion of the two points to
// and from typed values in the vertical units.
//
// On screen the cursor, the arrow and the nodes are drawn in XOR, so every
// move is three steps: draw the item (which erases it), change it, draw it
// again. While the cursor is picked its marker's inside is inverted; the
// press inverts it, each drag step in between erases and redraws the marker
// with the inversion, and a full picture drawn during the drag draws it so
// too (CursorPicked).
//
// The full picture draws the title block and the node numbers as plain text
// after the cursor, over it; the first XOR erase of that cursor flips those
// text pixels. A drag of the cursor or the arrow therefore ends with a full
// picture, which also undoes the marker's inversion.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calc/psychro_state.h"
#include "chart/chart_host.h"
#include "chart/highlight_texts.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "draw/pens.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/keys.h"
#include "util/number_text.h"
#include "util/unit_text.h"

namespace {

constexpr float CursorCrossHalf = 12.0f; // pixels
constexpr float CursorMarkerHalf = 4.0f; // pixels
// The cursor and the arrow are picked strictly nearer than this; nodes have
// their own, inclusive test.
constexpr double PickRadius = 10.0;

// The status texts.
constexpr const char* CursorStatusFormat =
    " Cursor: DB %0.1f" DEGREES_C ",  WB %0.1f" DEGREES_C ",  RH %0.1f%%  AH %0.1fg/kg";
constexpr const char* ArrowStatusFormat =
    " Arrow: DB %0.1f" DEGREES_C ",  WB %0.1f" DEGREES_C ",  RH %0.1f%%  AH %0.1fg/kg";
constexpr const char* OutsideStatus = " Cursor: Outside graph extents";

// An air state at the cursor's pressure, the pressure of every chart computation.
// Fills a state in place rather than returning one: PsychroState's copy
// constructor keeps only three fields, so a copy made on return would lose
// the rest.
void SetStateAt(PsychroState& state, FloatPoint p) {
    state.BarometricPressure = CursorState.BarometricPressure;
    state.Set(p.x, p.y);
}

void ShowStateStatus(const char* format, const PsychroState& state) {
    char text[80];
    FormatShown(text, sizeof text, format, state.DryBulb, state.WetBulb, state.RelHumidity,
                state.AbsHumidity);
    Host().SetStatusText(text);
}

// Inverts the cursor marker's inside: the outline, drawn twice in XOR, stays
// as it was whatever the pen.
void InvertCursorMarker(FloatPoint cursor) {
    Draw2D.SetRasterOp(R2_XORPEN);
    Draw2D.Marker(cursor, 0, CursorMarkerHalf);
    Draw2D.Marker(cursor, 1, CursorMarkerHalf);
    Draw2D.SetRasterOp(R2_COPYPEN);
}

double DeviceDistance(int x, int y, FloatPoint world) {
    FloatPoint d;
    Draw2D.WorldToDevice(d, world);
    return Distance(FloatPoint(static_cast<float>(x), static_cast<float>(y)), d);
}

// Same whole part, truncated toward zero, compared without a conversion to
// int (a pointer far outside a zoomed view may give any float).
bool SameWholePart(double a, double b) {
    return std::trunc(a) == std::trunc(b);
}

} // namespace

void PsychChartClass::DrawCursor(int invert) {
    Draw2D.SetPen(MarkerRed, psSolid, LineWidth);
    if (!Draw2D.IsOutputToMetafile()) Draw2D.SetRasterOp(R2_XORPEN);
    Draw2D.Cross(CursorPoint, CursorCrossHalf);
    Draw2D.Marker(CursorPoint, invert, CursorMarkerHalf);
    if (RelativeMode) Draw2D.Arrow(CursorPoint, ArrowPoint, 1.0f);
    Draw2D.SetRasterOp(R2_COPYPEN);
}

float PsychChartClass::VerticalValueOf(const PsychroState& state, FloatPoint point) const {
    if (VerticalUnits == VerticalUnit::MoistureContent) return point.y;
    if (VerticalUnits == VerticalUnit::VapourPressure)
        return static_cast<float>(PsychroState::VapourPressureOf(point.y));
    return static_cast<float>(state.RelativeHumidityOf(point.x, point.y));
}

float PsychChartClass::MoistureFromVerticalValue(const PsychroState& state, float dryBulb,
                                                 float value) const {
    if (VerticalUnits == VerticalUnit::MoistureContent) return value;
    if (VerticalUnits == VerticalUnit::VapourPressure)
        return NearestFloat(PsychroState::MoistureFromVapourPressure(value));
    return static_cast<float>(state.MoistureFromRH(dryBulb, value));
}

FloatPoint PsychChartClass::GetPointValue(int which) {
    const FloatPoint p = which == 1 ? ArrowPoint : CursorPoint;
    const PsychroState& state = which == 1 ? ArrowState : CursorState;
    return FloatPoint(p.x, VerticalValueOf(state, p));
}

void PsychChartClass::SetPointValue(float dryBulb, float value, int which) {
    FloatPoint& p = which == 1 ? ArrowPoint : CursorPoint;
    const PsychroState& state = which == 1 ? ArrowState : CursorState;
    p.x = dryBulb;
    p.y = MoistureFromVerticalValue(state, dryBulb, value);
}

void PsychChartClass::NormalisePoint(FloatPoint& point) {
    if (point.x > TempMax) point.x = TempMax;
    if (!(point.x >= TempMin)) point.x = TempMin;
    // No limit at HumidMax: a node may lie above the top of the chart.
    PsychroState state;
    SetStateAt(state, point);
    point.x = static_cast<float>(state.DryBulb);
    point.y = static_cast<float>(state.AbsHumidity);
}

int PsychChartClass::KeyDown(int key, int fine) {
    const int withNodes = Nodes.Count > 0;
    int index = Nodes.Current;
    // With nodes but no current node (after the last node of the chain was
    // deleted, or a current index set from outside) the keys act on the
    // nearest node of the list, the last one after such a delete: the index
    // is clamped into the list first and the step starts from that node's own
    // point. Starting from GetNode's fallback (0, 0) would throw the node to
    // the corner of the chart. The readout's node table shows the same node
    // in the data grid (readout.cpp).
    if (withNodes) index = std::clamp(index, 0, Nodes.Count - 1);
    FloatPoint p = withNodes ? Nodes.GetNode(index) : (RelativeMode ? ArrowPoint : CursorPoint);
    const float step = fine ? 0.1f : 1.0f;

    switch (key) {
    case VK_TAB:
        if (withNodes) {
            int next = Nodes.Current + 1;
            if (!Nodes.IsValid(next)) next = 0;
            Nodes.Draw();
            Nodes.Current = next;
            Nodes.Draw();
        }
        return 0;
    case VK_PRIOR:
    case VK_NEXT:
        if (withNodes) {
            const int next = Nodes.Current + (key == VK_PRIOR ? -1 : 1);
            if (Nodes.IsValid(next)) {
                Nodes.Draw();
                Nodes.Current = next;
                Nodes.Draw();
            }
        }
        return 0;
    case VK_HOME:
    case VK_ADD:
    case VK_SUBTRACT:
    case VK_OEM_PLUS:
    case VK_OEM_MINUS:
        Draw2D.ViewKeyDown(key, fine);
        return 0;
    case VK_INSERT:
        Nodes.Draw();
        if (withNodes && Nodes.IsValid(Nodes.Current)) {
            Nodes.Insert();
            Nodes.Draw();
        } else {
            Nodes.AddAt(CursorPoint);
            Nodes.Draw();
            DragMode = DragModes::CurrentNode;
        }
        return 0;
    case VK_DELETE:
        if (withNodes && Nodes.IsValid(Nodes.Current)) {
            Nodes.Draw();
            Nodes.Delete();
            Nodes.Draw();
        }
        return 0;
    case VK_LEFT:
    case VK_RIGHT: {
        const float dx = key == VK_LEFT ? -step : step;
        if (VerticalUnits == VerticalUnit::RelativeHumidity) {
            // Along the relative-humidity curve through the point.
            const double rh = CursorState.RelativeHumidityOf(p.x, p.y);
            p.x = p.x + dx;
            p.y = static_cast<float>(CursorState.MoistureFromRH(p.x, rh));
        } else {
            p.x = p.x + dx;
        }
        break;
    }
    case VK_UP:
    case VK_DOWN: {
        const float dy = key == VK_DOWN ? -step : step;
        if (VerticalUnits == VerticalUnit::RelativeHumidity) {
            const double rh = CursorState.RelativeHumidityOf(p.x, p.y) + dy;
            p.y = static_cast<float>(CursorState.MoistureFromRH(p.x, rh));
        } else if (VerticalUnits == VerticalUnit::VapourPressure) {
            p.y = static_cast<float>(
                PsychroState::MoistureFromVapourPressure(PsychroState::VapourPressureOf(p.y) + dy));
        } else {
            p.y = p.y + dy;
        }
        break;
    }
    default:
        return 0;
    }

    if (withNodes) {
        // The status shows the point as moved, before MoveCurrent limits it.
        PsychroState moved;
        SetStateAt(moved, p);
        ShowStateStatus(CursorStatusFormat, moved);
        if (index != Nodes.Current) {
            // The node's marker is drawn plain while no node is current;
            // selecting it inverts it, as MoveCurrent's XOR erase expects.
            Nodes.Select(index);
        }
        Nodes.MoveCurrent(p);
    } else {
        // A key pressed while the pointer drags the cursor: the marker keeps
        // the inversion it has on screen.
        DrawCursor(CursorPicked);
        if (RelativeMode) {
            ArrowPoint = p;
            BuildRelativeText();
            ShowStateStatus(ArrowStatusFormat, ArrowState);
        } else {
            CursorPoint = p;
            BuildCursorText();
            ShowStateStatus(CursorStatusFormat, CursorState);
        }
        DrawCursor(CursorPicked);
    }
    Draw2D.UpdateImage();
    return 1;
}

int PsychChartClass::MouseDown(int x, int y, int pick) {
    // The cursor before the arrow, the arrow before the nodes.
    if (DeviceDistance(x, y, CursorPoint) < PickRadius) {
        if (pick) PickCursor();
        DragMode = DragModes::Cursor;
        return 1;
    }
    if (RelativeMode && DeviceDistance(x, y, ArrowPoint) < PickRadius) {
        DragMode = DragModes::Arrow;
        return 1;
    }
    if (Nodes.HitTest(x, y) >= 0) {
        DragMode = DragModes::CurrentNode;
        return 1;
    }
    if (!pick) {
        DragMode = DragModes::None;
        return 0;
    }
    // Nothing under the pointer: the cursor jumps there and the drag goes on.
    DragMode = DragModes::Cursor;
    PickCursor();
    DragTo(x, y);
    return 1;
}

int PsychChartClass::MouseMove(int x, int y) {
    // An overlay's own text stays in the status bar while the pointer merely passes.
    if (Highlight == Overlays::None || DragMode != DragModes::None) ShowStatusAt(x, y);
    return 1;
}

void PsychChartClass::ShowStatusAt(int x, int y) {
    FloatPoint p;
    Draw2D.DeviceToWorld(p, x, y);
    PsychroState state;
    SetStateAt(state, p);
    // The state limits the point to saturation and to 100 degrees C; a point
    // that had to be limited by a whole unit or more is not on the chart.
    const bool inside = SameWholePart(p.y, state.AbsHumidity) &&
                        SameWholePart(p.x, state.DryBulb) && HumidMin <= p.y && p.y <= HumidMax &&
                        TempMin <= p.x && p.x <= TempMax;
    if (inside)
        ShowStateStatus(CursorStatusFormat, state);
    else
        Host().SetStatusText(OutsideStatus);
}

void PsychChartClass::DragTo(int x, int y) {
    if (MovesNode()) {
        Nodes.MoveCurrentTo(x, y);
        return;
    }
    FloatPoint p;
    Draw2D.DeviceToWorld(p, x, y);
    DragToPoint(p);
}

void PsychChartClass::DragToPoint(FloatPoint point) {
    if (MovesNode()) {
        Nodes.MoveCurrent(point);
        return;
    }
    DrawCursor(1);
    if (DragMode == DragModes::Cursor)
        CursorPoint = point;
    else if (DragMode == DragModes::Arrow)
        ArrowPoint = point;
    // These pull the points back onto the chart, recompute the air states,
    // rebuild the readout and fill the data grid.
    if (RelativeMode)
        BuildRelativeText();
    else
        BuildCursorText();
    DrawCursor(1);
}

void PsychChartClass::PickCursor() {
    // A press while the cursor is still picked (a right-button release
    // ended the drag before the left release reached the chart) leaves the
    // marker inverted, not inverted back.
    if (CursorPicked) return;
    InvertCursorMarker(CursorPoint);
    CursorPicked = 1;
}

int PsychChartClass::MouseUp() {
    const int wasPicked = CursorPicked;
    CursorPicked = 0;
    // The overlays 8 to 11 are drawn from the cursor point and have moved
    // with it. A moved cursor or arrow may have flipped text pixels (see the
    // top of this file). A node drag puts the node numbers at their new
    // places.
    const bool overlayFollowsCursor = Overlays::IsCursorDiagram(Highlight);
    if (overlayFollowsCursor || DragMode == DragModes::Cursor || DragMode == DragModes::Arrow ||
        MovesNode())
        Draw2D.Redraw(1);
    else if (wasPicked)
        InvertCursorMarker(CursorPoint);
    DragMode = Nodes.Count > 0 ? DragModes::CurrentNode : DragModes::None;
    Host().SetStatusText(Highlight > Overlays::None ? HighlightTextOf(Highlight) : "");
    return 1;
}
