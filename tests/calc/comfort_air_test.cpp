#include <gtest/gtest.h>

#include <limits>

#include "calc/comfort.h"

namespace {

// One prepared air serves every humidity at that air temperature, with the
// very votes of ComputePMV, clamps included.
TEST(ComfortAir, GivesComputePMVsVoteAtEveryHumidity) {
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    const ComfortConditions airs[] = {
        {1.0f, 1.5f, 25.5f, 25.0f, 0.5f, 0, 0, 0},   // the start-up conditions
        {0.0f, 1.0f, 30.5f, 30.0f, 0.0f, 0, 0, 0},   // no clothing
        {5.0f, 5.0f, 40.5f, 80.0f, 3.0f, 0, 0, 0},   // every input above its range
        {-1.0f, -1.0f, -20.5f, NaN, -1.0f, 0, 0, 0}, // below, and a radiant NaN
        {1.0f, 1.2f, -1e30f, 20.0f, 0.1f, 0, 0, 0},  // air far beyond any chart
    };
    for (const ComfortConditions& start : airs) {
        SCOPED_TRACE(start.AirTemp);
        ComfortConditions prepared = start;
        const ComfortAir air = PrepareComfortAir(prepared);
        for (const float rh : {0.0f, 2.5f, 20.0f, 47.5f, 75.0f, 97.5f, 100.0f}) {
            SCOPED_TRACE(rh);
            ComfortConditions whole = start;
            whole.RelHumidity = rh;
            ComputePMV(whole);
            prepared.RelHumidity = rh;
            FinishComfort(air, prepared);
            EXPECT_EQ(prepared.PMV, whole.PMV);
            EXPECT_EQ(prepared.PPD, whole.PPD);
            EXPECT_EQ(prepared.Clo, whole.Clo);
            EXPECT_EQ(prepared.Met, whole.Met);
            EXPECT_EQ(prepared.Mrt, whole.Mrt);
            EXPECT_EQ(prepared.Vel, whole.Vel);
        }
    }
}

} // namespace
