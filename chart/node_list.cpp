// The chart's node list: the chain of up to 24 points, its hit tests and its
// XOR drawing. On screen the lines and markers are drawn with the XOR raster
// operation, so drawing the list (or one node) a second time removes it; the
// keys and drags rely on that to move a node without a full redraw. The
// numbers are plain text: a second drawing leaves them, and a deleted or
// moved node's number stays where it was until the next full redraw.

#include <cmath>
#include <cstdio>

#include "chart/chart_host.h"
#include "chart/node_list.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "draw/pens.h"
#include "platform/canvas.h"
#include "platform/color.h"

namespace {

// Both the hit test for nodes and the one for segments reach this far.
constexpr double HitRadius = 10.0;

// Half size of a node marker in pixels: it grows with the line width so the
// square stays visible around thick lines.
float MarkerHalfSize() {
    return static_cast<float>(Chart.LineWidth + 2);
}

// The segment joining node i - 1 and node i. It is always drawn from node i
// towards node i - 1: a line leaves out its end pixel and is not rasterised
// symmetrically, so erasing it in XOR must repeat the very same direction or
// a dragged node would leave a trail of stray pixels.
void DrawSegment(const NodeList& list, int i) {
    Draw2D.Line(list.Node[i], list.Node[i - 1]);
}

// Points come from files and typed values too; a node that is not finite
// would print as "nan" in the node table and has no place on the chart.
bool IsFinitePoint(FloatPoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

} // namespace

int NodeList::IsValid(int index) const {
    return (index >= 0 && index < Count) ? 1 : 0;
}

FloatPoint NodeList::GetNode(int index) const {
    return IsValid(index) ? Node[index] : FloatPoint(0.0f, 0.0f);
}

void NodeList::SetNode(int index, FloatPoint point) {
    if (IsValid(index) && IsFinitePoint(point)) Node[index] = point;
}

int NodeList::Add() {
    if (Count >= MaxNodes) return 0;
    Node[Count] = Chart.CursorPoint;
    Current = Count;
    ++Count;
    return 1;
}

int NodeList::AddAt(FloatPoint point) {
    // A full list drops the point, and so does a point that is not finite;
    // callers (the Insert key, the data file reader) do not report it.
    if (!IsFinitePoint(point)) return 1;
    if (Add() && IsValid(Current)) Node[Current] = point;
    return 1;
}

int NodeList::Insert() {
    if (Count >= MaxNodes || Count <= 0 || !IsValid(Current)) return 0;
    // From the end backwards, so Node[Current + 1] ends up a copy of Node[Current].
    for (int i = Count; i > Current; --i)
        Node[i] = Node[i - 1];
    ++Current;
    ++Count;
    return 1;
}

int NodeList::Delete() {
    if (Count <= 1) {
        Count = 0;
        return 1;
    }
    if (!IsValid(Current)) return 0;
    --Count;
    for (int i = Current; i < Count; ++i)
        Node[i] = Node[i + 1];
    // Current stays: it names the node that followed, or none after the last.
    return 1;
}

int NodeList::Select(int index) {
    Draw2D.SetPen(MarkerRed, psSolid, 1);
    if (!Draw2D.IsOutputToMetafile()) Draw2D.SetRasterOp(R2_XORPEN);
    // A marker drawn inverted and then plain leaves its outline as it was
    // (drawn twice in XOR) and toggles only the inversion of its inside.
    if (IsValid(Current)) {
        Draw2D.Marker(Node[Current], 1, MarkerHalfSize());
        Draw2D.Marker(Node[Current], 0, MarkerHalfSize());
    }
    if (IsValid(index)) {
        Draw2D.Marker(Node[index], 0, MarkerHalfSize());
        Draw2D.Marker(Node[index], 1, MarkerHalfSize());
    }
    Current = index;
    Draw2D.SetRasterOp(R2_COPYPEN);
    return 1;
}

int NodeList::HitTest(int x, int y) {
    if (Count <= 0) return -1;
    const FloatPoint pointer(static_cast<float>(x), static_cast<float>(y));

    // The nearest node within the radius, the radius itself included; "or
    // less" lets the later of equally near nodes win, the one drawn on top.
    double best = HitRadius;
    int found = -1;
    for (int i = 0; i < Count; ++i) {
        FloatPoint d;
        Draw2D.WorldToDevice(d, Node[i]);
        const double distance = Distance(pointer, d);
        if (distance <= best) {
            best = distance;
            found = i;
        }
    }
    if (found >= 0) {
        Select(found);
        return found;
    }

    // A pointer on the chain keeps the current node: the right-click menu
    // then acts on it.
    for (int i = 1; i < Count; ++i) {
        FloatPoint a, b;
        Draw2D.WorldToDevice(a, Node[i - 1]);
        Draw2D.WorldToDevice(b, Node[i]);
        if (DistanceToLine(pointer, a, b) <= HitRadius && IsWithinX(pointer, a, b, 1.0f))
            return Current;
    }
    return -1;
}

int NodeList::MoveCurrent(FloatPoint point) {
    if (!IsValid(Current)) return 0;
    // Only a drag or a key on screen moves a node, so always XOR.
    Draw2D.SetRasterOp(R2_XORPEN);

    Draw2D.SetPen(HighlightYellow, psSolid, 1);
    Draw2D.Marker(Node[Current], 1, MarkerHalfSize());
    Draw2D.SetPen(HighlightYellow, psSolid, Chart.LineWidth);
    if (IsValid(Current - 1)) DrawSegment(*this, Current);
    if (IsValid(Current + 1)) DrawSegment(*this, Current + 1);

    Chart.NormalisePoint(point);
    Host().ShowNodeData(&Chart, Current, point.x, point.y);
    Node[Current] = point;

    if (IsValid(Current - 1)) DrawSegment(*this, Current);
    if (IsValid(Current + 1)) DrawSegment(*this, Current + 1);
    Draw2D.SetPen(HighlightYellow, psSolid, 1);
    Draw2D.Marker(Node[Current], 1, MarkerHalfSize());

    // The node's number stays where it was until the next full redraw.
    Draw2D.SetRasterOp(R2_COPYPEN);
    return 1;
}

int NodeList::MoveCurrentTo(int x, int y) {
    FloatPoint point;
    Draw2D.DeviceToWorld(point, x, y);
    return MoveCurrent(point);
}

int NodeList::Draw() {
    if (Count <= 0) return 0;
    const int metafile = Draw2D.IsOutputToMetafile();
    const TColor colour = metafile ? PageNodeBlue : HighlightYellow;

    Draw2D.SetPen(colour, psSolid, Chart.LineWidth);
    if (!metafile) Draw2D.SetRasterOp(R2_XORPEN);
    for (int i = 1; i < Count; ++i)
        DrawSegment(*this, i);

    Draw2D.SetPen(colour, psSolid, 1);
    Draw2D.SetBackgroundMode(TRANSPARENT);
    for (int i = 0; i < Count; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", i + 1);
        // Centred on the node, its top a quarter of a line below it. Plain
        // text, not XOR: a number stays white where it crosses a grey line,
        // and the keys' second drawing leaves it in place.
        Draw2D.SetRasterOp(R2_COPYPEN);
        Draw2D.TextAt(Node[i], number, 6, 0);
        if (!metafile) Draw2D.SetRasterOp(R2_XORPEN);
        Draw2D.Marker(Node[i], i == Current ? 1 : 0, MarkerHalfSize());
    }
    Draw2D.SetRasterOp(R2_COPYPEN);
    return 1;
}
