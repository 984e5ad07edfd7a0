// The chart data file: writing a chart with 24 nodes, and reading it back
// (words, numbers, and the ranges, PMV and view fit at the end).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/comfort.h"
#include "chart/psych_chart.h"

namespace {

// Spaces the nodes evenly from (5, 3) in steps of 1.5 and 0.75, so the 24th lies at (39.5, 20.25).
void FullChart() {
    InitChartUnit();
    ComfortData = ComfortConditions{1.0f, 1.5f, 25.0f, 25.0f, 0.5f, 50.0f, 0.0f, 0.0f};
    for (int i = 0; i < NodeList::MaxNodes; ++i)
        Chart.Nodes.AddAt(FloatPoint(5.0f + i * 1.5f, 3.0f + i * 0.75f));
}

std::string WrittenChart() {
    char* data = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&data, &size);
    Chart.WriteChartData(out);
    // The close must come before the copy: open_memstream brings data and size up to date only on
    // a flush or close, and the buffer is then the caller's to free.
    std::fclose(out);
    std::string text = "#\n# Psychrometric Chart Data\n#\n\n" + std::string(data, size);
    std::free(data);
    return text;
}

void BM_WriteChartData(benchmark::State& state) {
    FullChart();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A new stream for every pass, so the timing includes opening it, growing its buffer,
        // closing and freeing.
        char* data = nullptr;
        std::size_t size = 0;
        FILE* out = open_memstream(&data, &size);
        Chart.WriteChartData(out);
        std::fclose(out);
        bytes = size;
        std::free(data);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteChartData)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ReadChartText(benchmark::State& state) {
    FullChart();
    // Written once before the loop, so only reading is timed; each pass reads into the Chart the
    // last one left.
    const std::string text = WrittenChart();
    for (auto _ : state) {
        Chart.ReadChartText(text.data(), text.size());
        benchmark::DoNotOptimize(Chart.Nodes.Count);
    }
    state.counters["nodes"] = Chart.Nodes.Count;
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadChartText)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
