// The comfort display in the real main window on the offscreen platform: a
// full redraw with and without the comfort shading, side by side in one run,
// at full-HD and 4K image sizes; one user step of the vote slider (the
// search, the write-back to the clothing slider, the texts and the redraw);
// and the search alone.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QSlider>

#include "app/main_form.h"
#include "bench/app/window_bench.h"
#include "calc/comfort.h"
#include "calc/comfort_search.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"

namespace {

TMainForm* gForm = nullptr;

// The comfort section open (shading on) or closed (plain chart).
void SetComfortDisplay(bool on) {
    if (on == (Chart.ShowComfort != 0)) return;
    gForm->ButtonComfortClick();
}

// Arguments: width, height, and 0 for the plain chart, 1 for the comfort
// display, 2 for the comfort display with new conditions in every picture
// (the clothing alternates between 1.0 and 1.1 clo, as a slider would set
// it), so that no vote of the last picture can be kept.
void BM_FullRedraw(benchmark::State& state) {
    SetComfortDisplay(state.range(2) != 0);
    if (!SizeImageOrSkip(state, *gForm, static_cast<int>(state.range(0)),
                         static_cast<int>(state.range(1))))
        return;
    const bool changing = state.range(2) == 2;
    int picture = 0;
    for (auto _ : state) {
        if (changing) ComfortData.Clo = ++picture % 2 ? 1.1f : 1.0f;
        Draw2D.Redraw(1);
    }
    ComfortData.Clo = 1.0f;
    state.counters["width"] = gForm->GraphCanvas->ClientWidth();
    state.counters["height"] = gForm->GraphCanvas->ClientHeight();
}
BENCHMARK(BM_FullRedraw)
    ->ArgNames({"w", "h", "comfort"})
    ->ArgsProduct({{1920}, {1080}, {0, 1, 2}})
    ->ArgsProduct({{3840}, {2160}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// One move of the vote slider by the user with clothing checked, between
// +0.50 and +0.81: the search, the clothing slider written back (its texts,
// PMV and PPD), and the full redraw with the shading.
void BM_VoteSliderStep(benchmark::State& state) {
    SetComfortDisplay(true);
    if (!SizeImageOrSkip(state, *gForm, 1920, 1080)) return;
    gForm->CheckBoxClo->setChecked(true);
    int step = 0;
    for (auto _ : state) {
        gForm->TrackBarPMV->setSliderPosition(step % 2 ? 81 : 50);
        ++step;
    }
    state.counters["clothing"] = gForm->TrackBarClothing->value();
    gForm->CheckBoxClo->setChecked(false);
}
BENCHMARK(BM_VoteSliderStep)->Unit(benchmark::kMillisecond);

// The search alone at its longest: clothing from 0.5 clo, whose candidates
// run 0, 0.01, ... 4.00 (401 of them).
void BM_VoteSearch(benchmark::State& state) {
    ComfortConditions conditions{0.5f, 1.5f, 25.0f, 25.0f, 0.5f, 50.0f, 0.0f, 0.0f};
    float value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(conditions);
        value = SearchComfortInput(conditions, ComfortInput::Clothing, 0.5f).Value;
        benchmark::DoNotOptimize(value);
    }
    state.counters["clo"] = value;
}
BENCHMARK(BM_VoteSearch)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv, gForm);
}
