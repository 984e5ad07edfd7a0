#pragma once

#include "calc/comfort.h"

// The inverse comfort search: the value of one input whose PMV comes nearest
// a chosen vote, the other conditions held.
//
// The candidates start below the input's present value (0.5 clo, met or m/s
// below, or 10 degrees C for the radiant temperature) and rise in steps of
// 0.01 (1 degree C) up to the input's upper limit: 4.0 clo, 4.0 met,
// 2.0 m/s, 70 degrees C. A first candidate below the input's range is its
// lowest value, and the rest step on from there. Candidates are counted in
// whole hundredths (tenths of a degree), so each is exact and a best value
// that is a whole number of tenths gives exactly that many tenths. At most
// 401 candidates, each one ComputePMV.
enum class ComfortInput { Clothing, Activity, AirSpeed, RadiantTemperature };

struct ComfortSearchResult {
    float Value; // the best candidate; the earliest of equally near ones
    int Tenths;  // the whole tenths in it, toward zero: a slider position
};

// `conditions` is not changed; the search computes on a copy.
ComfortSearchResult SearchComfortInput(const ComfortConditions& conditions, ComfortInput input,
                                       float targetVote);
