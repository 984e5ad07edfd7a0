#pragma once

// The real main window for the window benchmarks: shown, over the chart's
// defaults whatever the user has stored.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/main_form.h"
#include "bench/app/image_size.h"
#include "platform/application.h"

// SizeImage for a benchmark: false, with the benchmark skipped and the reason
// given, when the window cannot stand for the size asked for, so that no
// figure is reported for a window that never had it.
inline bool SizeImageOrSkip(benchmark::State& state, TMainForm& form, int w, int h) {
    const std::string refused = SizeImage(form, w, h);
    if (refused.empty()) return true;
    state.SkipWithError(refused.c_str());
    return false;
}

// How a benchmark's window is made beyond the defaults.
struct BenchmarkWindow {
    // On the X server of DISPLAY when one is set (the real window, with all
    // the event loop paints); otherwise, and by default, offscreen.
    bool onDisplay = false;
    // What the program creates with the window before it shows (its dialogs).
    void (*beforeShow)(TMainForm& form) = nullptr;
};

// The body of a window benchmark's main: the application, the shown window
// in form while the benchmarks run, then nothing left behind. A platform
// named in QT_QPA_PLATFORM is always used.
inline int RunWindowBenchmarks(int argc, char** argv, TMainForm*& form, BenchmarkWindow how = {}) {
    if (!std::getenv("QT_QPA_PLATFORM") && !(how.onDisplay && std::getenv("DISPLAY")))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    HygrodeskApplication app(argc, argv);
    auto window = std::make_unique<TMainForm>();
    if (how.beforeShow) how.beforeShow(*window);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return 1;
    form = window.get();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    form = nullptr;
    return 0;
}
