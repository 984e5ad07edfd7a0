#include "calc/psychro_state.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

PsychroState AtPressure(double pressure) {
    PsychroState state;
    state.BarometricPressure = pressure;
    return state;
}

const PsychroState Standard = AtPressure(101.365);

// Read during this file's dynamic initialisation: the shared states must
// already hold their defaults, whatever order the linker chose.
const double CursorPressureAtStart = CursorState.BarometricPressure;
const double ArrowDryBulbAtStart = ArrowState.DryBulb;

// One relation evaluated at one point, with the expected value and the
// tolerance of the precision the value is known to.
struct RelationCase {
    const char* name;
    double (*compute)();
    double expected;
    double tolerance;
};

void PrintTo(const RelationCase& c, std::ostream* os) {
    *os << c.name;
}

class Relation : public ::testing::TestWithParam<RelationCase> {};

TEST_P(Relation, GivesTheKnownValue) {
    const RelationCase& c = GetParam();
    EXPECT_NEAR(c.compute(), c.expected, c.tolerance) << c.name;
}

// Candidates of the moisture scans, as the scans accumulate them: 0.1 added
// in double and rounded to single precision each step.
constexpr float Candidate91 = 8.99999809f;
constexpr float Candidate78 = 7.69999504f;
static_assert(Candidate91 < 9.0f && Candidate91 > 8.9999f);
static_assert(Candidate78 < 7.7f && Candidate78 > 7.6999f);

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, Relation,
    ::testing::Values(
        RelationCase{"saturation 0", [] { return Standard.SaturationMoisture(0); }, 3.759, 5e-4},
        RelationCase{"saturation 20", [] { return Standard.SaturationMoisture(20); }, 14.681, 5e-4},
        RelationCase{"saturation 25", [] { return Standard.SaturationMoisture(25); }, 20.064, 5e-4},
        RelationCase{"saturation 50", [] { return Standard.SaturationMoisture(50); }, 86.199, 5e-4},
        RelationCase{"saturation 25 at 51.365 kPa",
                     [] { return AtPressure(51.365).SaturationMoisture(25); }, 40.878, 5e-4},
        RelationCase{"saturation 100, beyond the pole",
                     [] { return Standard.SaturationMoisture(100); }, -137690, 10},
        RelationCase{"dew point 10 g/kg", [] { return Standard.DewPointOf(10); }, 14.065, 5e-4},
        RelationCase{"dew point of saturation at 25",
                     [] { return Standard.DewPointOf(Standard.SaturationMoisture(25)); }, 25, 1e-9},
        RelationCase{"dew point 0 g/kg", [] { return Standard.DewPointOf(0); }, -19.119, 5e-4},
        RelationCase{"dew point 0.1 g/kg", [] { return Standard.DewPointOf(0.1); }, -40.967, 5e-4},
        RelationCase{"wet bulb 25, 10", [] { return Standard.WetBulbOf(25, 10); }, 17.829, 5e-4},
        RelationCase{"wet bulb at a table point",
                     [] { return Standard.WetBulbOf(20, Standard.SaturationMoisture(20)); }, 20, 0},
        RelationCase{"wet bulb 0, 0, extrapolated", [] { return Standard.WetBulbOf(0, 0); }, -5.126,
                     5e-4},
        RelationCase{"wet bulb beyond the table", [] { return Standard.WetBulbOf(25, 5000); }, 0,
                     0},
        RelationCase{"moisture from wet bulb 25, 17",
                     [] { return double(Standard.MoistureFromWetBulb(25, 17)); }, Candidate91, 0},
        RelationCase{"moisture from wet bulb 25, 26, above saturation",
                     [] { return double(Standard.MoistureFromWetBulb(25, 26)); }, 21.9, 1e-4},
        RelationCase{"moisture from wet bulb never reached",
                     [] { return double(Standard.MoistureFromWetBulb(25, 60)); }, 0, 0},
        RelationCase{"moisture from dew point 10",
                     [] { return double(Standard.MoistureFromDewPoint(10)); }, Candidate78, 0},
        RelationCase{"moisture from dew point -30",
                     [] { return double(Standard.MoistureFromDewPoint(-30)); }, 0, 0},
        RelationCase{"relative humidity 25, 10", [] { return Standard.RelativeHumidityOf(25, 10); },
                     49.841, 5e-4},
        RelationCase{"relative humidity 25, 30", [] { return Standard.RelativeHumidityOf(25, 30); },
                     100, 1e-12},
        RelationCase{
            "moisture from 150 %",
            [] { return Standard.MoistureFromRH(25, 150) - Standard.SaturationMoisture(25); }, 0,
            0},
        RelationCase{"moisture from 50 %", [] { return Standard.MoistureFromRH(25, 50); }, 10.032,
                     5e-4},
        // Past the boiling point (81.97 degrees C at 51.365 kPa) the
        // relative-humidity relations read the air at the highest dry bulb.
        RelationCase{"relative humidity past the pole",
                     [] { return AtPressure(51.365).RelativeHumidityOf(95, 1000); },
                     1000 / AtPressure(51.365).SaturationMoisture(81.9) * 100, 1e-12},
        RelationCase{"moisture from relative humidity past the pole",
                     [] { return AtPressure(51.365).MoistureFromRH(95, 50); },
                     0.5 * AtPressure(51.365).SaturationMoisture(81.9), 1e-9},
        RelationCase{"interpolate, equal x1 and x2", [] { return Interpolate(3, 1, 1, 4, 6); }, 5,
                     0},
        RelationCase{"interpolate, extrapolated", [] { return Interpolate(3, 1, 2, 10, 20); }, 30,
                     0},
        RelationCase{"interpolate, x1 not a number",
                     [] { return Interpolate(3, float(NaN), 2, 10, 20); }, 15, 0},
        RelationCase{"interpolate, x2 not a number",
                     [] { return Interpolate(3, 1, float(NaN), 10, 20); }, 15, 0}));

// Expected fields after Set; NaN where a row does not pin the field down.
struct SetCase {
    const char* name;
    double dryBulb, absHumidity;
    double expected[9]; // in the record's field order
};

void PrintTo(const SetCase& c, std::ostream* os) {
    *os << c.name;
}

class SetState : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetState, FillsEveryFieldButThePressure) {
    const SetCase& c = GetParam();
    PsychroState state = AtPressure(101.365);
    state.Set(c.dryBulb, c.absHumidity);
    const double fields[9] = {state.DryBulb,        state.WetBulb,        state.AbsHumidity,
                              state.RelHumidity,    state.VapourPressure, state.BarometricPressure,
                              state.SpecificVolume, state.DewPoint,       state.Enthalpy};
    const char* names[9] = {"DryBulb",        "WetBulb",        "AbsHumidity",
                            "RelHumidity",    "VapourPressure", "BarometricPressure",
                            "SpecificVolume", "DewPoint",       "Enthalpy"};
    for (int i = 0; i < 9; ++i) {
        if (!std::isnan(c.expected[i])) {
            EXPECT_NEAR(fields[i], c.expected[i], 5e-4) << names[i];
        }
    }
}

const double Saturation25 = Standard.SaturationMoisture(25);

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, SetState,
    ::testing::Values(
        SetCase{"25, 10", 25, 10, {25, 17.829, 10, 49.841, 1.6, 101.365, 0.858, 14.065, 50.253}},
        // The saturation pole lies at 99.874 degrees C: the dry bulb stops
        // short of it, where the air still has its moisture content.
        SetCase{"120, 5: limited below boiling",
                120,
                5,
                {99.8, NaN, 5, NaN, 0.8, 101.365, NaN, NaN, 99.8 + 2.525252525 * 5}},
        SetCase{
            "25, -3: no negative moisture", 25, -3, {25, NaN, 0, 0, 0, 101.365, NaN, -19.119, 25}},
        SetCase{
            "25, not a number: moisture 0", 25, NaN, {25, NaN, 0, 0, 0, 101.365, NaN, -19.119, 25}},
        // Saturated air: the wet bulb and the dew point are the dry bulb.
        SetCase{"25, 30: limited to saturation",
                25,
                30,
                {25, 25, Saturation25, 100, NaN, 101.365, NaN, 25, NaN}}));

// The data grid and the chart's lines invert Set's linear relations; those
// inverses and the scans must bring back the state they came from.
struct RoundTripCase {
    double pressure, dryBulb, absHumidity;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.pressure << " kPa, " << c.dryBulb << " C, " << c.absHumidity << " g/kg";
}

class SetRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(SetRoundTrip, InversesBringBackTheState) {
    const RoundTripCase& c = GetParam();
    PsychroState state = AtPressure(c.pressure);
    state.Set(c.dryBulb, c.absHumidity);
    const double ah = state.AbsHumidity;
    ASSERT_NEAR(ah, c.absHumidity, 1e-12) << "the case must lie below saturation";

    EXPECT_NEAR(PsychroState::DryBulbFromVolume(state.SpecificVolume, ah), c.dryBulb, 1e-9);
    EXPECT_NEAR(PsychroState::DryBulbFromEnthalpy(state.Enthalpy, ah), c.dryBulb, 1e-9);
    EXPECT_NEAR(PsychroState::MoistureFromVapourPressure(state.VapourPressure), ah, 1e-12);
    EXPECT_NEAR(state.MoistureFromRH(c.dryBulb, state.RelHumidity), ah, 1e-9);
    EXPECT_NEAR(state.RelativeHumidityOf(c.dryBulb, ah), state.RelHumidity, 1e-9);
    // The scans step 0.1 g/kg upwards and stop at the first candidate that
    // reaches the target: at or above the moisture content, by less than a
    // step. (Dew points at or below -19.12 degrees C are not found: the first
    // candidate, 0 g/kg, already reaches them.)
    const float fromDewPoint = state.MoistureFromDewPoint(state.DewPoint);
    EXPECT_GE(fromDewPoint, ah - 1e-4);
    EXPECT_LT(fromDewPoint, ah + 0.1);
    const float fromWetBulb = state.MoistureFromWetBulb(c.dryBulb, state.WetBulb);
    EXPECT_GE(fromWetBulb, ah - 1e-4);
    EXPECT_LT(fromWetBulb, ah + 0.1);
}

INSTANTIATE_TEST_SUITE_P(
    StatesAndPressures, SetRoundTrip,
    ::testing::Values(RoundTripCase{101.365, 25, 10}, RoundTripCase{101.365, 5, 3.2},
                      RoundTripCase{101.365, 38.5, 27.35}, RoundTripCase{51.365, 20, 15.05},
                      RoundTripCase{131.365, 45, 20.5}, RoundTripCase{101.365, 12.5, 1.55}));

// The linear relations hold off the chart too: a value typed into the data
// grid may name air colder than freezing, or wetter than saturation, which
// Set would clamp.
struct LinearCase {
    double dryBulb, absHumidity;
};

void PrintTo(const LinearCase& c, std::ostream* os) {
    *os << c.dryBulb << " C, " << c.absHumidity << " g/kg";
}

class LinearRelations : public ::testing::TestWithParam<LinearCase> {};

TEST_P(LinearRelations, InversesUndoTheForwardRelations) {
    const LinearCase& c = GetParam();
    const double volume = PsychroState::SpecificVolumeOf(c.dryBulb, c.absHumidity);
    const double enthalpy = PsychroState::EnthalpyOf(c.dryBulb, c.absHumidity);
    const double pressure = PsychroState::VapourPressureOf(c.absHumidity);
    EXPECT_NEAR(PsychroState::DryBulbFromVolume(volume, c.absHumidity), c.dryBulb, 1e-9);
    EXPECT_NEAR(PsychroState::DryBulbFromEnthalpy(enthalpy, c.absHumidity), c.dryBulb, 1e-9);
    EXPECT_NEAR(PsychroState::MoistureFromVapourPressure(pressure), c.absHumidity, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(AnyState, LinearRelations,
                         ::testing::Values(LinearCase{-30, 0}, LinearCase{0, 3.759},
                                           LinearCase{25, 45}, LinearCase{95, 120.5}));

TEST(PsychroStateConstruction, DefaultsAreTwentyFiveDegreesSixtyPercent) {
    const PsychroState state;
    EXPECT_EQ(state.DryBulb, 25);
    EXPECT_EQ(state.RelHumidity, 60);
    EXPECT_EQ(state.BarometricPressure, 101.365);
}

TEST(PsychroStateConstruction, CopyCarriesOnlyDryBulbHumidityAndPressure) {
    PsychroState original = AtPressure(84.0);
    original.Set(30, 12);
    const PsychroState copy(original);
    EXPECT_EQ(copy.DryBulb, 30);
    EXPECT_EQ(copy.RelHumidity, original.RelHumidity);
    EXPECT_EQ(copy.BarometricPressure, 84.0);
    EXPECT_EQ(copy.AbsHumidity, 0);
    EXPECT_EQ(copy.WetBulb, 0);
    EXPECT_EQ(copy.Enthalpy, 0);

    PsychroState assigned;
    assigned = original;
    EXPECT_EQ(assigned.AbsHumidity, 12);
    EXPECT_EQ(assigned.WetBulb, original.WetBulb);
}

TEST(SharedStates, HoldTheirDefaultsBeforeAnyDynamicInitialisation) {
    EXPECT_EQ(CursorPressureAtStart, 101.365);
    EXPECT_EQ(ArrowDryBulbAtStart, 25);
}

// At -235 degrees C the saturation formula divides by zero, just below it its
// power overflows, and from about -229.7 degrees C up to the pole its vapour
// pressure underflows to 0 (so the relative humidity would be 0/0). Colder
// dry bulbs are taken as the lowest temperature of the model.
class BelowTheModel : public ::testing::TestWithParam<double> {};

TEST_P(BelowTheModel, GivesFiniteStatesAtTheLowestTemperature) {
    const double t = GetParam();
    PsychroState state;
    EXPECT_EQ(state.SaturationMoisture(t), state.SaturationMoisture(LowestModelTemperature));
    EXPECT_GT(state.SaturationMoisture(t), 0);
    for (double ah : {0.0, 1e-50, 1.0}) {
        state.Set(t, ah);
        EXPECT_EQ(state.DryBulb, t);
        for (double field :
             {state.WetBulb, state.AbsHumidity, state.RelHumidity, state.VapourPressure,
              state.SpecificVolume, state.DewPoint, state.Enthalpy})
            EXPECT_TRUE(std::isfinite(field)) << "dry bulb " << t << ", moisture " << ah;
        EXPECT_GE(state.RelHumidity, 0);
        EXPECT_LE(state.RelHumidity, 100);
        EXPECT_TRUE(std::isfinite(state.RelativeHumidityOf(t, ah)));
        EXPECT_TRUE(std::isfinite(state.MoistureFromRH(t, 50)));
    }
}

INSTANTIATE_TEST_SUITE_P(Temperatures, BelowTheModel,
                         ::testing::Values(-200.5, -229.8, -234.99, -235.0, -235.01, -238.0, -240.8,
                                           -241.0, -300.0, -1e6));

TEST(LowestModelTemperature, LeavesWarmerTemperaturesAsComputed) {
    // The floor is a plateau below it, not a shift above it: the saturation
    // moisture still falls all the way down to it.
    EXPECT_GT(Standard.SaturationMoisture(-199.0), Standard.SaturationMoisture(-200.0));
    EXPECT_GT(Standard.SaturationMoisture(-100.0), Standard.SaturationMoisture(-199.0));
    EXPECT_LT(Standard.SaturationMoisture(-200.0), 1e-40);
}

// The warmest dry bulb of the model at each pressure: a tenth of a degree
// below the saturation pole, where the saturation moisture content is still
// finite and positive and, just past it, negative; never above 100.
struct HighestCase {
    double pressure;
    double highest;
};

class HighestDryBulb : public ::testing::TestWithParam<HighestCase> {};

TEST_P(HighestDryBulb, StopsJustShortOfThePole) {
    const PsychroState air = AtPressure(GetParam().pressure);
    const double highest = air.HighestDryBulb();
    EXPECT_DOUBLE_EQ(highest, GetParam().highest);
    const double saturation = air.SaturationMoisture(highest);
    EXPECT_TRUE(std::isfinite(saturation));
    EXPECT_GT(saturation, air.SaturationMoisture(highest - 0.1)); // still rising
    if (highest < 100) {
        EXPECT_LT(air.SaturationMoisture(highest + 0.15), 0); // the pole is near
    }
}

INSTANTIATE_TEST_SUITE_P(Pressures, HighestDryBulb,
                         ::testing::Values(HighestCase{51.365, 81.9}, HighestCase{60, 85.8},
                                           HighestCase{80, 93.3}, HighestCase{101.365, 99.8},
                                           HighestCase{110, 100}, HighestCase{131.365, 100}));

// Air warmer than the wet-bulb table's last temperature below the pole (80
// degrees C at 51.365 kPa, 95 at 101.365) still has a wet bulb between that
// temperature and its dry bulb, rising with the moisture content up to the
// dry bulb itself at saturation.
struct NearPoleCase {
    double pressure;
    double dryBulb;
    double lastTableTemperature;
};

class WetBulbNearThePole : public ::testing::TestWithParam<NearPoleCase> {};

TEST_P(WetBulbNearThePole, LiesBetweenTheTableAndTheDryBulb) {
    const NearPoleCase& c = GetParam();
    const PsychroState air = AtPressure(c.pressure);
    const double saturation = air.SaturationMoisture(c.dryBulb);
    double previous = -1e9;
    for (double fraction : {0.9, 0.97, 0.99, 1.0}) {
        const double wetBulb = air.WetBulbOf(c.dryBulb, fraction * saturation);
        EXPECT_GT(wetBulb, c.lastTableTemperature) << fraction;
        EXPECT_LE(wetBulb, c.dryBulb + 1e-4) << fraction;
        EXPECT_GE(wetBulb, previous) << fraction;
        previous = wetBulb;
    }
    EXPECT_NEAR(previous, c.dryBulb, 1e-6); // saturated air
    PsychroState state = air;
    state.Set(c.dryBulb, 2 * saturation);
    EXPECT_GT(state.WetBulb, c.lastTableTemperature);
}

INSTANTIATE_TEST_SUITE_P(Pressures, WetBulbNearThePole,
                         ::testing::Values(NearPoleCase{51.365, 81.9, 80},
                                           NearPoleCase{51.365, 81, 80},
                                           NearPoleCase{101.365, 99.8, 95},
                                           NearPoleCase{101.365, 97, 95}));

} // namespace
