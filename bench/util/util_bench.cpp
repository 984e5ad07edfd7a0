#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "util/formula_evaluator.h"
#include "util/settings_tools.h"

// One typed dialog field: the text is copied each time because a successful
// evaluation rewrites it in upper case.
static void BM_Evaluate(benchmark::State& state, const char* text) {
    FormulaEvaluator evaluator;
    char buffer[80];
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%s", text);
        benchmark::DoNotOptimize(evaluator.Evaluate(buffer));
    }
}
BENCHMARK_CAPTURE(BM_Evaluate, sqrt_product, "SQRT(2) * 10");
BENCHMARK_CAPTURE(BM_Evaluate, sum, "20+5");
BENCHMARK_CAPTURE(BM_Evaluate, exponent, "1.2E3");

// One stored value replaced among the program's five: the file read, written
// beside the old one, flushed to the disk and renamed over it.
static void BM_WriteUserString(benchmark::State& state) {
    QTemporaryDir folder;
    setenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit().constData(), 1);
    std::snprintf(SettingsKeyPath, SettingsKeyPathSize, "%s",
                  "SOFTWARE\\Quillfern\\Hygrodesk\\1.10");
    WriteUserString("Cursor", "25.00 10.03 20.00 7.34");
    WriteUserString("Graph", "0.00 50.00 0.00 35.00");
    WriteUserString("Snap", "0.10 0.10 1");
    WriteUserString("Pressure", "101.365");
    for (auto _ : state)
        if (!WriteUserString("Window", "10 10 600 450")) state.SkipWithError("not stored");
}
BENCHMARK(BM_WriteUserString)->Unit(benchmark::kMicrosecond);
