// One step of a left-button drag on a full-HD chart: what each pointer move
// costs while the user drags the cursor or a node.

#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "calc/psychro_state.h"
#include "chart/chart_host.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/canvas.h"

namespace {

// Stands in for the main window: formats the data grid's eight cells as the
// grid does, and keeps the status text.
class GridHost final : public ChartHost {
  public:
    char Cells[9][80] = {};
    char Status[80] = {};

    void SetStatusText(const char* text) override {
        std::snprintf(Status, sizeof Status, "%s", text);
    }
    void ShowCursorData(PsychChartClass*, const PsychroState& s) override {
        std::snprintf(Cells[0], 80, "Cursor");
        Fill(s);
    }
    void ShowRelativeData(PsychChartClass*, const PsychroState& c, const PsychroState&) override {
        std::snprintf(Cells[0], 80, "From : To");
        Fill(c);
    }
    void ShowNodeData(PsychChartClass*, int index, float dryBulb, float absHumidity) override {
        PsychroState s(CursorState);
        s.Set(dryBulb, absHumidity);
        std::snprintf(Cells[0], 80, "Node %d", index + 1);
        Fill(s);
    }
    std::string ClimateDisplayTitle() override { return std::string(); }

  private:
    void Fill(const PsychroState& s) {
        std::snprintf(Cells[1], 80,
                      "%0.1f \xB0"
                      "C",
                      s.DryBulb);
        std::snprintf(Cells[2], 80, "%0.1f %%", s.RelHumidity);
        std::snprintf(Cells[3], 80, "%0.2f g/kg", s.AbsHumidity);
        std::snprintf(Cells[4], 80, "%0.4f m\xB3/kg", s.SpecificVolume);
        std::snprintf(Cells[5], 80, "%0.3f kJ/kg", s.Enthalpy);
        std::snprintf(Cells[6], 80, "%0.3f kPa", s.VapourPressure);
        std::snprintf(Cells[7], 80,
                      "%0.1f \xB0"
                      "C",
                      s.DewPoint);
        std::snprintf(Cells[8], 80,
                      "%0.1f \xB0"
                      "C",
                      s.WetBulb);
    }
};

// The default chart drawn once on a black 1920 x 1080 bitmap.
struct DragScene {
    static constexpr int Width = 1920;
    static constexpr int Height = 1080;
    QImage image{Width, Height, QImage::Format_RGB32};
    TCanvas canvas{&image};
    GridHost host;
    ChartHost* previous;

    DragScene() {
        InitChartUnit();
        canvas.Font.Name = "Arial";
        canvas.Font.Size = 8;
        Draw2D.Canvas = &canvas;
        Draw2D.Image = nullptr;
        Draw2D.Width = Width;
        Draw2D.Height = Height;
        previous = SetChartHost(&host);
        Chart.ApplyToView();
        canvas.Brush.Color = clBlack;
        canvas.Brush.Style = bsSolid;
        canvas.FillRect(TRect{0, 0, Width, Height});
        Chart.Draw();
        canvas.Flush();
    }
    ~DragScene() {
        SetChartHost(previous);
        Draw2D.Canvas = nullptr;
        InitChartUnit();
    }
    static TPoint PixelOf(FloatPoint world) {
        FloatPoint d;
        Draw2D.WorldToDevice(d, world);
        return TPoint{static_cast<int>(d.x), static_cast<int>(d.y)};
    }
};

// Pointer positions of a drag across the middle of the chart, there and back.
constexpr int PathSteps = 64;
FloatPoint PathPoint(int i) {
    const int k = i % (2 * PathSteps);
    const float t = static_cast<float>(k < PathSteps ? k : 2 * PathSteps - k) / PathSteps;
    return FloatPoint(15.0f + 20.0f * t, 6.0f + 8.0f * t);
}

// Presses on the item, then each iteration is one pointer move of the drag.
void DragAlongThePath(benchmark::State& state, DragScene& scene, FloatPoint item) {
    const TPoint press = DragScene::PixelOf(item);
    Chart.MouseDown(press.x, press.y, 1);
    int i = 0;
    for (auto _ : state) {
        const TPoint p = DragScene::PixelOf(PathPoint(i++));
        Chart.MouseMove(p.x, p.y);
        Chart.DragTo(p.x, p.y);
        scene.canvas.Flush();
    }
    benchmark::DoNotOptimize(scene.host.Cells);
}

// Erase the cursor, move it, rebuild the readout, fill the grid, draw it
// again, write the status text, finish the painting.
void BM_CursorDragStep(benchmark::State& state) {
    DragScene scene;
    DragAlongThePath(state, scene, Chart.CursorPoint);
}
BENCHMARK(BM_CursorDragStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The same for the middle node of a chain of five: marker and two segments
// erased and redrawn, the grid filled with the node.
void BM_NodeDragStep(benchmark::State& state) {
    DragScene scene;
    Chart.Nodes.Count = 0;
    for (int n = 0; n < 5; ++n)
        Chart.Nodes.AddAt(FloatPoint(10.0f + 7.0f * n, 4.0f + 2.0f * n));
    Chart.Nodes.Current = 2;
    Chart.DragMode = 3;
    scene.canvas.FillRect(TRect{0, 0, DragScene::Width, DragScene::Height});
    Chart.Draw();
    DragAlongThePath(state, scene, Chart.Nodes.Node[2]);
}
BENCHMARK(BM_NodeDragStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

