// A weather file as the climate panel meets it: loaded, analysed over a
// view and a day range, and drawn with its climate display and the legend.
//
// Input: the view's dry-bulb minimum and maximum (int32, degrees C), the
// day range FromDay and ToDay (uint16, modulo 365: the climate panel offers
// only the days of the year), one byte choosing the climate display (low 3
// bits, modulo 5) and the comfort display (bit 3), then the file's bytes as
// they are.
//
// Promises: a refused file leaves the resident climate exactly as it was and
// shows at most one message; a loaded one holds the file's hours and texts
// that end within their fields; the analysis gives a grid of shares in 0..1
// that sum to 1 (or no hour and a maximum of 0), or no grid and the memory
// message; drawing the chart over it finishes.

#include <QWidget>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "chart/psych_chart.h"
#include "climate/frequency_analysis.h"
#include "climate/weather_file.h"
#include "draw/draw2d.h"
#include "platform/image.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

TImage* image = nullptr;
std::string path;

void RedrawPicture(Draw2DClass& surface, int) {
    surface.Clear(clBlack);
    Chart.Draw();
}

// What a previous load left: something that a failed load must not touch.
void FillPrevious(ClimateRecord& record) {
    std::memset(&record, 0x5A, sizeof record);
    std::strcpy(record.Name, "Previous");
    std::strcpy(record.Place, "Somewhere");
}

void CheckGrid(const FrequencyGrid& grid) {
    if (grid.Rows == 0) {
        FUZZ_CHECK(grid.Cells.empty() && grid.Max == 1.0f);
        FUZZ_CHECK(TakeMessageCount() == 1);
        return;
    }
    FUZZ_CHECK(grid.Rows >= 1 && grid.Rows <= FrequencyRowLimit);
    FUZZ_CHECK(grid.Cells.size() == static_cast<std::size_t>(grid.Rows) * FrequencyGrid::Columns);
    double sum = 0.0;
    float largest = 0.0f;
    for (const float cell : grid.Cells) {
        FUZZ_CHECK(cell >= 0.0f && cell <= 1.0f);
        sum += cell;
        if (cell > largest) largest = cell;
    }
    FUZZ_CHECK(grid.Max == largest);
    FUZZ_CHECK(largest == 0.0f ? sum == 0.0 : std::fabs(sum - 1.0) < 1e-3);
    FUZZ_CHECK(TakeMessageCount() == 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartHeadless();
    image = new TImage;
    image->Widget()->resize(400, 300);
    path = ScratchFolder() + "/climate.wea";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const auto tempMin = static_cast<float>(in.Int32());
    const auto tempMax = static_cast<float>(in.Int32());
    const int fromDay = static_cast<std::uint16_t>(in.Int16()) % ClimateDays;
    const int toDay = static_cast<std::uint16_t>(in.Int16()) % ClimateDays;
    const std::uint8_t display = in.Byte();
    const std::string_view file = in.Rest();
    FUZZ_CHECK(WriteWholeFile(path, file));

    InitChartUnit();
    TakeMessageCount();
    auto previous = std::make_unique<ClimateRecord>();
    FillPrevious(*previous);
    std::memcpy(&CurrentClimate, previous.get(), sizeof CurrentClimate);

    if (!LoadWeatherFile(CurrentClimate, path.c_str())) {
        FUZZ_CHECK(std::memcmp(&CurrentClimate, previous.get(), sizeof CurrentClimate) == 0);
        FUZZ_CHECK(TakeMessageCount() <= 1);
        return 0;
    }
    FUZZ_CHECK(file.size() >= WeatherFileSize);
    FUZZ_CHECK(TakeMessageCount() == 0);
    FUZZ_CHECK(std::memchr(CurrentClimate.Name, '\0', sizeof CurrentClimate.Name));
    FUZZ_CHECK(std::memchr(CurrentClimate.Place, '\0', sizeof CurrentClimate.Place));
    // Hour values from offset 80, little-endian.
    const auto* hours = reinterpret_cast<const unsigned char*>(file.data()) + 80;
    const std::int16_t* loaded = &CurrentClimate.Hourly[0][0][0];
    for (int i = 0; i < ClimateDays * ClimateHours * ClimateValues; ++i)
        FUZZ_CHECK(loaded[i] == static_cast<std::int16_t>(hours[2 * i] | (hours[2 * i + 1] << 8)));

    // The view from a range stored without the dialog's limits, as a chart
    // data file or the stored settings can give it.
    Chart.TempMin = tempMin;
    Chart.TempMax = tempMax;
    Chart.FromDay = fromDay;
    Chart.ToDay = toDay;
    Draw2D.Attach(image->Canvas(), image);
    Draw2D.RedrawHandler = RedrawPicture;
    image->Canvas()->Font.Name = "Arial";
    image->Canvas()->Font.Size = 8;
    Chart.ApplyToView();
    FrequencyGrid grid = AnalyseClimate(
        CurrentClimate, {Draw2D.WorldMin.x, Draw2D.WorldMax.x, Chart.FromDay, Chart.ToDay});
    CheckGrid(grid);
    Chart.SetFrequencyGrid(std::move(grid));

    Chart.ClimateDisplay = (display & 7) % 5;
    Chart.ShowComfort = (display >> 3) & 1;
    Draw2D.Redraw(1);
    return 0;
}
