#include "climate/weather_file.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "platform/file_replace.h"
#include "platform/services.h"

ClimateRecord CurrentClimate;

namespace {

constexpr char WeatherSignature[] = "kdv_WEA_ver1.10";
constexpr std::size_t SignatureSize = 16;

void ShowInvalidFile() {
    ShowMessageBox("ERROR: Load aborted. This is not a valid climate file.",
                   "HYGRODESK: Invalid File", MB_OK | MB_ICONEXCLAMATION);
}

// The signature is a text that must end within its 16 bytes; a field with no
// NUL is no signature at all, whatever its first 15 characters.
bool IsWeatherSignature(const char (&field)[SignatureSize]) {
    if (std::memchr(field, '\0', SignatureSize) == nullptr) return false;
    return std::strcmp(field, WeatherSignature) == 0;
}

// A text field of the file is trusted only as far as its 32 bytes: at most 31
// characters and a NUL reach the record, and the rest of the field is cleared
// so nothing of the previous location survives.
void CopyText(char (&destination)[32], const char (&source)[32]) {
    std::memset(destination, 0, sizeof destination);
    const void* end = std::memchr(source, '\0', sizeof source);
    std::size_t length =
        end ? static_cast<std::size_t>(static_cast<const char*>(end) - source) : sizeof source - 1;
    if (length > sizeof destination - 1) length = sizeof destination - 1;
    std::memcpy(destination, source, length);
}

} // namespace

LocationData::LocationData()
    : ReservedLong1(0), ReservedLong2(0), ReservedLong3(0), ReservedLong4(0), ReservedShort(0),
      ReservedLong5(0) {
    std::memset(Name, 0, sizeof Name);
    std::memset(Place, 0, sizeof Place);
    std::memset(Padding, 0, sizeof Padding);
    std::strcpy(Name, "[NoName]");
    std::strcpy(Place, "[NoWhere]");
}

long double ClimateRecord::GetDryBulb(std::uint16_t day, std::uint16_t hour) const {
    if (day >= ClimateDays || hour >= ClimateHours) return 0.0L;
    // In extended precision a stored multiple of ten comes out as exactly
    // that whole number of degrees, so it lies on its 1 °C row's lower edge.
    return Hourly[day][hour][0] * 0.1L;
}

long double ClimateRecord::GetHumidity(std::uint16_t day, std::uint16_t hour) const {
    if (day >= ClimateDays || hour >= ClimateHours) return 0.0L;
    return Hourly[day][hour][1];
}

int LoadWeatherFile(ClimateRecord& destination, const char* path) {
    std::unique_ptr<LocationData> body(new (std::nothrow) LocationData);
    if (!body) {
        ShowMessageBox("ERROR: Could not allocate hourly climate array.",
                       "HYGRODESK: Out of Memory", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }

    // A missing or unreadable file is passed over without a word: the file
    // dialog has just offered only files that exist. So is anything that is
    // not a regular file; a named pipe would hold up the window until some
    // other program wrote to it.
    std::FILE* file = OpenRegularFileStream(path);
    if (!file) return 0;

    char signature[SignatureSize] = {};
    if (std::fread(signature, 1, SignatureSize, file) != SignatureSize ||
        !IsWeatherSignature(signature)) {
        std::fclose(file);
        ShowInvalidFile();
        return 0;
    }

    // A file that ends early would leave hours without values: it is refused
    // like a wrong signature rather than loaded with made-up hours.
    const bool complete =
        std::fread(body.get(), 1, sizeof(LocationData), file) == sizeof(LocationData);
    std::fclose(file);
    if (!complete) {
        ShowInvalidFile();
        return 0;
    }

    // The file stores its numbers little-endian; decoding the bytes keeps a
    // big-endian host right as well.
    const auto* bytes = reinterpret_cast<const unsigned char*>(body->Hourly);
    std::int16_t* target = &destination.Hourly[0][0][0];
    constexpr int valueCount = ClimateDays * ClimateHours * ClimateValues;
    for (int i = 0; i < valueCount; ++i) {
        const unsigned low = bytes[2 * i];
        const unsigned high = bytes[2 * i + 1];
        target[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
    }
    CopyText(destination.Name, body->Name);
    CopyText(destination.Place, body->Place);
    return 1;
}
