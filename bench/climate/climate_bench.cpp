// Loading a weather file and analysing a whole year of it: what the climate
// panel does after the user picks a file.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "climate/frequency_analysis.h"
#include "climate/weather_file.h"

namespace {

// A year with a daily and a seasonal swing, so the hours spread over many
// cells as in a real climate.
std::string WriteYear() {
    std::vector<unsigned char> bytes(WeatherFileSize, 0);
    std::snprintf(reinterpret_cast<char*>(bytes.data()), 16, "kdv_WEA_ver1.10");
    std::snprintf(reinterpret_cast<char*>(bytes.data()) + 16, 32, "Benchmark");
    for (int day = 0; day < ClimateDays; ++day)
        for (int hour = 0; hour < ClimateHours; ++hour) {
            const int season = (day < 183 ? day : 365 - day); // 0 .. 182
            const int daily = (hour < 12 ? hour : 24 - hour); // 0 .. 12
            const auto dryBulb = static_cast<std::uint16_t>(-50 + season + daily * 8);
            const auto humidity = static_cast<std::uint16_t>(95 - daily * 5 - season / 10);
            unsigned char* value = &bytes[80 + 384 * day + 16 * hour];
            value[0] = dryBulb & 0xFF;
            value[1] = dryBulb >> 8;
            value[2] = humidity & 0xFF;
            value[3] = humidity >> 8;
        }
    const auto path = std::filesystem::temp_directory_path() / "hygrodesk-climate-bench.wea";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path.string();
}

void BM_LoadAndAnalyseYear(benchmark::State& state) {
    const std::string path = WriteYear();
    auto record = std::make_unique<ClimateRecord>();
    const AnalysisRange wholeYear{-10.0f, 50.0f, 0, 364};
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadWeatherFile(*record, path.c_str()));
        benchmark::DoNotOptimize(AnalyseClimate(*record, wholeYear).Max);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadAndAnalyseYear)->Unit(benchmark::kMicrosecond);

// The analysis alone of a loaded year over the whole year, in a view from
// leftEdge to 50 degrees C.
void AnalyseYearInView(benchmark::State& state, float leftEdge) {
    const std::string path = WriteYear();
    auto record = std::make_unique<ClimateRecord>();
    LoadWeatherFile(*record, path.c_str());
    std::filesystem::remove(path);
    const AnalysisRange wholeYear{leftEdge, 50.0f, 0, 364};
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalyseClimate(*record, wholeYear).Max);
}

void BM_AnalyseYear(benchmark::State& state) {
    AnalyseYearInView(state, -10.0f);
}
BENCHMARK(BM_AnalyseYear)->Unit(benchmark::kMicrosecond);

// The widest view the analysis accepts: FrequencyRowLimit rows, most of them
// empty, allocated, zeroed and normalised.
void BM_AnalyseWidestView(benchmark::State& state) {
    AnalyseYearInView(state, 50.0f - FrequencyRowLimit);
}
BENCHMARK(BM_AnalyseWidestView)->Unit(benchmark::kMicrosecond);

} // namespace
