// The comfort shading of the chart area. Not drawn yet.

#include "chart/psych_chart.h"

void PsychChartClass::DrawComfortShading() {}
