#pragma once

// One state of moist air and every moist-air relation of the program.
//
// The relations are simple engineering formulas with fixed constants (an
// Antoine vapour-pressure equation in mmHg, a straight-line wet-bulb sum),
// not the full ASHRAE model: "relative humidity" here is the ratio of the
// moisture content to the saturation moisture content. Each relation reads
// one field of the record, BarometricPressure (P, kPa); everything else is
// passed in. Units: temperatures in degrees C, moisture content (AbsHumidity)
// in g of water per kg of dry air, relative humidity in %, pressures in kPa,
// specific volume in m3/kg, enthalpy in kJ/kg.
//
// Everything is double precision except where a relation says otherwise:
// the two moisture scans hold their candidate in single precision and
// Interpolate takes single-precision arguments. The charts and tables built
// on these relations depend on exactly those roundings.
class PsychroState {
  public:
    double DryBulb;            // degrees C
    double WetBulb;            // degrees C
    double AbsHumidity;        // g/kg (moisture content)
    double RelHumidity;        // %
    double VapourPressure;     // kPa
    double BarometricPressure; // kPa; the only field the relations read
    double SpecificVolume;     // m3/kg
    double DewPoint;           // degrees C
    double Enthalpy;           // kJ/kg

    // 25 degrees C, 60 %, 101.365 kPa. The other six fields are zero and mean
    // nothing until Set runs.
    constexpr PsychroState()
        : DryBulb(25), WetBulb(0), AbsHumidity(0), RelHumidity(60), VapourPressure(0),
          BarometricPressure(101.365), SpecificVolume(0), DewPoint(0), Enthalpy(0) {}

    // Carries only the dry bulb, the relative humidity and the pressure: a copy
    // is taken to borrow another state's pressure, and Set follows at once.
    constexpr PsychroState(const PsychroState& other)
        : DryBulb(other.DryBulb), WetBulb(0), AbsHumidity(0), RelHumidity(other.RelHumidity),
          VapourPressure(0), BarometricPressure(other.BarometricPressure), SpecificVolume(0),
          DewPoint(0), Enthalpy(0) {}

    // Assignment copies all nine fields.
    constexpr PsychroState& operator=(const PsychroState& other) = default;

    // The linear relations of Set and their inverses. None of them reads the
    // pressure, so they are static; the chart's line families and the data
    // grid use them directly, and a line drawn with one of them passes
    // through the states Set computes.
    //
    // Enthalpy, kJ/kg: h = T + 2.525252525 AH. Along a line of one enthalpy a
    // degree less dry bulb holds 1 / 2.525252525 g/kg more moisture.
    static constexpr double EnthalpyPerMoisture = 2.525252525;
    // Specific volume, m3/kg: v = (T + 0.4854368 AH + 270.5) / 350.
    static constexpr double VolumePerMoisture = 0.4854368;
    static constexpr double VolumeTemperatureOffset = 270.5;
    static constexpr double DegreesPerVolume = 350;
    // Vapour pressure, kPa: pv = 0.16 AH, and back AH = 6.25 pv (a product,
    // not a division by 0.16, which can differ in the last bit).
    static constexpr double KPaPerGram = 0.16;
    static constexpr double GramsPerKPa = 6.25;
    // The wet-bulb sum T + 2.4528 AH is the same for every state of one wet
    // bulb: WetBulbOf finds the saturated state with the state's sum, and a
    // wet-bulb line runs where the sum is constant.
    static constexpr double WetBulbPerMoisture = 2.4528;

    // h = T + 2.525252525 AH, kJ/kg, from T in degrees C and AH in g/kg.
    static constexpr double EnthalpyOf(double T, double AH) { return T + EnthalpyPerMoisture * AH; }
    // T = h - 2.525252525 AH, degrees C, from h in kJ/kg and AH in g/kg.
    static constexpr double DryBulbFromEnthalpy(double h, double AH) {
        return h - EnthalpyPerMoisture * AH;
    }
    // v = (T + 0.4854368 AH + 270.5) x (1 / 350), m3/kg.
    static constexpr double SpecificVolumeOf(double T, double AH) {
        return (T + VolumePerMoisture * AH + VolumeTemperatureOffset) * (1.0 / DegreesPerVolume);
    }
    // T = 350 v - 270.5 - 0.4854368 AH, degrees C, from v in m3/kg.
    static constexpr double DryBulbFromVolume(double v, double AH) {
        return DegreesPerVolume * v - VolumeTemperatureOffset - VolumePerMoisture * AH;
    }
    // pv = 0.16 AH, kPa, from AH in g/kg.
    static constexpr double VapourPressureOf(double AH) { return KPaPerGram * AH; }
    // AH = 6.25 pv, g/kg, from pv in kPa.
    static constexpr double MoistureFromVapourPressure(double pv) { return GramsPerKPa * pv; }
    // T + 2.4528 AH, degrees C: at AH = 0 it is the dry bulb where the
    // state's wet-bulb line meets dry air.
    static constexpr double WetBulbSum(double T, double AH) { return T + WetBulbPerMoisture * AH; }

    // Moisture content of saturated air at dry bulb T and pressure P, g/kg.
    // Grows without bound at the pole where the vapour pressure reaches P
    // (99.874 degrees C at 101.365 kPa) and is negative beyond it. Below
    // LowestModelTemperature the value at that temperature is returned.
    double SaturationMoisture(double T) const;
    // Dew point of moisture content AH, degrees C; about -19.12 for AH <= 0.
    double DewPointOf(double AH) const;
    // Wet bulb of the state (T, AH), degrees C, by interpolation in a table of
    // saturation temperatures 0, 5, ... 145; 0 beyond the table. The table
    // ends at its last temperature below the saturation pole; for a state
    // warmer than that, up to HighestDryBulb, the saturation temperature with
    // the state's sum is solved for instead.
    double WetBulbOf(double T, double AH) const;
    // Moisture content whose wet bulb at T first reaches WB, scanning 0, 0.1,
    // ... below 50 g/kg; 0 when none does. Not limited to saturation.
    float MoistureFromWetBulb(double T, double WB) const;
    // Moisture content whose dew point first reaches DP, by the same scan.
    float MoistureFromDewPoint(double DP) const;
    // Relative humidity of (T, AH), %; at most 100. A T past the saturation
    // pole is taken as HighestDryBulb, as in MoistureFromRH.
    double RelativeHumidityOf(double T, double AH) const;
    // Moisture content at T and relative humidity RH, g/kg; at most saturation.
    double MoistureFromRH(double T, double RH) const;
    // The same from the saturation moisture content at T (SaturationMoisture),
    // for callers that meet one dry bulb many times.
    static double MoistureFromRHAt(double saturation, double RH);
    // The warmest dry bulb at which the relations still describe air at P:
    // 100 degrees C, or below the saturation pole where that comes first (a
    // whole tenth of a degree, at least 0.05 degrees below it: 99.8 at
    // 101.365 kPa, 81.9 at 51.365 kPa). Beyond the pole the saturation
    // moisture content is negative and every derived property meaningless.
    double HighestDryBulb() const;
    // Fills every field but BarometricPressure from a dry bulb and a moisture
    // content: the dry bulb is limited to HighestDryBulb, the moisture content
    // to 0 .. saturation (a NaN moisture content counts as 0).
    void Set(double T, double AH);
};

// The saturation formula has its pole at -235 degrees C, and from about
// -229 degrees C upwards to it the vapour pressure underflows to zero (and a
// zero saturation value makes the relative humidity 0/0). The relations treat
// any colder dry bulb as this temperature, where every value is still finite;
// the saturation moisture there (about 1e-42 g/kg) is zero on any chart.
inline constexpr double LowestModelTemperature = -200.0;

// The value at x on the straight line through (x1, y1) and (x2, y2), without
// clamping; the mean of y1 and y2 when x1 equals x2 or either is NaN.
double Interpolate(float x, float x1, float x2, float y1, float y2);

// The cursor's and the arrow end point's states. The cursor's pressure is the
// pressure of every chart computation.
//
// Both are constant-initialised (constinit: the default constructor only
// stores constants), so they hold their defaults before any dynamic
// initialisation of any translation unit runs; no static-initialisation order
// can find them unbuilt, and the chart unit may use them from its own start-up.
extern constinit PsychroState CursorState;
extern constinit PsychroState ArrowState;
