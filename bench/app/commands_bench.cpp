// The node editor's keystroke: every change of a cell's text goes into the
// node list and the grid asks for its texts again (relative humidities at
// the cursor's pressure), then the event loop repaints it. Measured with a
// full list of 24 nodes in relative-humidity units, the costliest texts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <string>

#include "app/main_form.h"
#include "app/nodes_form.h"
#include "app/owner_grid.h"
#include "bench/app/window_bench.h"
#include "chart/psych_chart.h"

namespace {

void BM_NodeEditorKeystroke(benchmark::State& state) {
    Chart.Nodes.Count = 0;
    for (int i = 0; i < NodeList::MaxNodes; ++i)
        Chart.Nodes.AddAt(FloatPoint(10.0f + i, 5.0f + 0.2f * i));
    Chart.SetVerticalUnits(0);
    NodesForm->PrepareGrid();
    NodesForm->show();
    if (!QTest::qWaitForWindowExposed(NodesForm)) {
        state.SkipWithError("the node editor was not shown");
        return;
    }
    const char* const texts[] = {"2", "25", "25.", "25.5"};
    int step = 0;
    for (auto _ : state) {
        NodesForm->NodeGridSetEditText(1, 3, texts[step % 4]);
        QApplication::processEvents();
        ++step;
    }
    NodesForm->hide();
    state.counters["dry bulb"] = Chart.Nodes.Node[2].x;
}
BENCHMARK(BM_NodeEditorKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    TMainForm* form = nullptr;
    return RunWindowBenchmarks(argc, argv, form,
                               {.beforeShow = [](TMainForm& f) { new TNodesForm(&f); }});
}
