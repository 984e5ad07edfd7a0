/*
 * Builds a complete weather file image in memory, zeroed apart from a default signature, name and
 * place, and lets a test overwrite parts of it before saving. Texts go in through SetField, and
 * every number, whether set alone, hour by hour or from a generated year, goes in through
 * SetValue. A later setter replaces what an earlier one stored, and Write can save the current
 * state as often as needed.
 */
#include "tests/climate/weather_file_maker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace {
constexpr std::size_t NameOffset = 16;
constexpr std::size_t PlaceOffset = 48;
// The hours take 365 x 384 bytes from here, up to offset 140240; the remaining 1368 bytes of the
// file stay zero.
constexpr std::size_t HourlyOffset = 80;
} // namespace

WeatherFileMaker::WeatherFileMaker() : bytes_(FileSize, 0) {
    SetSignature("kdv_WEA_ver1.10");
    SetName("Testville");
    SetPlace("Testshire");
}

void WeatherFileMaker::SetField(std::size_t offset, std::size_t size, const std::string& text) {
    if (text.size() > size) throw std::invalid_argument("text longer than its field");
    // Clears the whole field first, or a shorter text would keep the tail of the previous one.
    std::memset(&bytes_[offset], 0, size);
    std::memcpy(&bytes_[offset], text.data(), text.size());
}

void WeatherFileMaker::SetSignature(const std::string& text) {
    SetField(0, 16, text);
}
void WeatherFileMaker::SetName(const std::string& text) {
    SetField(NameOffset, 32, text);
}
void WeatherFileMaker::SetPlace(const std::string& text) {
    SetField(PlaceOffset, 32, text);
}

void WeatherFileMaker::SetValue(int day, int hour, int value, std::int16_t number) {
    // A day is 24 hours of 8 two-byte values. Callers must keep day below 365, hour below 24 and
    // value below 8, none of them negative.
    const std::size_t offset = HourlyOffset + 384 * day + 16 * hour + 2 * value;
    const auto bits = static_cast<std::uint16_t>(number);
    bytes_[offset] = static_cast<unsigned char>(bits & 0xFF);
    bytes_[offset + 1] = static_cast<unsigned char>(bits >> 8);
}

void WeatherFileMaker::SetHour(int day, int hour, std::int16_t dryBulbTenths,
                               std::int16_t humidity) {
    SetValue(day, hour, 0, dryBulbTenths);
    SetValue(day, hour, 1, humidity);
}

void WeatherFileMaker::SetEveryHour(std::int16_t dryBulbTenths, std::int16_t humidity) {
    for (int day = 0; day < 365; ++day)
        for (int hour = 0; hour < 24; ++hour)
            SetHour(day, hour, dryBulbTenths, humidity);
}

void WeatherFileMaker::SetYear(const YearShape& shape) {
    // A small linear congruential sequence: the file must not depend on the
    // standard library's generators, which differ between implementations.
    std::uint32_t state = shape.Seed * 2654435761u + 12345u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 16777216.0 - 0.5; // -0.5 .. 0.5
    };
    constexpr double Pi = 3.14159265358979323846;
    double weather = 0.0; // the day's departure from the season, degrees C
    for (int day = 0; day < 365; ++day) {
        // Keeps 0.7 of yesterday's departure and adds at most 2 degrees either way, so it stays
        // within 2 / (1 - 0.7), about 6.7 degrees.
        weather = 0.7 * weather + 4.0 * next();
        const double season = -std::cos(2.0 * Pi * (day - 15) / 365.0);
        const double spring = std::sin(2.0 * Pi * (day - 15) / 365.0);
        const double mean = shape.MeanDryBulb + shape.SeasonalSwing * season + weather;
        for (int hour = 0; hour < 24; ++hour) {
            const double daily = std::sin(2.0 * Pi * (hour - 9) / 24.0);
            const double dryBulb = mean + shape.DailySwing * daily + 0.6 * next();
            // The spring term peaks a quarter of a year after day 15, near day 106, and lowers the
            // humidity most there.
            double humidity = shape.MeanHumidity - shape.HumiditySwing * daily -
                              shape.SpringDryness * spring - 1.5 * weather + 6.0 * next();
            humidity = std::clamp(humidity, 5.0, 100.0);
            SetHour(day, hour, static_cast<std::int16_t>(std::lround(dryBulb * 10.0)),
                    static_cast<std::int16_t>(std::lround(humidity)));
        }
    }
}

void WeatherFileMaker::Write(const std::filesystem::path& path, std::size_t length) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes_.data()),
               static_cast<std::streamsize>(std::min(length, bytes_.size())));
    if (!file) throw std::runtime_error("could not write the test weather file");
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hygrodesk-climate-XXXXXX");
    // mkdtemp replaces the X's inside pattern, so path_ can only be taken afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("could not make a temporary folder");
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // Given an error code, remove_all reports a failed removal there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
