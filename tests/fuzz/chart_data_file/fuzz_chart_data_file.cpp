// The chart data file reader on any text: the input is the file.
//
// Promises: reading never fails; at most 24 nodes, the last read current;
// every point, range, snap step and comfort input is a finite number; the
// pressure lies within its limits and the ranges within theirs; the chart
// written after reading reads back to the same chart, so a second round
// trip writes the same text as the first.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/comfort.h"
#include "calc/psychro_state.h"
#include "chart/psych_chart.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void StartState() {
    InitChartUnit();
    ComfortData = ComfortConditions{1.0f, 1.5f, 25.0f, 25.0f, 0.5f, 50.0f, 0.0f, 0.0f};
}

std::string Written() {
    char* data = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&data, &size);
    FUZZ_CHECK(out != nullptr);
    FUZZ_CHECK(Chart.WriteChartData(out) == 1);
    std::fclose(out);
    std::string text(data, size);
    std::free(data);
    return text;
}

bool Finite(FloatPoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartState();
    const char* text = reinterpret_cast<const char*>(data);
    FUZZ_CHECK(Chart.ReadChartText(text, size) == 1);

    const NodeList& nodes = Chart.Nodes;
    FUZZ_CHECK(nodes.Count >= 0 && nodes.Count <= NodeList::MaxNodes);
    if (nodes.Count > 0) FUZZ_CHECK(nodes.Current == nodes.Count - 1);
    for (int i = 0; i < nodes.Count; ++i)
        FUZZ_CHECK(Finite(nodes.Node[i]));
    FUZZ_CHECK(Finite(Chart.CursorPoint) && Finite(Chart.ArrowPoint));
    FUZZ_CHECK(std::isfinite(Chart.SnapX) && std::isfinite(Chart.SnapY));
    FUZZ_CHECK(std::isfinite(Chart.TempMin) && std::isfinite(Chart.TempMax));
    FUZZ_CHECK(std::isfinite(Chart.HumidMin) && std::isfinite(Chart.HumidMax));
    FUZZ_CHECK(Chart.TempMax <= 100.0f && Chart.HumidMin >= 0.0f);
    const double pressure = Chart.GetPressure();
    FUZZ_CHECK(pressure >= 51.364 && pressure <= 131.366);
    FUZZ_CHECK(ArrowState.BarometricPressure == pressure);
    for (float input : {ComfortData.Clo, ComfortData.Met, ComfortData.Mrt, ComfortData.Vel})
        FUZZ_CHECK(std::isfinite(input));
    FUZZ_CHECK(ComfortData.AirTemp == Chart.CursorPoint.x);

    // Two round trips: the first rounds every value to its written
    // decimals, the second must change nothing more.
    const std::string first = Written();
    StartState();
    FUZZ_CHECK(Chart.ReadChartText(first.data(), first.size()) == 1);
    const std::string second = Written();
    StartState();
    FUZZ_CHECK(Chart.ReadChartText(second.data(), second.size()) == 1);
    FUZZ_CHECK(Written() == second);
    return 0;
}
