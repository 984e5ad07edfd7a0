#pragma once

#include "chart/modes.h"

// The names of the chart's VerticalUnits, as both dialogs list them in their
// unit selectors (item i is unit i) and the node editor heads its column.
inline constexpr const char* VerticalUnitItems[3] = {
    "Relative Humidity (%)", "Absolute Humidity (g/kg)", "Vapour Pressure (kPa)"};

// A unit outside 0 to 2 reads as relative humidity, as every conversion of
// the chart takes it.
inline const char* VerticalUnitName(int units) {
    return units == VerticalUnit::MoistureContent || units == VerticalUnit::VapourPressure
               ? VerticalUnitItems[units]
               : VerticalUnitItems[VerticalUnit::RelativeHumidity];
}
