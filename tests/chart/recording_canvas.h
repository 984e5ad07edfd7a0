#pragma once

#include <string>
#include <vector>

#include "calc/psychro_state.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/canvas.h"

// A canvas without a target that records what is drawn on it, in device
// pixels, with the pen, brush and font in force at each call. Text is still
// measured in the canvas font, so alignments can be checked.
class RecordingCanvas : public TCanvas {
  public:
    struct LineRecord {
        TPoint From;
        TPoint To;
        TPen Pen;
    };
    struct TextRecord {
        TPoint At;
        std::string Text;
        TFont Font;
    };
    struct FillRecord {
        TRect Rect;
        TBrush Brush;
    };

    std::vector<LineRecord> Lines;
    std::vector<TextRecord> Texts;
    std::vector<FillRecord> Fills;

    void MoveTo(int x, int y) override {
        TCanvas::MoveTo(x, y);
        position_ = {x, y};
    }
    void LineTo(int x, int y) override {
        TCanvas::LineTo(x, y);
        Lines.push_back({position_, {x, y}, Pen});
        position_ = {x, y};
    }
    void TextOut(int x, int y, const char* text) override {
        TCanvas::TextOut(x, y, text);
        Texts.push_back({{x, y}, text, Font});
    }
    void FillRect(const TRect& r) override {
        TCanvas::FillRect(r);
        Fills.push_back({r, Brush});
    }

    void Reset() {
        Lines.clear();
        Texts.clear();
        Fills.clear();
    }
    const TextRecord* FindText(const std::string& text) const {
        for (const TextRecord& t : Texts)
            if (t.Text == text) return &t;
        return nullptr;
    }

  private:
    TPoint position_;
};

// World point of a recorded device pixel, through the surface's mapping
// (unsnapped; a pixel is 1 / Scale world units wide).
inline FloatPoint ToWorld(TPoint d) {
    return FloatPoint((d.x - Draw2D.Offset.x) / Draw2D.Scale.x + Draw2D.WorldMin.x,
                      (Draw2D.FlipY(static_cast<float>(d.y)) - Draw2D.Offset.y) / Draw2D.Scale.y +
                          Draw2D.WorldMin.y);
}

// A fresh chart unit drawing onto a recording canvas of width x height
// pixels, with the view fitted to the chart's ranges.
class ChartDrawingTest {
  public:
    RecordingCanvas Canvas;

    explicit ChartDrawingTest(int width = 1000, int height = 800) {
        InitChartUnit();
        Draw2D = Draw2DClass();
        Draw2D.Canvas = &Canvas;
        Draw2D.Width = width;
        Draw2D.Height = height;
        Canvas.Font.Name = "Arial";
        Canvas.Font.Size = 8;
        Chart.ApplyToView();
    }
    ~ChartDrawingTest() {
        Draw2D = Draw2DClass();
        InitChartUnit();
    }
    ChartDrawingTest(const ChartDrawingTest&) = delete;
    ChartDrawingTest& operator=(const ChartDrawingTest&) = delete;

    // Pixel tolerance in world units along each axis.
    static float PixelX() { return 1.0f / Draw2D.Scale.x; }
    static float PixelY() { return 1.0f / Draw2D.Scale.y; }
};
