#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

// Drawing benchmarks are reported as multiples of one QImage::fill of an
// image of the chart bitmap's size and format, measured in the same run, so
// that a result means the same on a fast machine and a slow one.

// The median time of one fill of a warm w x h image, in seconds.
double FillSeconds(int w, int h);

// Times the benchmark loop in wall-clock time and adds the counter "fills":
// the wall time of one iteration as a multiple of FillSeconds(w, h), and
// "fill_us", that reference itself.
class FillRatio {
  public:
    FillRatio(benchmark::State& state, int w, int h);
    ~FillRatio();
    FillRatio(const FillRatio&) = delete;
    FillRatio& operator=(const FillRatio&) = delete;

  private:
    benchmark::State& state_;
    int w_, h_;
    std::chrono::steady_clock::time_point start_;
};
