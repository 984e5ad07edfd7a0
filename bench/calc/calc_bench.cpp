// The relations run per point of every drawn line and ComputePMV per cell of
// the comfort shading, with nothing cached; these measure one call each.

#include "calc/comfort.h"
#include "calc/psychro_state.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Inputs are read through volatile copies so that no call can be folded.
// (benchmark::DoNotOptimize on a double lvalue is not used: with GCC its
// "+m,r" constraint can hand back a wrong value, here 0.)

const PsychroState Air; // 101.365 kPa

// A handful of ordinary chart states, cycled so that no call can be folded.
constexpr double DryBulbs[] = {-5, 5, 12.5, 20, 25, 31, 38, 45};
constexpr double Moistures[] = {1.5, 3.2, 6, 9.5, 10, 14, 21, 30};
constexpr int States = 8;

void BM_Set(benchmark::State& bench) {
    PsychroState state;
    int i = 0;
    for (auto _ : bench) {
        state.Set(DryBulbs[i], Moistures[i]);
        benchmark::DoNotOptimize(state);
        i = (i + 1) % States;
    }
}
BENCHMARK(BM_Set);

// The table search ends at the first entry above the state's key: early for
// cool dry air, late for hot humid air.
void BM_WetBulbOf(benchmark::State& bench) {
    const volatile double t = bench.range(0), ah = bench.range(1);
    for (auto _ : bench)
        benchmark::DoNotOptimize(Air.WetBulbOf(t, ah));
    bench.counters["wet bulb"] = Air.WetBulbOf(t, ah);
}
BENCHMARK(BM_WetBulbOf)->Args({25, 10})->Args({80, 300});

// Arguments: dry bulb and wet bulb. 25/17 stops at the 91st candidate; 25/60
// is never reached and tries all 501.
void BM_MoistureFromWetBulb(benchmark::State& bench) {
    const volatile double t = bench.range(0), wb = bench.range(1);
    for (auto _ : bench)
        benchmark::DoNotOptimize(Air.MoistureFromWetBulb(t, wb));
    bench.counters["g/kg"] = Air.MoistureFromWetBulb(t, wb);
}
BENCHMARK(BM_MoistureFromWetBulb)->Args({25, 17})->Args({25, 60});

// 10 stops at the 78th candidate; 60 is never reached and tries all 501.
void BM_MoistureFromDewPoint(benchmark::State& bench) {
    const volatile double dp = bench.range(0);
    for (auto _ : bench)
        benchmark::DoNotOptimize(Air.MoistureFromDewPoint(dp));
    bench.counters["g/kg"] = Air.MoistureFromDewPoint(dp);
}
BENCHMARK(BM_MoistureFromDewPoint)->Arg(10)->Arg(60);

ComfortConditions StartUp() {
    return ComfortConditions{1.0f, 1.5f, 25, 25, 0.5f, 50, 0, 0};
}

void BM_ComputePMV(benchmark::State& bench) {
    int i = 0;
    for (auto _ : bench) {
        ComfortConditions record = StartUp();
        record.AirTemp = static_cast<float>(DryBulbs[i]);
        benchmark::DoNotOptimize(ComputePMV(record));
        benchmark::DoNotOptimize(record);
        i = (i + 1) % States;
    }
}
BENCHMARK(BM_ComputePMV);

// The comfort panel's inverse search for clothing from 0 clo: 401 candidates
// 0, 0.01, ... 4.00, each a ComputePMV on a private copy; the candidate is
// counted in hundredths so that it stays exact.
void BM_ClothingSearch401(benchmark::State& bench) {
    const ComfortConditions start = StartUp();
    const float target = 0.5f;
    for (auto _ : bench) {
        ComfortConditions work = start;
        benchmark::DoNotOptimize(work);
        float best = 1000, bestClo = 0;
        for (int hundredths = 0; hundredths <= 400; ++hundredths) {
            work.Clo = hundredths * 0.01f;
            ComputePMV(work);
            const float d = std::fabs(target - work.PMV);
            if (d < best) {
                best = d;
                bestClo = work.Clo;
            }
        }
        benchmark::DoNotOptimize(bestClo + 0);
    }
}
BENCHMARK(BM_ClothingSearch401)->Unit(benchmark::kMicrosecond);

} // namespace
