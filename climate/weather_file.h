#pragma once

#include <cstddef>
#include <cstdint>

// One year of hourly weather: 365 days (no leap day, day 0 = 1 January) of
// 24 hours of eight signed 16-bit values. Value 0 is the dry bulb in tenths
// of a degree Celsius, value 1 the relative humidity in whole percent; values
// 2 to 7 are carried along but never read.
constexpr int ClimateDays = 365;
constexpr int ClimateHours = 24;
constexpr int ClimateValues = 8;

// The resident weather data. A plain record: the global instance starts all
// zero (empty texts, every hour 0 °C and 0 %) until a file is loaded.
struct ClimateRecord {
    char Name[32];  // location name, NUL-terminated
    char Place[32]; // place or region, NUL-terminated
    std::int16_t Hourly[ClimateDays][ClimateHours][ClimateValues];

    // Dry bulb in °C; 0.0 for a day above 364 or an hour above 23. A negative
    // day or hour wraps to a large unsigned value and so also yields 0.0.
    long double GetDryBulb(std::uint16_t day, std::uint16_t hour) const;
    // Relative humidity in %, unscaled; 0.0 outside the year as above.
    long double GetHumidity(std::uint16_t day, std::uint16_t hour) const;
};

// The body of a weather file (everything after its 16-byte signature), laid
// out in memory exactly as on disk so that one block read fills it. The
// numbers are stored little-endian; the reader decodes them byte by byte, so
// the host's own byte order does not matter.
class LocationData {
  public:
    LocationData();

    char Name[32];
    char Place[32];
    std::int16_t Hourly[ClimateDays][ClimateHours][ClimateValues];
    unsigned char Reserved[1344];
    std::int32_t ReservedLong1;
    std::int32_t ReservedLong2;
    std::int32_t ReservedLong3;
    std::int32_t ReservedLong4;
    std::int16_t ReservedShort;
    unsigned char Padding[2];
    std::int32_t ReservedLong5;
};

static_assert(sizeof(LocationData) == 141592, "LocationData must match the weather file body");
static_assert(offsetof(LocationData, Place) == 32);
static_assert(offsetof(LocationData, Hourly) == 64);
static_assert(offsetof(LocationData, Reserved) == 140224);
static_assert(offsetof(LocationData, ReservedLong1) == 141568);
static_assert(offsetof(LocationData, ReservedShort) == 141584);
static_assert(offsetof(LocationData, ReservedLong5) == 141588);

// Size of a complete weather file: the signature and the body.
constexpr std::size_t WeatherFileSize = 16 + sizeof(LocationData);

// Reads the weather file at path (NUL-terminated) into destination. Returns 1
// when loaded; 0 when the file cannot be opened (silently), is not a weather
// file or is shorter than a whole weather file (the Invalid File message), or
// no memory is left (the Out of Memory message). On 0 the destination is
// untouched.
int LoadWeatherFile(ClimateRecord& destination, const char* path);

extern ClimateRecord CurrentClimate;
