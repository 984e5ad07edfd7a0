/*
 * Expresses a benchmark's wall time in plain image fills: the clock runs from a FillRatio's
 * construction to its destruction, so set-up belongs before the object.
 */
#include "bench/support/fill_reference.h"

#include <QImage>
#include <algorithm>
#include <vector>

double FillSeconds(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    // Touches the pages once, so no timed fill pays for mapping them.
    image.fill(0u);
    std::vector<double> times;
    for (int i = 0; i < 31; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        image.fill(static_cast<uint>(0xFF000000u | i));
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(image.constBits());
        times.push_back(std::chrono::duration<double>(t1 - t0).count());
    }
    // With 31 samples, index 15 has 15 on either side.
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

FillRatio::FillRatio(benchmark::State& state, int w, int h)
    : state_(state), w_(w), h_(h), start_(std::chrono::steady_clock::now()) {}

FillRatio::~FillRatio() {
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (state_.iterations() == 0) return;
    // Measured after elapsed is taken, so the reference fills don't count in it.
    const double fill = FillSeconds(w_, h_);
    state_.counters["fills"] = elapsed / static_cast<double>(state_.iterations()) / fill;
    state_.counters["fill_us"] = fill * 1e6;
}
