#include "chart/chart_host.h"

namespace {

// What the chart talks to until the main window installs itself: headless
// tools and tests that do not care about the status bar or the data grid.
class SilentHost final : public ChartHost {
  public:
    void SetStatusText(const char*) override {}
    void ShowCursorData(PsychChartClass*, const PsychroState&) override {}
    void ShowRelativeData(PsychChartClass*, const PsychroState&, const PsychroState&) override {}
    void ShowNodeData(PsychChartClass*, int, float, float) override {}
    std::string ClimateDisplayTitle() override { return std::string(); }
};

constinit SilentHost silentHost;
constinit ChartHost* currentHost = &silentHost;

} // namespace

ChartHost& Host() {
    return *currentHost;
}

ChartHost* SetChartHost(ChartHost* host) {
    ChartHost* previous = currentHost;
    currentHost = host ? host : &silentHost;
    return previous;
}
