#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Builds weather files of known content for the tests: a valid signature, a
// name and a place, and every hour 0 until set. Numbers are written
// little-endian whatever the host, as the file format demands.
class WeatherFileMaker {
  public:
    WeatherFileMaker();

    // The 16 bytes of the signature field exactly as given (no NUL added
    // unless the text is shorter than 16 characters).
    void SetSignature(const std::string& text);
    // Up to 32 raw bytes; shorter texts are NUL-padded.
    void SetName(const std::string& text);
    void SetPlace(const std::string& text);
    void SetValue(int day, int hour, int value, std::int16_t number);
    // Value 0 (dry bulb, tenths of °C) and value 1 (relative humidity, %).
    void SetHour(int day, int hour, std::int16_t dryBulbTenths, std::int16_t humidity);
    void SetEveryHour(std::int16_t dryBulbTenths, std::int16_t humidity);

    // The outline of a year of weather: a seasonal swing of the daily mean
    // (coldest in mid-January, warmest in mid-July), a daily swing (coldest
    // at 3 h, warmest at 15 h) with the humidity moving against it, a spring
    // drier than the autumn (so the monthly loops open up as real ones do),
    // and a few degrees of day-to-day and hour-to-hour variation from a
    // fixed pseudo-random sequence, so the same shape always gives the same
    // file.
    struct YearShape {
        double MeanDryBulb = 14.0;   // degrees C over the year
        double SeasonalSwing = 9.0;  // mid-July minus the mean
        double DailySwing = 5.0;     // 15 h minus the day's mean
        double MeanHumidity = 65.0;  // %
        double HumiditySwing = 18.0; // 3 h minus the day's mean humidity
        double SpringDryness = 10.0; // mid-October minus mid-April humidity, halved
        unsigned Seed = 1;
    };
    // Sets value 0 and value 1 of every hour from the shape; humidities are
    // kept within 5 .. 100 %.
    void SetYear(const YearShape& shape);

    const std::vector<unsigned char>& Bytes() const { return bytes_; }
    // Writes the first length bytes (the whole file by default) to path.
    void Write(const std::filesystem::path& path, std::size_t length = FileSize) const;

    static constexpr std::size_t FileSize = 141608;

  private:
    void SetField(std::size_t offset, std::size_t size, const std::string& text);
    std::vector<unsigned char> bytes_;
};

// A fresh directory under the system's temporary folder, removed with its
// files when the object goes.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::filesystem::path File(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};
