#include "calc/psychro_state.h"

#include <cmath>

constinit PsychroState CursorState;
constinit PsychroState ArrowState;

double Interpolate(float x, float x1, float x2, float y1, float y2) {
    if (x1 == x2 || std::isnan(x1) || std::isnan(x2)) return (static_cast<double>(y1) + y2) * 0.5;
    return y1 + (static_cast<double>(x) - x1) / (static_cast<double>(x2) - x1) *
                    (static_cast<double>(y2) - y1);
}

double PsychroState::SaturationMoisture(double T) const {
    if (T < LowestModelTemperature) T = LowestModelTemperature;
    // Antoine equation for water, vapour pressure in mmHg; 7.5 converts the
    // pressure from kPa to mmHg, 622 is the ratio of the molar masses in g/kg.
    const double ps = std::pow(10.0, 8.10765 - 1750.286 / (T + 235));
    return 622 * ps / (7.5 * BarometricPressure - ps);
}

double PsychroState::DewPointOf(double AH) const {
    const double w = AH * (1.0 / 622);
    const double pv = w * 7.5 * BarometricPressure / (w + 1); // mmHg
    const double c = pv > 0 ? std::log10(pv) : 0;
    // The Antoine equation solved for the temperature.
    return 1750.286 / (8.10765 - c) - 235;
}

namespace {

// The wet bulb of a state warmer than the table's last entry below the pole
// (lastT, lastEntry); 0 for any other state, as before. The saturation
// moisture content climbs so steeply towards the pole that a straight line
// from that entry would put saturated air degrees below its dry bulb, so the
// sum is solved for directly, by bisection between lastT and HighestDryBulb.
double WetBulbNearPole(const PsychroState& state, double T, double key, double lastT,
                       double lastEntry) {
    double high = state.HighestDryBulb();
    if (!(T > lastT && high > lastT)) return 0;
    const auto sum = [&state](double t) { return t + 2.4528 * state.SaturationMoisture(t); };
    if (!(key >= lastEntry && key <= sum(high))) return 0;
    double low = lastT;
    for (int i = 0; i < 60 && high - low > 1e-9; ++i) {
        const double middle = 0.5 * (low + high);
        (sum(middle) > key ? high : low) = middle;
    }
    return 0.5 * (low + high);
}

// The saturation moisture content for the relative-humidity relations: at
// or past the pole (infinite or negative) the air is taken at
// HighestDryBulb, as Set takes it, so a dry bulb typed beyond the boiling
// point converts to a moisture content that exists. Elsewhere it is
// SaturationMoisture itself.
double SaturationBelowPole(const PsychroState& state, double T) {
    const double s = state.SaturationMoisture(T);
    return s < 0 || std::isinf(s) ? state.SaturationMoisture(state.HighestDryBulb()) : s;
}

} // namespace

double PsychroState::WetBulbOf(double T, double AH) const {
    // The wet bulb is the saturation temperature t with the same wet-bulb sum
    // as the state, interpolated in a table of t = 0, 5, ... 145. The table
    // is rebuilt on every call on purpose: it depends on the pressure, which
    // the chart changes freely.
    const double key = WetBulbSum(T, AH);
    double previous = WetBulbSum(0, SaturationMoisture(0));
    for (int i = 1; i < 30; ++i) {
        const double t = 5 * i;
        const double entry = WetBulbSum(t, SaturationMoisture(t));
        // The first entry is never the end of the search, so a key below it is
        // extrapolated along the 0 to 5 segment (wet bulbs below freezing).
        if (entry > key)
            return Interpolate(static_cast<float>(key), static_cast<float>(previous),
                               static_cast<float>(entry), static_cast<float>(t - 5),
                               static_cast<float>(t));
        // The entries rise up to the saturation pole and are negative beyond
        // it, so no later one can end the search. Air warmer than the last
        // entry below the pole (up to HighestDryBulb) still has a wet bulb.
        if (!(entry > previous)) return WetBulbNearPole(*this, T, key, t - 5, previous);
        previous = entry;
    }
    return 0;
}

float PsychroState::MoistureFromWetBulb(double T, double WB) const {
    // The candidate accumulates in single precision on purpose: the steps
    // carry its rounding error (the 91st candidate lies just below 9, the last
    // just below 50, so 501 candidates are tried).
    float ah = 0;
    while (ah < 50) {
        if (static_cast<float>(WetBulbOf(T, ah)) >= WB) return ah;
        ah = static_cast<float>(ah + 0.1);
    }
    return 0;
}

float PsychroState::MoistureFromDewPoint(double DP) const {
    float ah = 0;
    while (ah < 50) {
        if (static_cast<float>(DewPointOf(ah)) >= DP) return ah;
        ah = static_cast<float>(ah + 0.1);
    }
    return 0;
}

double PsychroState::RelativeHumidityOf(double T, double AH) const {
    const double s = SaturationBelowPole(*this, T);
    if (AH > s) AH = s;
    return AH / s * 100;
}

double PsychroState::MoistureFromRH(double T, double RH) const {
    return MoistureFromRHAt(SaturationBelowPole(*this, T), RH);
}

double PsychroState::MoistureFromRHAt(double saturation, double RH) {
    const double v = 0.01 * RH * saturation;
    return v > saturation ? saturation : v;
}

double PsychroState::HighestDryBulb() const {
    // The Antoine equation solved for the temperature at which the vapour
    // pressure reaches P (in mmHg). The margin keeps the saturation moisture
    // content finite and positive; the tenth makes the limit a value that
    // the chart's settings and files show exactly.
    const double pole = 1750.286 / (8.10765 - std::log10(7.5 * BarometricPressure)) - 235;
    const double below = std::floor((pole - 0.05) * 10) / 10;
    return below < 100 ? below : 100;
}

void PsychroState::Set(double T, double AH) {
    const double highest = HighestDryBulb();
    DryBulb = T > highest ? highest : T;
    AbsHumidity = (AH < 0 || std::isnan(AH)) ? 0 : AH;
    const double s = SaturationMoisture(DryBulb);
    if (AbsHumidity > s) AbsHumidity = s;
    RelHumidity = AbsHumidity / s * 100;
    Enthalpy = EnthalpyOf(DryBulb, AbsHumidity);
    WetBulb = WetBulbOf(DryBulb, AbsHumidity);
    SpecificVolume = SpecificVolumeOf(DryBulb, AbsHumidity);
    DewPoint = DewPointOf(AbsHumidity);
    VapourPressure = VapourPressureOf(AbsHumidity);
}
