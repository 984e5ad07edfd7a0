#include "calc/comfort_search.h"

#include <cmath>

namespace {

// One input's candidates, in whole units.
struct Plan {
    float ComfortConditions::*Field;
    int UnitsPerOne; // units in 1 clo, met, m/s or degree C
    int Back;        // the first candidate lies this many units below the value
    int Step;        // units from one candidate to the next
    int Lowest;      // the input's lower clamp
    int Last;        // candidates run while at most this (the upper clamp)
};

Plan PlanFor(ComfortInput input) {
    switch (input) {
    case ComfortInput::Clothing:
        return {&ComfortConditions::Clo, 100, 50, 1, 0, 400};
    case ComfortInput::Activity:
        return {&ComfortConditions::Met, 100, 50, 1, 0, 400};
    case ComfortInput::AirSpeed:
        return {&ComfortConditions::Vel, 100, 50, 1, 0, 200};
    case ComfortInput::RadiantTemperature:
        return {&ComfortConditions::Mrt, 10, 100, 10, -300, 700};
    }
    return {&ComfortConditions::Clo, 100, 50, 1, 0, 400};
}

float ValueOf(int units, const Plan& plan) {
    return static_cast<float>(static_cast<double>(units) / plan.UnitsPerOne);
}

} // namespace

ComfortSearchResult SearchComfortInput(const ComfortConditions& conditions, ComfortInput input,
                                       float targetVote) {
    const Plan plan = PlanFor(input);
    ComfortConditions w = conditions;
    // The present value in whole units, kept in the input's range as the
    // comfort model keeps it (NaN counts as below).
    double units = std::nearbyint(static_cast<double>(w.*plan.Field) * plan.UnitsPerOne);
    if (!(units >= plan.Lowest)) units = plan.Lowest;
    if (units > plan.Last) units = plan.Last;
    int first = static_cast<int>(units) - plan.Back;
    if (first < plan.Lowest) first = plan.Lowest;

    float bestDifference = 1000.0f;
    int best = first;
    for (int n = first; n <= plan.Last; n += plan.Step) {
        w.*plan.Field = ValueOf(n, plan);
        ComputePMV(w);
        const float d = std::fabs(targetVote - w.PMV);
        if (d < bestDifference) {
            bestDifference = d;
            best = n;
        }
    }
    return {ValueOf(best, plan), best / (plan.UnitsPerOne / 10)};
}
