#include <benchmark/benchmark.h>

#include <cstdio>

#include "util/formula_evaluator.h"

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
