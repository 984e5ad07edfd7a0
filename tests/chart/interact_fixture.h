#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/comfort.h"
#include "calc/psychro_state.h"
#include "chart/chart_host.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/canvas.h"
#include "platform/color.h"

// The main window as the chart sees it: every call recorded.
class FakeHost final : public ChartHost {
  public:
    struct NodeCall {
        int Index;
        float DryBulb;
        float AbsHumidity;
    };
    std::vector<std::string> Status;
    // The values a fill received. (PsychroState's copy constructor keeps only
    // the dry bulb, the relative humidity and the pressure, so states are not
    // stored as they are.)
    struct Seen {
        double DryBulb;
        double AbsHumidity;
        double RelHumidity;
        explicit Seen(const PsychroState& s)
            : DryBulb(s.DryBulb), AbsHumidity(s.AbsHumidity), RelHumidity(s.RelHumidity) {}
    };
    std::vector<Seen> CursorCalls;
    std::vector<std::pair<Seen, Seen>> RelativeCalls;
    std::vector<NodeCall> NodeCalls;

    void SetStatusText(const char* text) override { Status.emplace_back(text); }
    void ShowCursorData(PsychChartClass*, const PsychroState& state) override {
        CursorCalls.emplace_back(state);
    }
    void ShowRelativeData(PsychChartClass*, const PsychroState& cursor,
                          const PsychroState& arrow) override {
        RelativeCalls.emplace_back(Seen(cursor), Seen(arrow));
    }
    void ShowNodeData(PsychChartClass*, int index, float dryBulb, float absHumidity) override {
        NodeCalls.push_back({index, dryBulb, absHumidity});
    }
    std::string ClimateDisplayTitle() override { return std::string(); }

    void ClearCalls() {
        Status.clear();
        CursorCalls.clear();
        RelativeCalls.clear();
        NodeCalls.clear();
    }
};

// A fresh Chart on a black 560 x 400 bitmap with a fixed mapping: 10 pixels
// per degree and per g/kg, the world origin at pixel (20, 380), so a world
// point (x, y) lies at the pixel (20 + 10 x, 380 - 10 y). Snap steps 0.1.
// Redraw does what the main window's does: clear to black, draw the chart.
class ChartOnBitmap : public ::testing::Test {
  protected:
    static constexpr int W = 560;
    static constexpr int H = 400;

    QImage image{W, H, QImage::Format_RGB32};
    TCanvas canvas{&image};
    FakeHost host;
    ChartHost* previousHost = nullptr;
    int redraws = 0;

    static ChartOnBitmap*& Current() {
        static ChartOnBitmap* current = nullptr;
        return current;
    }

    static void RedrawBody(Draw2DClass& surface, int) {
        ChartOnBitmap* self = Current();
        ++self->redraws;
        surface.SetBrush(clBlack, bsSolid);
        surface.Canvas->FillRect(TRect{0, 0, W, H});
        Chart.Draw();
    }

    void SetUp() override {
        InitChartUnit();
        ComfortData = ComfortConditions{};
        image.fill(Qt::black);
        canvas.Font.Name = "Arial";
        canvas.Font.Size = 8;
        Draw2D.Attach(&canvas, nullptr);
        Draw2D.Width = W;
        Draw2D.Height = H;
        Draw2D.WorldMin = FloatPoint(0.0f, 0.0f);
        Draw2D.WorldMax = FloatPoint(50.0f, 35.0f);
        Draw2D.Scale = FloatPoint(10.0f, 10.0f);
        Draw2D.Offset = FloatPoint(20.0f, 20.0f);
        Draw2D.SnapStep = FloatPoint(0.1f, 0.1f);
        Draw2D.MarkerSize = 0.3f;
        Draw2D.OutputToMetafile = 0;
        Draw2D.RedrawHandler = &RedrawBody;
        Current() = this;
        previousHost = SetChartHost(&host);
    }

    void TearDown() override {
        SetChartHost(previousHost);
        Draw2D.RedrawHandler = nullptr;
        Draw2D.Canvas = nullptr;
        Current() = nullptr;
        InitChartUnit();
    }

    // The device pixel of a world point, as the chart computes it.
    static FloatPoint PixelOf(FloatPoint world) {
        FloatPoint d;
        Draw2D.WorldToDevice(d, world);
        return d;
    }

    // The bitmap as it is now (painting finished, a deep copy).
    QImage Snapshot() {
        canvas.Flush();
        return image.copy();
    }

    // What a full redraw of the chart's present state draws.
    QImage FreshPicture() {
        Draw2D.Redraw(1);
        return Snapshot();
    }

    // Pixels that differ between two pictures of the same size.
    static int DifferingPixels(const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) ++n;
        return n;
    }

    // Pixels by which the bitmap differs from a full redraw of the present
    // state (the bitmap is taken first).
    int PixelsDifferingFromAFreshRedraw() {
        const QImage now = Snapshot();
        return DifferingPixels(now, FreshPicture());
    }

    // Nodes placed directly (no drawing), the last one current.
    static void PlaceNodes(std::initializer_list<FloatPoint> points) {
        Chart.Nodes.Count = 0;
        for (FloatPoint p : points)
            Chart.Nodes.AddAt(p);
    }

    // A node's number is plain text, centred under the node: it is not
    // removed by a second drawing and stays where it was drawn until the next
    // full redraw. These helpers compare everything else, the XOR lines and
    // markers, pixel for pixel, and look for the numbers themselves.

    // The pixels of number n drawn at a world point: its text box with a
    // margin for the glyphs' edges, except above, where the node's marker is.
    static TRect NumberBox(FloatPoint node, int n) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", n);
        const FloatPoint d = PixelOf(node);
        const float w = Draw2D.TextWidthOf(text), h = Draw2D.TextHeightOf(text);
        const int left = static_cast<int>(d.x - w * 0.5f), top = static_cast<int>(d.y + h * 0.25f);
        return TRect{left - 2, top, left + static_cast<int>(w) + 2, top + static_cast<int>(h) + 2};
    }

    // The number boxes of the present node list.
    static std::vector<TRect> NumberBoxes() {
        std::vector<TRect> boxes;
        for (int i = 0; i < Chart.Nodes.Count; ++i)
            boxes.push_back(NumberBox(Chart.Nodes.Node[i], i + 1));
        return boxes;
    }

    static bool InAny(const std::vector<TRect>& boxes, int x, int y) {
        for (const TRect& r : boxes)
            if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return true;
        return false;
    }

    // Pixels that differ between two pictures outside the boxes.
    static int DifferingPixelsBeside(const QImage& a, const QImage& b,
                                     const std::vector<TRect>& boxes) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF) && !InAny(boxes, x, y))
                    ++n;
        return n;
    }

    // Pixels of the box that show the screen's white text: near white and
    // grey-free of colour (the text is smoothed, so few are pure white).
    // White XORed onto black or grey gives none of them.
    static int TextPixelsIn(const QImage& image, const TRect& box) {
        int n = 0;
        for (int y = std::max(0, box.Top); y < std::min(image.height(), box.Bottom); ++y)
            for (int x = std::max(0, box.Left); x < std::min(image.width(), box.Right); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qRed(p) >= 0xE0 && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) ++n;
            }
        return n;
    }

    static void Append(std::vector<TRect>& to, const std::vector<TRect>& boxes) {
        to.insert(to.end(), boxes.begin(), boxes.end());
    }
};
