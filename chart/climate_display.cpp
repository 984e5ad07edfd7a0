// The climate displays over the chart: frequency shading of the analysed
// grid, every hour of the day range as a cross, and the twelve-month loops of
// the daily extremes over the whole year.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "calc/psychro_state.h"
#include "chart/psych_chart.h"
#include "climate/weather_file.h"
#include "draw/draw2d.h"
#include "draw/truncate.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "util/date_class.h"

namespace {

constexpr TColor DarkGreen = RGB(0, 34, 0);
constexpr TColor LightGreen = RGB(136, 255, 136);
constexpr TColor PointGreen = RGB(0, 128, 0);

// Half the arm of an hourly cross, in pixels.
constexpr float CrossHalf = 3.0f;

double MoistureAt(double dryBulb, double humidity) {
    return CursorState.MoistureFromRH(dryBulb, humidity);
}

// The moisture contents of a year of hours. The hours repeat a few hundred
// dry bulbs (tenths of a degree), and the saturation value of each costs a
// power function, so each is computed once per drawing.
class HourlyMoisture {
  public:
    double At(double dryBulb, double humidity) {
        Entry& e = entries_[static_cast<std::size_t>(TruncToInt(dryBulb * 10.0)) % Size];
        if (!e.Valid || e.DryBulb != dryBulb)
            e = {true, dryBulb, CursorState.SaturationMoisture(dryBulb)};
        return PsychroState::MoistureFromRHAt(e.Saturation, humidity);
    }

  private:
    struct Entry {
        bool Valid;
        double DryBulb;
        double Saturation;
    };
    static constexpr std::size_t Size = 1024;
    Entry entries_[Size] = {};
};

// Fills the device rectangle spanned by two world corners, each truncated to
// whole pixels as the canvas takes them.
void FillWorldRect(FloatPoint topLeft, FloatPoint bottomRight) {
    if (!Draw2D.Canvas) return;
    FloatPoint a;
    FloatPoint b;
    Draw2D.WorldToDevice(a, topLeft);
    Draw2D.WorldToDevice(b, bottomRight);
    Draw2D.Canvas->FillRect(
        TRect{TruncToInt(a.x), TruncToInt(a.y), TruncToInt(b.x), TruncToInt(b.y)});
}

// The monthly loops: which extreme of a day's hours a month averages.
enum class DailyExtreme { Highest, Lowest };

struct MonthlyPoints {
    FloatPoint Point[12];
};

// Every day of the year in its calendar month, each month the average of
// its days' extreme dry bulb and, separately, extreme moisture content. The
// sums and counts are single precision, as the loop has always kept them.
MonthlyPoints AverageMonthlyExtremes(const ClimateRecord& climate, DailyExtreme extreme) {
    HourlyMoisture moistureOf;
    MonthlyPoints months{};
    float counts[12] = {};
    for (int day = 0; day < ClimateDays; ++day) {
        int dayOfMonth = 0;
        int month = 0;
        DateInfo.GetDayMonth(day + 1, dayOfMonth, month);
        // The highest values start from -100, below any climate a chart
        // shows; the lowest start beyond anything a record can hold (a
        // stored dry bulb lies within +-3276.8 degrees C), so the day's
        // first hour always replaces them.
        double dryBulb = extreme == DailyExtreme::Highest ? -100.0 : 1.0e9;
        double moisture = dryBulb;
        for (std::uint16_t hour = 0; hour < ClimateHours; ++hour) {
            const auto d = static_cast<std::uint16_t>(day);
            const double t = static_cast<double>(climate.GetDryBulb(d, hour));
            const double w = moistureOf.At(t, static_cast<double>(climate.GetHumidity(d, hour)));
            if (extreme == DailyExtreme::Highest) {
                if (t > dryBulb) dryBulb = t;
                if (w > moisture) moisture = w;
            } else {
                if (t < dryBulb) dryBulb = t;
                if (w < moisture) moisture = w;
            }
        }
        months.Point[month].x += static_cast<float>(dryBulb);
        months.Point[month].y += static_cast<float>(moisture);
        counts[month] += 1.0f;
    }
    for (int m = 0; m < 12; ++m) {
        if (counts[m] > 0.0f) {
            months.Point[m].x /= counts[m];
            months.Point[m].y /= counts[m];
        }
    }
    return months;
}

} // namespace

void PsychChartClass::DrawClimate() {
    // Only an analysed climate has a grid; before that, and once its cells are
    // released, there is nothing to show.
    if (FreqRows <= 0 || FreqGrid.size() < static_cast<std::size_t>(FreqRows) * FreqColumns) return;

    if (ClimateDisplay == ClimateDisplays::FrequencyData) {
        // Cells are shaded by their part of the largest; an analysis that
        // counted no hour has a largest share of 0 and cells of 0, which a
        // divisor of 1 keeps at 0.
        const float largest = FreqMax > 0.0f ? FreqMax : 1.0f;
        for (int i = 0; i < FreqRows; ++i) {
            // Humidities of a row are taken at its lower dry bulb.
            const float x0 = TempMin + static_cast<float>(i);
            const float x1 = x0 + 1.0f;
            for (int j = 0; j < FreqColumns; ++j) {
                auto lower = static_cast<float>(MoistureAt(x0, 5.0 * j));
                auto upper = static_cast<float>(MoistureAt(x0, 5.0 * j + 5.0));
                // Cut to the chart: below its bottom stand the dry-bulb labels.
                if (lower < HumidMin) lower = HumidMin;
                if (upper > HumidMax) upper = HumidMax;
                const float v = FreqGrid[i * FreqColumns + j] / largest;
                if (v > 0.0f && lower < upper) {
                    Draw2D.SetBrush(
                        static_cast<TColor>(ColourBlend(static_cast<int>(DarkGreen),
                                                        static_cast<int>(LightGreen), v)),
                        bsSolid);
                    FillWorldRect(FloatPoint(x0, upper), FloatPoint(x1, lower));
                }
            }
        }
    } else if (ClimateDisplay == ClimateDisplays::HourlyPoints) {
        // Over the comfort shading the points are black, to be seen on it.
        Draw2D.SetPen(ShowComfort ? clBlack : PointGreen, psSolid, 1);
        // The range includes both ends and runs on past day 364 into January;
        // FromDay = ToDay + 1 covers no day. A year bounds the loop, so days
        // outside 0..364 (a damaged chart file, say) cannot make it endless.
        HourlyMoisture moistureOf;
        auto day = static_cast<std::uint16_t>(FromDay);
        const int end = ToDay + 1;
        for (int counted = 0; day != end && counted < ClimateDays; ++counted) {
            if (day > ClimateDays - 1) day = 0;
            FloatPoint hours[ClimateHours];
            for (std::uint16_t hour = 0; hour < ClimateHours; ++hour) {
                const double t = static_cast<double>(CurrentClimate.GetDryBulb(day, hour));
                const double rh = static_cast<double>(CurrentClimate.GetHumidity(day, hour));
                hours[hour] =
                    FloatPoint(static_cast<float>(t), static_cast<float>(moistureOf.At(t, rh)));
            }
            Draw2D.Crosses(hours, ClimateHours, CrossHalf);
            ++day;
        }
    } else if (ClimateDisplay == ClimateDisplays::MonthlyMaxima ||
               ClimateDisplay == ClimateDisplays::MonthlyMinima) {
        // "Avg. Monthly Max" averages the days' highest values; its
        // counterpart "Avg. Monthly Min" the days' lowest dry bulb and lowest
        // moisture content, each found on its own over the day's 24 hours.
        const MonthlyPoints months =
            AverageMonthlyExtremes(CurrentClimate, ClimateDisplay == ClimateDisplays::MonthlyMaxima
                                                       ? DailyExtreme::Highest
                                                       : DailyExtreme::Lowest);
        if (ShowComfort)
            Draw2D.SetPen(clBlack, psSolid, 1);
        else
            Draw2D.SetPen(PointGreen, psSolid, 2);
        for (int m = 0; m < 12; ++m) {
            char letter[2];
            std::snprintf(letter, sizeof letter, "%c", MonthTable[m].Name[0]);
            Draw2D.TextAt(months.Point[m], letter, 6, 0);
            Draw2D.Line(months.Point[m], months.Point[(m + 1) % 12]);
        }
    }

    Draw2D.SetBrush(clBlack, bsClear);
}

int ColourBlend(int a, int b, float fraction) {
    int result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int from = (a >> shift) & 0xFF;
        const int to = (b >> shift) & 0xFF;
        const int mixed = static_cast<int>(from + (to - from) * fraction) & 0xFF;
        result |= mixed << shift;
    }
    return result;
}
