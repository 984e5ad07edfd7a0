#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "calc/psychro_state.h"
#include "chart/chart_host.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/color.h"
#include "tests/chart/interact_fixture.h"
#include "tests/chart/recording_canvas.h"

// A drawn segment in world units, with its pen.
struct WorldSegment {
    FloatPoint From;
    FloatPoint To;
    TPen Pen;
};

inline double Ws(double t) {
    return CursorState.SaturationMoisture(t);
}

// The default chart (0 to 50 degrees C, 0 to 35 g/kg) on a 1000 x 800
// recording canvas, the status bar recorded, and every text measured 40 x 10
// pixels so that a label's anchor can be read back from where it was drawn.
class OverlayDrawing : public ::testing::Test {
  protected:
    static constexpr float TextW = 40.0f;
    static constexpr float TextH = 10.0f;

    ChartDrawingTest chart;
    FakeHost host;
    ChartHost* previousHost = nullptr;

    void SetUp() override {
        previousHost = SetChartHost(&host);
        OverrideTextMetricsForTest(TextW, TextH);
    }
    void TearDown() override {
        OverrideTextMetricsForTest(0.0f, 0.0f);
        SetChartHost(previousHost);
    }

    // Tolerance in world units: a pixel and a half along the wider axis.
    static float Tolerance() {
        return 1.5f * std::max(ChartDrawingTest::PixelX(), ChartDrawingTest::PixelY());
    }
    static bool Near(FloatPoint a, FloatPoint b) {
        return std::fabs(a.x - b.x) <= Tolerance() && std::fabs(a.y - b.y) <= Tolerance();
    }

    std::vector<WorldSegment> SegmentsIn(TColor colour) const {
        std::vector<WorldSegment> out;
        for (const auto& l : chart.Canvas.Lines)
            if (l.Pen.Color == colour) out.push_back({ToWorld(l.From), ToWorld(l.To), l.Pen});
        return out;
    }
    std::vector<WorldSegment> Yellow() const { return SegmentsIn(RGB(255, 255, 0)); }

    // Whether a segment from a to b (in this direction) was drawn in the colour.
    bool HasSegment(TColor colour, FloatPoint a, FloatPoint b) const {
        for (const WorldSegment& s : SegmentsIn(colour))
            if (Near(s.From, a) && Near(s.To, b)) return true;
        return false;
    }

    // The world point a text drawn with the alignment (h, v) was placed at:
    // h 0 starts at the point, 2 ends there, 6 is centred; v 8 lies above
    // it, 6 is centred, 0 has its top a quarter height below it.
    FloatPoint AnchorOf(const RecordingCanvas::TextRecord& t, int h, int v) const {
        float x = static_cast<float>(t.At.x);
        float y = static_cast<float>(t.At.y);
        if (h == 6) x += TextW / 2;
        if (h == 2) x += TextW;
        if (v == 8) y += TextH;
        if (v == 6) y += TextH / 2;
        if (v == 0) y -= TextH / 4;
        return ToWorld(TPoint{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))});
    }

    // Every drawing of the text, at the anchor with that alignment.
    void ExpectLabel(const std::string& text, FloatPoint anchor, int h, int v) const {
        bool found = false;
        for (const auto& t : chart.Canvas.Texts) {
            if (t.Text != text) continue;
            const FloatPoint at = AnchorOf(t, h, v);
            if (Near(at, anchor)) found = true;
        }
        EXPECT_TRUE(found) << '"' << text << "\" at (" << anchor.x << ", " << anchor.y << ") " << h
                           << "/" << v;
    }
};

inline std::ostream& operator<<(std::ostream& os, FloatPoint p) {
    return os << "(" << p.x << ", " << p.y << ")";
}
