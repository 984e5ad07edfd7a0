#pragma once

#include <string>

#include "tests/climate/weather_file_maker.h"

// The year the climate benchmarks draw, spread over much of the default
// chart: mean 18 degrees C, a seasonal swing of 10 and a daily swing of 6.
// Written into folder; returns the file's path.
inline std::string WriteBenchmarkYear(const TemporaryFolder& folder) {
    WeatherFileMaker maker;
    WeatherFileMaker::YearShape shape;
    shape.MeanDryBulb = 18.0;
    shape.SeasonalSwing = 10.0;
    shape.DailySwing = 6.0;
    maker.SetYear(shape);
    const std::string path = folder.File("year.wea").string();
    maker.Write(path);
    return path;
}
