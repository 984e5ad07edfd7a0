#pragma once

// The real main window on the offscreen platform for the window benchmarks:
// shown, over the chart's defaults whatever the user has stored.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "app/main_form.h"
#include "platform/application.h"

// Sizes the window so that the chart image is exactly w x h pixels.
inline void SizeImage(TMainForm& form, int w, int h) {
    for (int i = 0; i < 3; ++i) {
        const int dw = w - form.GraphCanvas->ClientWidth();
        const int dh = h - form.GraphCanvas->ClientHeight();
        if (dw == 0 && dh == 0) return;
        form.resize(form.width() + dw, form.height() + dh);
    }
}

// The body of a window benchmark's main: the application, the shown window
// in form while the benchmarks run, then nothing left behind.
inline int RunWindowBenchmarks(int argc, char** argv, TMainForm*& form) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    HygrodeskApplication app(argc, argv);
    auto window = std::make_unique<TMainForm>();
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
