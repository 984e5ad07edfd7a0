/*
 * Checks the comfort vote (PMV) and the percentage of dissatisfied (PPD) that ComputePMV writes
 * into the record it is given. The tests run it on a local record and read the results, and where
 * it matters the corrected inputs, back from that same record. Clothing, activity, radiant
 * temperature and air speed are clamped in the record itself, while an extreme air temperature
 * stays there as given and is limited only inside the calculation. Tables of cases cover ordinary
 * and out-of-range inputs, published check values, and air far too cold or too hot for the model.
 */
#include "calc/comfort.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// For inputs only: NaN does not equal itself, so an expected field holding it would fail
// EXPECT_EQ.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// The arguments stand in the field order of ComfortConditions, which is filled by position. They
// are all floats, so two swapped arguments would still compile. The two zeros are PMV and PPD, so
// a result that was never written shows up as 0.
ComfortConditions Conditions(float clo, float met, float airTemp, float mrt, float vel,
                             float relHumidity) {
    return ComfortConditions{clo, met, airTemp, mrt, vel, relHumidity, 0, 0};
}

struct PmvCase {
    const char* name;
    ComfortConditions input;
    float pmv, pmvTolerance;
    float ppd, ppdTolerance;
    ComfortConditions clampedInput; // PMV and PPD fields unused
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of PmvCase.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const PmvCase& c, std::ostream* os) {
    *os << c.name;
}

class Pmv : public ::testing::TestWithParam<PmvCase> {};

TEST_P(Pmv, GivesVoteAndDissatisfiedAndWritesTheClampsBack) {
    const PmvCase& c = GetParam();
    ComfortConditions record = c.input;
    // The return value is 1 for clamped and NaN inputs too, so it does not tell a caller that an
    // input was changed.
    EXPECT_EQ(ComputePMV(record), 1);
    EXPECT_NEAR(record.PMV, c.pmv, c.pmvTolerance);
    EXPECT_NEAR(record.PPD, c.ppd, c.ppdTolerance);
    // Compared exactly: an input in range must come back untouched, and one out of range must
    // become the limit itself.
    EXPECT_EQ(record.Clo, c.clampedInput.Clo);
    EXPECT_EQ(record.Met, c.clampedInput.Met);
    EXPECT_EQ(record.AirTemp, c.clampedInput.AirTemp);
    EXPECT_EQ(record.Mrt, c.clampedInput.Mrt);
    EXPECT_EQ(record.Vel, c.clampedInput.Vel);
    EXPECT_EQ(record.RelHumidity, c.clampedInput.RelHumidity);

    // The clamped inputs are stable: a second computation changes nothing.
    ComfortConditions again = record;
    // The copy also carries the first run's PMV and PPD, so equal results show that old results do
    // not feed into new ones.
    ComputePMV(again);
    EXPECT_EQ(again.PMV, record.PMV);
    EXPECT_EQ(again.PPD, record.PPD);
    EXPECT_EQ(again.Clo, record.Clo);
    EXPECT_EQ(again.Mrt, record.Mrt);
}

// The clamping rows pin the ranges: clothing and activity 0 to 4, radiant temperature -30 to 70,
// air speed 0 to 2. NaN goes to the lower limit, which is why the last two rows expect the same
// vote. The vote itself is not limited to the scale of -3 to +3: those rows give -92.77.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, Pmv,
    ::testing::Values(PmvCase{"start-up conditions at 25 degrees, 50 %",
                              Conditions(1.0f, 1.5f, 25, 25, 0.5f, 50), 0.813f, 5e-4f, 18.93f,
                              5e-3f, Conditions(1.0f, 1.5f, 25, 25, 0.5f, 50)},
                      PmvCase{"light clothing", Conditions(0.5f, 1.2f, 22, 22, 0.1f, 60), -0.754f,
                              5e-4f, 16.96f, 5e-3f, Conditions(0.5f, 1.2f, 22, 22, 0.1f, 60)},
                      PmvCase{"near neutral", Conditions(1.0f, 1.0f, 23, 23, 0.1f, 50), -0.079f,
                              5e-4f, 5.13f, 5e-3f, Conditions(1.0f, 1.0f, 23, 23, 0.1f, 50)},
                      PmvCase{"naked, still air", Conditions(0, 1.0f, 30, 30, 0, 50), 0.801f, 5e-4f,
                              18.54f, 5e-3f, Conditions(0, 1.0f, 30, 30, 0, 50)},
                      PmvCase{"every input above its range", Conditions(5, 5, 25, 80, 3, 50),
                              3.988f, 5e-4f, 99.999f, 5e-4f, Conditions(4, 4, 25, 70, 2, 50)},
                      PmvCase{"radiant temperature not a number",
                              Conditions(1.0f, 1.5f, 25, NaN, 0.5f, 50), -1.718f, 5e-4f, 62.70f,
                              5e-3f, Conditions(1.0f, 1.5f, 25, -30, 0.5f, 50)},
                      PmvCase{"every input below its range", Conditions(-1, -1, 25, -40, -1, 50),
                              -92.77f, 5e-3f, 100, 5e-3f, Conditions(0, 0, 25, -30, 0, 50)},
                      PmvCase{"clothing, activity and air speed not numbers",
                              Conditions(NaN, NaN, 25, -40, NaN, 50), -92.77f, 5e-3f, 100, 5e-3f,
                              Conditions(0, 0, 25, -30, 0, 50)}));

// Published check values (external work 0): ISO 7730:2005 Annex D Table D.1
// (PMV to 0.01, PPD to whole percent) and the ASHRAE 55-2017 PMV validation
// table. The annex program that the model follows reproduces them within
// about 0.006 PMV and 0.5 % PPD.
struct CheckValue {
    const char* name;
    // This order differs from that of ComfortConditions: activity and clothing come last here but
    // first there. The test therefore passes the fields by name through Conditions.
    float airTemp, mrt, vel, relHumidity, met, clo;
    float pmv, ppd;
};

void PrintTo(const CheckValue& c, std::ostream* os) {
    *os << c.name;
}

class PmvCheckValue : public ::testing::TestWithParam<CheckValue> {};

TEST_P(PmvCheckValue, LiesWithinAHundredthOfTheStandard) {
    const CheckValue& c = GetParam();
    ComfortConditions record = Conditions(c.clo, c.met, c.airTemp, c.mrt, c.vel, c.relHumidity);
    ComputePMV(record);
    // The first row shows the margin: the same inputs give -0.754 and 16.96 in the "light
    // clothing" case above, against the published -0.75 and 17.
    EXPECT_NEAR(record.PMV, c.pmv, 0.01);
    EXPECT_NEAR(record.PPD, c.ppd, 1.0);
}

// Rows 04, 05, 09 and 10 of the ISO set have different air and radiant temperatures, so they would
// reveal the two being exchanged.
INSTANTIATE_TEST_SUITE_P(
    Iso7730AndAshrae55, PmvCheckValue,
    ::testing::Values(
        CheckValue{"ISO7730-D1-01", 22, 22, 0.1f, 60, 1.2f, 0.5f, -0.75f, 17},
        CheckValue{"ISO7730-D1-02", 27, 27, 0.1f, 60, 1.2f, 0.5f, 0.77f, 17},
        CheckValue{"ISO7730-D1-03", 27, 27, 0.3f, 60, 1.2f, 0.5f, 0.44f, 9},
        CheckValue{"ISO7730-D1-04", 23.5f, 25.5f, 0.1f, 60, 1.2f, 0.5f, -0.01f, 5},
        CheckValue{"ISO7730-D1-05", 23.5f, 25.5f, 0.3f, 60, 1.2f, 0.5f, -0.55f, 11},
        CheckValue{"ISO7730-D1-06", 19, 19, 0.1f, 40, 1.2f, 1, -0.60f, 13},
        CheckValue{"ISO7730-D1-07", 23.5f, 23.5f, 0.1f, 40, 1.2f, 1, 0.36f, 8},
        CheckValue{"ISO7730-D1-08", 23.5f, 23.5f, 0.3f, 40, 1.2f, 1, 0.12f, 5},
        CheckValue{"ISO7730-D1-09", 23, 21, 0.1f, 40, 1.2f, 1, 0.05f, 5},
        CheckValue{"ISO7730-D1-10", 23, 21, 0.3f, 40, 1.2f, 1, -0.16f, 6},
        CheckValue{"ISO7730-D1-11", 22, 22, 0.1f, 60, 1.6f, 0.5f, 0.05f, 5},
        CheckValue{"ISO7730-D1-12", 27, 27, 0.1f, 60, 1.6f, 0.5f, 1.17f, 34},
        CheckValue{"ISO7730-D1-13", 27, 27, 0.3f, 60, 1.6f, 0.5f, 0.95f, 24},
        CheckValue{"ASHRAE55-2017-1", 19.6f, 19.6f, 0.1f, 86, 1.1f, 1, -0.47f, 9.7f},
        CheckValue{"ASHRAE55-2017-2", 23.9f, 23.9f, 0.1f, 66, 1.1f, 1, 0.48f, 9.8f},
        CheckValue{"ASHRAE55-2017-3", 25.7f, 25.7f, 0.1f, 15, 1.1f, 1, 0.53f, 10.8f},
        CheckValue{"ASHRAE55-2017-4", 21.2f, 21.2f, 0.1f, 20, 1.1f, 1, -0.48f, 9.7f},
        CheckValue{"ASHRAE55-2017-5", 23.6f, 23.6f, 0.1f, 67, 1.1f, 0.5f, -0.47f, 9.7f},
        CheckValue{"ASHRAE55-2017-6", 26.8f, 26.8f, 0.1f, 56, 1.1f, 0.5f, 0.52f, 10.6f},
        CheckValue{"ASHRAE55-2017-7", 27.9f, 27.9f, 0.1f, 13, 1.1f, 0.5f, 0.50f, 10.2f},
        CheckValue{"ASHRAE55-2017-8", 24.7f, 24.7f, 0.1f, 16, 1.1f, 0.5f, -0.49f, 9.9f}));

// The vapour-pressure formula divides by zero at -235 degrees C and
// overflows just below it, and far colder air overflows the clothing
// iteration; such air is computed as air at the model's lowest temperature.
// Nothing may come out infinite or NaN (the comfort panel would show "NAN"),
// and the air temperature itself stays as given.
class PmvBelowTheModel : public ::testing::TestWithParam<float> {};

TEST_P(PmvBelowTheModel, StaysFinite) {
    const float airTemp = GetParam();
    ComfortConditions record = Conditions(1.0f, 1.5f, airTemp, 25, 0.5f, 50);
    ComputePMV(record);
    // isfinite is false for NaN as well as for infinity, so one check covers both.
    EXPECT_TRUE(std::isfinite(record.PMV)) << airTemp;
    EXPECT_LT(record.PMV, -3);
    // Exactly 100: with a vote this far out, the part subtracted from 100 must vanish in single
    // precision. At a vote of 3.988 it is still visible, as 99.999.
    EXPECT_EQ(record.PPD, 100);
    EXPECT_EQ(record.AirTemp, airTemp);
}

// The values close in on -235 from both sides, then run out to minus infinity, which still passes
// the equality check on the air temperature.
INSTANTIATE_TEST_SUITE_P(AirTemperatures, PmvBelowTheModel,
                         ::testing::Values(-200.5f, -229.8f, -234.99f, -235.0f, -235.01f, -238.0f,
                                           -240.8f, -241.0f, -300.0f, -1000.0f, -1e4f, -1e30f,
                                           -std::numeric_limits<float>::infinity()));

// Far hotter air than any chart shows overflows the iteration the same way.
class PmvAboveTheModel : public ::testing::TestWithParam<float> {};

TEST_P(PmvAboveTheModel, StaysFinite) {
    const float airTemp = GetParam();
    ComfortConditions record = Conditions(1.0f, 1.5f, airTemp, 25, 0.5f, 50);
    ComputePMV(record);
    EXPECT_TRUE(std::isfinite(record.PMV)) << airTemp;
    // The sign matters as much as finiteness: hot air must not come out as a cold vote.
    EXPECT_GT(record.PMV, 3);
    EXPECT_EQ(record.PPD, 100);
    EXPECT_EQ(record.AirTemp, airTemp);
}

INSTANTIATE_TEST_SUITE_P(AirTemperatures, PmvAboveTheModel,
                         ::testing::Values(250.0f, 1000.0f, 1e4f, 1e30f,
                                           std::numeric_limits<float>::infinity()));

// Kept apart from the two suites above because a NaN air temperature has no warm or cold side to
// expect and could not pass their check that it is unchanged.
TEST(PmvAirTemperature, NotANumberGivesAFiniteVote) {
    ComfortConditions record =
        Conditions(1.0f, 1.5f, std::numeric_limits<float>::quiet_NaN(), 25, 0.5f, 50);
    ComputePMV(record);
    EXPECT_TRUE(std::isfinite(record.PMV));
    EXPECT_TRUE(std::isfinite(record.PPD));
}

// This reads the shared global record, so it holds only while no earlier test in the same program
// writes to it. The tests above use local records.
TEST(ComfortData, IsZeroUntilTheProgramSetsIt) {
    EXPECT_EQ(ComfortData.Clo, 0);
    EXPECT_EQ(ComfortData.AirTemp, 0);
    EXPECT_EQ(ComfortData.PMV, 0);
    EXPECT_EQ(ComfortData.PPD, 0);
}

} // namespace
