// The node editor's keystroke: every change of a cell's text goes into the
// node list and the grid asks for its texts again (relative humidities at
// the cursor's pressure), then the event loop repaints it. Measured with a
// full list of 24 nodes in relative-humidity units, the costliest texts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/main_form.h"
#include "app/nodes_form.h"
#include "app/owner_grid.h"
#include "chart/psych_chart.h"
#include "platform/application.h"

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
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    HygrodeskApplication app(argc, argv);
    auto form = std::make_unique<TMainForm>();
    new TNodesForm(form.get());
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) return 1;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
