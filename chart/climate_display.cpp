// The climate displays over the chart. Not drawn yet.

#include "chart/psych_chart.h"

void PsychChartClass::DrawClimate() {}

int ColourBlend(int a, int b, float fraction) {
    int result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int from = (a >> shift) & 0xFF;
        const int to = (b >> shift) & 0xFF;
        const int mixed = static_cast<int>(from + (to - from) * fraction) & 0xFF;
        result |= mixed << shift;
    }
    return result;
}
