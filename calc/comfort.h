#pragma once

// Thermal comfort after ISO 7730-1993: the Predicted Mean Vote (PMV) and the
// Predicted Percentage of Dissatisfied (PPD) from six conditions.
//
// Single precision throughout: each intermediate is rounded to float when it
// is stored, as in the standard's annex program.
class ComfortConditions {
  public:
    float Clo;         // clothing insulation, clo; clamped to 0..4
    float Met;         // activity (metabolic rate), met; clamped to 0..4
    float AirTemp;     // air temperature, degrees C
    float Mrt;         // mean radiant temperature, degrees C; clamped to -30..70
    float Vel;         // relative air speed, m/s; clamped to 0..2
    float RelHumidity; // relative humidity, %
    float PMV;         // output: 0 neutral, negative cool, positive warm
    float PPD;         // output: %, 5 to 100
};

// The comfort panel's conditions; zero until the main window sets them.
extern ComfortConditions ComfortData;

// Computes PMV and PPD of c. The clamps of the inputs are written back into c
// (a NaN input counts as below its range), so pass a copy to leave a record
// undisturbed. No external work; the vapour pressure always comes from the
// relative humidity. Always returns 1.
int ComputePMV(ComfortConditions& c);

// ComputePMV in two steps, for many humidities of one air: the clothing
// surface temperature's iteration and every heat loss that does not depend
// on the air's moisture are computed once, then each humidity costs a few
// operations. FinishComfort gives exactly what ComputePMV gives for the same
// record.
struct ComfortAir {
    float TA;            // the air temperature computed with
    float M, MW;         // metabolic rate and its part left as heat, W/m2
    float HL2, HL4, HL5; // sweating, dry respiration, radiation, W/m2
    float HL6;           // convection, W/m2
    float TS;            // thermal sensation coefficient
    double VapourFactor; // the saturation term of the air's vapour pressure
};
// The clamps of the inputs are written back into c, as ComputePMV does; its
// relative humidity, PMV and PPD are not read.
ComfortAir PrepareComfortAir(ComfortConditions& c);
// PMV and PPD of c at its relative humidity, for the air prepared from c.
void FinishComfort(const ComfortAir& air, ComfortConditions& c);
