// The teaching overlays. Until the overlays are drawn, a request only
// records the type, which the next full drawing makes current.

#include "chart/psych_chart.h"

int PsychChartClass::SetHighlight(int type) {
    HighlightRequest = type;
    return 1;
}

void PsychChartClass::DrawHighlight(int, int) {}
