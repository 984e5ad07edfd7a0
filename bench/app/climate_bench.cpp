// The climate displays in the real main window on the offscreen platform: a
// full redraw (clear, the whole chart with its readout and data-grid fill,
// the image repainted) with each display over a generated year, beside the
// plain redraw, at full-HD and 4K image sizes. The climate is loaded and
// chosen as a user does it, through the CLIMATE DATA section.
#include <QComboBox>
#include <string>

#include "app/main_form.h"
#include "bench/app/window_bench.h"
#include "bench/support/benchmark_year.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/testing.h"

namespace {

TMainForm* gForm = nullptr;

// The section opened once and a generated year loaded into it.
void LoadYear() {
    static bool loaded = false;
    if (loaded) return;
    TemporaryFolder folder;
    const std::string path = WriteBenchmarkYear(folder);
    FileDialogScript dialogs;
    dialogs.Answers.push_back({path, 1});
    gForm->ButtonClimateClick();
    gForm->ButtonClimateLoadClick();
    loaded = true;
}

enum Display { Plain, Frequency, Hourly, ComfortAndHourly };

// Arguments: width, height, display.
void BM_FullRedraw(benchmark::State& state) {
    LoadYear();
    const auto display = static_cast<Display>(state.range(2));
    // The comfort display as its header leaves it; set directly, since the
    // two headers fold each other's sections away.
    Chart.ShowComfort = display == ComfortAndHourly ? 1 : 0;
    gForm->ComboBoxClimateDisplay->setCurrentIndex(display == Plain       ? 0
                                                   : display == Frequency ? 1
                                                                          : 2);
    gForm->ComboBoxClimateDisplayChange();
    if (!SizeImageOrSkip(state, *gForm, static_cast<int>(state.range(0)),
                         static_cast<int>(state.range(1))))
        return;
    for (auto _ : state)
        Draw2D.Redraw(1);
    state.counters["width"] = gForm->GraphCanvas->ClientWidth();
    state.counters["height"] = gForm->GraphCanvas->ClientHeight();
}
BENCHMARK(BM_FullRedraw)
    ->ArgNames({"w", "h", "display"})
    ->ArgsProduct({{1920}, {1080}, {Plain, Frequency, Hourly, ComfortAndHourly}})
    ->ArgsProduct({{3840}, {2160}, {Plain, Frequency, Hourly, ComfortAndHourly}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv, gForm);
}
