#include "calc/comfort.h"

#include <cmath>

ComfortConditions ComfortData;

namespace {

// A value below the range, or NaN, becomes the lower bound.
void Clamp(float& value, float low, float high) {
    if (!(value >= low))
        value = low;
    else if (value > high)
        value = high;
}

// The air temperatures the model computes with. The vapour-pressure formula
// has its pole at -235 degrees C and overflows just below it (the floor is
// that of the moist-air relations), and a thousand degrees from the comfort
// range the clothing iteration overflows single precision and the vote comes
// out NaN. Air beyond these limits is computed as air at the nearer limit:
// for a vote far off the scale either way, and a PPD of 100. The record
// keeps its own air temperature.
constexpr float LowestAirTemperature = -200.0f;
constexpr float HighestAirTemperature = 200.0f;

} // namespace

ComfortAir PrepareComfortAir(ComfortConditions& c) {
    // Every quantity is stored in single precision, and every right-hand side
    // is evaluated in double and rounded once on storing; operands are
    // widened explicitly where the expression would otherwise be float.
    using D = double;

    Clamp(c.Clo, 0, 4);
    Clamp(c.Met, 0, 4);
    Clamp(c.Vel, 0, 2);
    Clamp(c.Mrt, -30, 70);
    float TA = c.AirTemp;
    Clamp(TA, LowestAirTemperature, HighestAirTemperature);

    const float ICL = 0.155 * c.Clo; // m2 K/W
    const float M = 58.15 * c.Met;   // W/m2
    const float MW = M;              // no external work
    const float FCL = ICL < 0.078 ? 1 + 1.29 * ICL : 1.05 + 0.645 * ICL;
    const float HCF = 12.1 * std::sqrt(D(c.Vel));
    // Kelvin with the annex program's offset of 273.
    const float TAA = D(TA) + 273;
    const float TRA = D(c.Mrt) + 273;
    const float TCLA = TAA + (35.5 - TA) / (3.5 * (6.45 * ICL + 0.1));

    const float P1 = D(ICL) * FCL;
    const float P2 = 3.96 * P1;
    const float P3 = 100 * D(P1);
    const float P4 = D(P1) * TAA;
    const float P5 = 308.7 - 0.028 * MW + P2 * std::pow(0.01 * TRA, 4);

    // Clothing surface temperature (hundreds of kelvin), by iteration; after
    // the 50th pass the last values stand as if converged.
    float XN = 0.01 * TCLA;
    float XF = XN;
    float HC = 0;
    for (int N = 0;;) {
        XF = (D(XF) + XN) * 0.5;
        const float HCN = 2.38 * std::pow(std::fabs(100 * D(XF) - TAA), 0.25);
        HC = HCF > HCN ? HCF : HCN;
        XN = (P5 + D(P4) * HC - P2 * std::pow(D(XF), 4)) / (100 + D(P3) * HC);
        if (std::fabs(D(XN) - XF) < D(0.00015f)) break;
        if (++N == 50) break;
    }
    const float TCL = 100 * D(XN) - 273;

    // Heat losses, W/m2, but for the two of the air's moisture (skin
    // diffusion and latent respiration): sweating, dry respiration,
    // radiation, convection.
    ComfortAir air;
    air.TA = TA;
    air.M = M;
    air.MW = MW;
    air.HL2 = MW > 58.15 ? 0.42 * (MW - 58.15) : 0;
    air.HL4 = 0.0014 * M * (34 - D(TA));
    air.HL5 = 3.96 * FCL * (std::pow(D(XN), 4) - std::pow(0.01 * TRA, 4));
    air.HL6 = D(FCL) * HC * (D(TCL) - TA);
    air.TS = 0.303 * std::exp(-0.036 * M) + 0.028;
    air.VapourFactor = std::exp(16.6536 - 4030.183 / (D(TA) + 235));
    return air;
}

void FinishComfort(const ComfortAir& air, ComfortConditions& c) {
    using D = double;
    // Vapour pressure of the air, Pa.
    const float PA = D(c.RelHumidity) * 10 * air.VapourFactor;
    const float HL1 = 0.00305 * (5733 - 6.99 * air.MW - PA);
    const float HL3 = 0.000017 * air.M * (5867 - D(PA));
    c.PMV = air.TS * (D(air.MW) - HL1 - air.HL2 - HL3 - air.HL4 - air.HL5 - air.HL6);
    c.PPD = 100 - 95 * std::exp(-0.03353 * std::pow(D(c.PMV), 4) - 0.2179 * std::pow(D(c.PMV), 2));
}

int ComputePMV(ComfortConditions& c) {
    FinishComfort(PrepareComfortAir(c), c);
    return 1;
}
