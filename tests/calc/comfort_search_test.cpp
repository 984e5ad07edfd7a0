#include "calc/comfort_search.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct SearchCase {
    const char* name;
    ComfortInput input;
    float start;  // the searched input's value before the search
    float target; // the vote searched for
    float value;  // the best candidate
    int tenths;
};
std::ostream& operator<<(std::ostream& os, const SearchCase& c) {
    return os << c.name;
}

// The main window's start-up conditions with the air at 25 degrees C, 50 %.
ComfortConditions StartUp() {
    return ComfortConditions{1.0f, 1.5f, 25.0f, 25.0f, 0.5f, 50.0f, 0.0f, 0.0f};
}

float& Field(ComfortConditions& c, ComfortInput input) {
    switch (input) {
    case ComfortInput::Clothing:
        return c.Clo;
    case ComfortInput::Activity:
        return c.Met;
    case ComfortInput::AirSpeed:
        return c.Vel;
    case ComfortInput::RadiantTemperature:
        return c.Mrt;
    }
    return c.Clo;
}

class ComfortSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(ComfortSearch, FindsTheNearestCandidate) {
    const SearchCase& c = GetParam();
    ComfortConditions conditions = StartUp();
    Field(conditions, c.input) = c.start;
    const ComfortConditions before = conditions;
    const ComfortSearchResult best = SearchComfortInput(conditions, c.input, c.target);
    EXPECT_FLOAT_EQ(best.Value, c.value);
    EXPECT_EQ(best.Tenths, c.tenths);
    // The conditions searched are left as they were.
    EXPECT_EQ(conditions.Clo, before.Clo);
    EXPECT_EQ(conditions.Mrt, before.Mrt);
    EXPECT_EQ(conditions.PMV, before.PMV);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ComfortSearch,
    ::testing::Values(
        // PMV 0.506 at 0.75 clo; the slider can show 0.7.
        SearchCase{"clothing to +0.50", ComfortInput::Clothing, 1.0f, 0.5f, 0.75f, 7},
        // Nothing below the first candidate, 0.5 clo.
        SearchCase{"clothing to 0", ComfortInput::Clothing, 1.0f, 0.0f, 0.5f, 5},
        // The first candidate, -0.2 clo, is raised to 0.
        SearchCase{"clothing from 0.3 to -3", ComfortInput::Clothing, 0.3f, -3.0f, 0.0f, 0},
        // The last candidate: beyond the clothing slider's 3.0.
        SearchCase{"clothing to +3", ComfortInput::Clothing, 1.0f, 3.0f, 4.0f, 40},
        SearchCase{"activity to -3", ComfortInput::Activity, 1.5f, -3.0f, 1.0f, 10},
        SearchCase{"air speed to -3", ComfortInput::AirSpeed, 1.8f, -3.0f, 2.0f, 20},
        // From -25 degrees C the first candidate, -35, is raised to -30.
        SearchCase{"radiant from -25 to -3", ComfortInput::RadiantTemperature, -25.0f, -3.0f,
                   -30.0f, -300}));

// 25.3 degrees C gives the candidates 15.3, 16.3, ... 69.3, each exact: 24.3
// is whole tenths, 243, although 24.3f lies below 24.3.
TEST(ComfortSearch, RadiantCandidatesKeepTheirTenths) {
    ComfortConditions conditions = StartUp();
    ComfortConditions at = conditions;
    at.Mrt = 24.3f;
    ComputePMV(at);
    conditions.Mrt = 25.3f;
    const ComfortSearchResult best =
        SearchComfortInput(conditions, ComfortInput::RadiantTemperature, at.PMV);
    EXPECT_EQ(best.Value, 24.3f);
    EXPECT_EQ(best.Tenths, 243);
    // Below zero the tenths go toward zero, and stay exact.
    at.Mrt = -16.3f;
    ComputePMV(at);
    conditions.Mrt = -14.3f;
    const ComfortSearchResult cold =
        SearchComfortInput(conditions, ComfortInput::RadiantTemperature, at.PMV);
    EXPECT_EQ(cold.Value, -16.3f);
    EXPECT_EQ(cold.Tenths, -163);
}

} // namespace
