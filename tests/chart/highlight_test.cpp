// The teaching overlays: how a request changes what the chart shows, the
// highlighted line families, and the process diagrams around the cursor.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "chart/highlight_texts.h"
#include "platform/canvas.h"
#include "tests/chart/overlay_fixture.h"

namespace {

// ---------------------------------------------------------------- requests

struct Switches {
    // The four chart fields a request can touch, in the order the table's braces fill them.
    // Highlight is the overlay on the picture and HighlightRequest the one asked for, so the two
    // differ while a request waits for its drawing. enthalpy is 1 when enthalpy lines replace the
    // wet bulb lines, vapour is 1 when vapour pressure lines replace the moisture lines.
    int highlight, request, enthalpy, vapour;
};

// One transition: the fields before the call, the type passed to SetHighlight, and what must hold
// afterwards.
struct RequestCase {
    const char* name;
    Switches before;
    int type;
    // SetHighlight's return value. 1 tells the caller to do the full drawing; the rows with 0 are
    // the ones where SetHighlight has drawn already, so result and drew add up to 1 in every row.
    int result;
    // In the rows with result 1 the highlight keeps its old value and the request alone changes,
    // as in {3, 3} to {3, 1}. In the rows that drew, both fields end equal.
    Switches after;
    int drew;    // full drawings SetHighlight asked for itself
    int cleared; // the status text was emptied
};

// GoogleTest finds PrintTo by argument-dependent lookup. Without it a failing case would be
// reported as the raw bytes of the struct instead of its name.
void PrintTo(const RequestCase& c, std::ostream* os) {
    *os << c.name;
}

class Request : public ::testing::TestWithParam<RequestCase> {
  protected:
    ChartDrawingTest chart;
    FakeHost host;
    // SetChartHost hands back the host it replaces. It is put back in TearDown, which runs before
    // the members are destroyed, so the chart is not left pointing at a dead host.
    ChartHost* previousHost = nullptr;
    void SetUp() override { previousHost = SetChartHost(&host); }
    void TearDown() override { SetChartHost(previousHost); }
    // The redraw handler is a plain function pointer and cannot reach the fixture object, so the
    // count lives in a static. It outlasts a test, which is why the test body sets it to zero.
    static int& Drawings() {
        static int n = 0;
        return n;
    }
    // Takes the place of a full drawing and counts the call without painting the chart, so
    // drawings can be counted apart from what they show.
    static void CountDrawing(Draw2DClass&, int) { ++Drawings(); }
};

TEST_P(Request, ChangesTheOverlayAndTheFamiliesAndDrawsWhenItMust) {
    const RequestCase& c = GetParam();
    // The fields are written directly, not reached through earlier requests. That lets a row begin
    // in a state between two drawings, such as {3, 1}, where 3 is shown and 1 still waits.
    Chart.Highlight = c.before.highlight;
    Chart.HighlightRequest = c.before.request;
    Chart.ShowEnthalpy = c.before.enthalpy;
    Chart.ShowVapourPressure = c.before.vapour;
    Drawings() = 0;
    Draw2D.RedrawHandler = &CountDrawing;

    // Three situations make the call draw at once: the type asked for is already shown, the other
    // line family has to come in, or a diagram (8 and up) has to go. Type 7 with ShowEnthalpy 0 is
    // the second: it returns 0 and leaves {7, 7, 1, 0}. Type 4 over an empty chart is none of them
    // and returns 1.
    EXPECT_EQ(Chart.SetHighlight(c.type), c.result);
    EXPECT_EQ(Chart.Highlight, c.after.highlight);
    EXPECT_EQ(Chart.HighlightRequest, c.after.request);
    EXPECT_EQ(Chart.ShowEnthalpy, c.after.enthalpy);
    EXPECT_EQ(Chart.ShowVapourPressure, c.after.vapour);
    EXPECT_EQ(Drawings(), c.drew);
    // An overlay switched off takes its text out of the status bar.
    EXPECT_EQ(host.Status, c.cleared ? std::vector<std::string>{""} : std::vector<std::string>{});

    // A highlighted family is always the one the chart shows.
    EXPECT_TRUE(Chart.Highlight != 2 || Chart.ShowEnthalpy == 0);
    // Written as "not 7, or the flag is right", so a row that ends with another type passes
    // without testing the flag.
    EXPECT_TRUE(Chart.Highlight != 7 || Chart.ShowEnthalpy == 1);
    EXPECT_TRUE(Chart.Highlight != 3 || Chart.ShowVapourPressure == 0);
    EXPECT_TRUE(Chart.Highlight != 5 || Chart.ShowVapourPressure == 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Transitions, Request, ::testing::Values(
    // name, before {H, R, E, V}, type, result, after {H, R, E, V}, drew, cleared
    RequestCase{"FirstOverlayWaitsForTheCaller", {0, 0, 0, 0},  4, 1, {0, 4, 0, 0},  0, 0},
    RequestCase{"SameOverlayTwiceGoesOff",       {4, 4, 0, 0},  4, 0, {0, 0, 0, 0},  1, 1},
    RequestCase{"NoneWhileNoneIsShownDraws",     {0, 0, 0, 0},  0, 0, {0, 0, 0, 0},  1, 0},
    RequestCase{"EnthalpySwitchesTheFamily",     {0, 0, 0, 0},  7, 0, {7, 7, 1, 0},  1, 0},
    RequestCase{"EnthalpyAgainKeepsItsLines",    {7, 7, 1, 0},  7, 0, {0, 0, 1, 0},  1, 1},
    RequestCase{"WetBulbBringsItsLinesBack",     {0, 0, 1, 0},  2, 0, {2, 2, 0, 0},  1, 0},
    RequestCase{"WetBulbOverWetBulbLinesWaits",  {0, 0, 0, 0},  2, 1, {0, 2, 0, 0},  0, 0},
    RequestCase{"VapourPressureSwitches",        {0, 0, 0, 0},  5, 0, {5, 5, 0, 1},  1, 0},
    RequestCase{"VapourPressureAgainKeepsIt",    {5, 5, 0, 1},  5, 0, {0, 0, 0, 1},  1, 1},
    RequestCase{"MoistureBringsItsLinesBack",    {0, 0, 0, 1},  3, 0, {3, 3, 0, 0},  1, 0},
    RequestCase{"MoistureThenDryBulbWaits",      {3, 3, 0, 0},  1, 1, {3, 1, 0, 0},  0, 0},
    RequestCase{"EnthalpyToVapourPressure",      {7, 7, 1, 0},  5, 0, {5, 5, 1, 1},  1, 0},
    RequestCase{"FamilyToNoneWaits",             {3, 3, 0, 0},  0, 1, {3, 0, 0, 0},  0, 1},
    RequestCase{"FamilyToDiagramWaits",          {1, 1, 0, 0},  8, 1, {1, 8, 0, 0},  0, 0},
    RequestCase{"ShownAskedWhileAnotherWaits",   {3, 1, 0, 0},  3, 0, {0, 0, 0, 0},  1, 1},
    RequestCase{"HeatingToNone",                 {8, 8, 0, 0},  0, 0, {0, 0, 0, 0},  1, 1},
    RequestCase{"DewPointToFamily",              {9, 9, 0, 0},  1, 0, {1, 1, 0, 0},  1, 0},
    RequestCase{"AdiabaticToMixing",             {10, 10, 0, 0}, 11, 0, {11, 11, 0, 0}, 1, 0},
    RequestCase{"MixingToNone",                  {11, 11, 0, 0}, 0, 0, {0, 0, 0, 0},  1, 1},
    RequestCase{"ClimateToCooling",              {12, 12, 0, 0}, 13, 0, {13, 13, 0, 0}, 1, 0},
    RequestCase{"CoolingToWetBulb",              {13, 13, 1, 0}, 2, 0, {2, 2, 0, 0},  1, 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// What the user sees through the callers' pattern: a request, then a full
// drawing.
TEST(RequestPicture, EnthalpyTwiceLeavesEnthalpyLinesAndWetBulbBringsBackItsOwn) {
    ChartDrawingTest chart;
    // Unlike the counting handler above, this one draws the chart for real. The lambda captures
    // nothing, which is what lets it convert to the handler's function pointer type.
    Draw2D.RedrawHandler = [](Draw2DClass&, int) { Chart.Draw(); };
    const auto ask = [&](int type) {
        chart.Canvas.Reset();
        // The result is ignored and a drawing follows in either case. After a return of 0 the
        // chart is therefore drawn twice, and the second drawing has to show the same overlay as
        // the first.
        Chart.SetHighlight(type);
        chart.Canvas.Reset(); // only the caller's drawing counts
        Draw2D.Redraw(1);
    };
    // Counts by exact pen colour. This works because the ordinary lines do not use this yellow, as
    // the count of 0 after the second request for type 7 confirms.
    const auto yellowLines = [&] {
        int n = 0;
        for (const auto& l : chart.Canvas.Lines)
            if (l.Pen.Color == RGB(255, 255, 0)) ++n;
        return n;
    };

    // The three requests build on one another, so their order matters: the second starts with
    // enthalpy highlighted, and the third with enthalpy lines shown but not highlighted.
    ask(7);
    EXPECT_NE(chart.Canvas.FindText("Enthalpy (kJ/kg)"), nullptr);
    // Steps of 2 from 0 to 134 give 68 values; the bound of 60 leaves room for a few that yield no
    // line.
    EXPECT_GT(yellowLines(), 60); // 0 to 134 kJ/kg every 2
    // Asking again removes the yellow but leaves ShowEnthalpy at 1, so the axis title must still
    // be found while the yellow count drops to 0.
    ask(7);
    EXPECT_NE(chart.Canvas.FindText("Enthalpy (kJ/kg)"), nullptr);
    EXPECT_EQ(yellowLines(), 0);
    EXPECT_EQ(Chart.Highlight, 0);
    // Wet bulb lines are hidden at this point, so the request has to switch the family back before
    // it can highlight it. The missing enthalpy title proves the switch.
    ask(2);
    EXPECT_EQ(chart.Canvas.FindText("Enthalpy (kJ/kg)"), nullptr);
    EXPECT_GT(yellowLines(), 30); // every degree up to the top of the chart
    EXPECT_EQ(Chart.Highlight, 2);
}

// ---------------------------------------------------------------- families

using Family = void (*)();

struct FamilyCase {
    int type;
    const char* name;
    // Draws the same family in its ordinary pens, as the reference for the highlighted pass. It
    // has to be a lambda without captures to fit the Family pointer type.
    Family drawNormally;
};

void PrintTo(const FamilyCase& c, std::ostream* os) {
    *os << c.type << " " << c.name;
}

// OverlayDrawing is already a test fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would add a second Test base and make the class ambiguous.
class HighlightedFamily : public OverlayDrawing,
                          public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(HighlightedFamily, IsTheFamilyAgainInYellowWithoutLabels) {
    const FamilyCase& c = GetParam();
    c.drawNormally();
    // A copy, since the Reset on the next line empties the canvas's own list before the
    // highlighted pass fills it again.
    std::vector<RecordingCanvas::LineRecord> normal = chart.Canvas.Lines;
    chart.Canvas.Reset();

    // The second argument asks for the status text as well; with 0 the lines are drawn and the
    // status is left alone.
    Chart.DrawHighlight(c.type, 1);
    const auto& lines = chart.Canvas.Lines;
    // Has to stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(lines.size(), normal.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].Pen.Color, RGB(255, 255, 0)) << i;
        EXPECT_EQ(lines[i].Pen.Width, 2) << i;
        // Compared exactly, without a tolerance: both passes are expected to run the same
        // computation, so even a small difference means the yellow line no longer covers the
        // ordinary one.
        EXPECT_EQ(lines[i].From.x, normal[i].From.x) << i;
        EXPECT_EQ(lines[i].From.y, normal[i].From.y) << i;
        EXPECT_EQ(lines[i].To.x, normal[i].To.x) << i;
        EXPECT_EQ(lines[i].To.y, normal[i].To.y) << i;
    }
    EXPECT_TRUE(chart.Canvas.Texts.empty());
    ASSERT_EQ(host.Status.size(), 1u);
    EXPECT_EQ(host.Status[0], HighlightTexts[c.type]);
    // DrawHighlight hands the pen back as black, solid and one wide. Code that draws after an
    // overlay would otherwise go on in wide yellow.
    EXPECT_EQ(chart.Canvas.Pen.Color, clBlack);
    EXPECT_EQ(chart.Canvas.Pen.Style, psSolid);
    EXPECT_EQ(chart.Canvas.Pen.Width, 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Types, HighlightedFamily, ::testing::Values(
    FamilyCase{1, "DryBulb", [] { Chart.DrawDryBulbLines(0, 0); }},
    FamilyCase{2, "WetBulb", [] { Chart.DrawWetBulbLines(0); }},
    FamilyCase{3, "Moisture", [] { Chart.DrawAHLines(0, 0); }},
    FamilyCase{4, "RelativeHumidity", [] { Chart.DrawRHLines(0); }},
    FamilyCase{5, "VapourPressure", [] { Chart.DrawVPLines(0, 0); }},
    FamilyCase{6, "SpecificVolume", [] { Chart.DrawVolumeLines(0); }},
    FamilyCase{7, "Enthalpy", [] { Chart.DrawEnthalpyLines(0, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(OverlayDrawing, TypesOutsideTheTableDrawNothingAndLeaveStatusAndPen) {
    // 0 and 14 are the nearest numbers on either side of the types 1 to 13, while -1 and 40 lie
    // further out and would index outside a table of texts.
    for (int type : {0, 14, -1, 40}) {
        SCOPED_TRACE(type);
        // An unusual pen, set again for each type. The black solid pen that a real overlay leaves
        // behind could not be mistaken for it.
        Draw2D.SetPen(RGB(1, 2, 3), psDot, 5);
        Chart.DrawHighlight(type, 1);
        EXPECT_TRUE(chart.Canvas.Lines.empty());
        EXPECT_TRUE(chart.Canvas.Texts.empty());
        EXPECT_TRUE(host.Status.empty());
        EXPECT_EQ(chart.Canvas.Pen.Color, RGB(1, 2, 3));
        EXPECT_EQ(chart.Canvas.Pen.Style, psDot);
        EXPECT_EQ(chart.Canvas.Pen.Width, 5);
    }
}

TEST_F(OverlayDrawing, WithoutTheFlagADiagramIsDrawnButTheStatusIsLeft) {
    Chart.DrawHighlight(8, 0);
    EXPECT_FALSE(Yellow().empty());
    EXPECT_TRUE(host.Status.empty());
    // Nothing was cleared since the first call, so a list of exactly one text shows that the call
    // without the flag wrote none.
    Chart.DrawHighlight(8, 1);
    ASSERT_EQ(host.Status.size(), 1u);
    EXPECT_EQ(host.Status[0], " HILIGHT: Shows the effects of heating and cooling.");
}

// ---------------------------------------------------------------- diagrams

struct HeatingCase {
    const char* name;
    FloatPoint cursor;
};

void PrintTo(const HeatingCase& c, std::ostream* os) {
    *os << c.name;
}

class HeatingAndCooling : public OverlayDrawing,
                          public ::testing::WithParamInterface<HeatingCase> {};

// Cooling ends on the saturation curve at the dew point, heating on the
// right edge; on the curve or on the edge an arrow has no length.
TEST_P(HeatingAndCooling, ArrowsRunFromTheCursorToTheDewPointAndTheRightEdge) {
    Chart.CursorPoint = GetParam().cursor;
    const FloatPoint c = Chart.CursorPoint;
    // The temperature at which the cursor's moisture saturates, which is where the cooling arrow
    // has to stop. It is narrowed to float because the chart's points are floats.
    const float dp = static_cast<float>(CursorState.DewPointOf(c.y));
    Chart.DrawHighlight(8, 1);

    const auto segs = Yellow();
    ASSERT_EQ(segs.size(), 6u); // two arrows: shaft and two barbs each
    // Segments 0 to 2 are the cooling arrow and 3 to 5 the heating arrow, each with its shaft
    // first. Both shafts start at the cursor.
    EXPECT_PRED2(Near, segs[0].From, c);
    EXPECT_PRED2(Near, segs[0].To, FloatPoint(dp, c.y));
    EXPECT_PRED2(Near, segs[3].From, c);
    EXPECT_PRED2(Near, segs[3].To, FloatPoint(50, c.y));
    for (const WorldSegment& s : segs)
        EXPECT_EQ(s.Pen.Style, psSolid);
    // The label sits in the middle of its shaft. With the cursor at 25 degrees the heating label
    // is at 0.5 * (50 + 25) = 37.5.
    ExpectLabel(" COOLING ", FloatPoint(0.5f * (dp + c.x), c.y), 6, 6);
    ExpectLabel(" HEATING ", FloatPoint(0.5f * (50 + c.x), c.y), 6, 6);
}

// In the last two cases one shaft shrinks to a point. Six segments are still expected, and the
// label falls on the cursor itself.
INSTANTIATE_TEST_SUITE_P(Cursors, HeatingAndCooling,
                         ::testing::Values(HeatingCase{"Default", {25.0f, 10.031f}},
                                           HeatingCase{"OnSaturation",
                                                       {20.0f, static_cast<float>(Ws(20))}},
                                           HeatingCase{"OnTheRightEdge", {50.0f, 10.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DewPointCase {
    const char* name;
    // The test turns this into the cursor's moisture, Ws(dewPoint), at a fixed dry bulb of 25
    // degrees.
    double dewPoint;
    // The saturation path's steps: where each ends, and whether it is an arrow.
    std::vector<std::pair<float, bool>> steps;
    // In the rows with steps, y is a quarter of the span that the label is centred on: 6 degrees
    // give 1.5 and 7 degrees give 1.75.
    FloatPoint label; // y relative to Ws(last step's end), or to the cursor without steps
};

void PrintTo(const DewPointCase& c, std::ostream* os) {
    *os << c.name;
}

class DewPoint : public OverlayDrawing, public ::testing::WithParamInterface<DewPointCase> {};

TEST_P(DewPoint, CoolsToTheDewPointThenDescendsTheCurveWithArrowsBelowOnePointOne) {
    const DewPointCase& c = GetParam();
    Chart.CursorPoint = FloatPoint(25.0f, static_cast<float>(Ws(c.dewPoint)));
    const FloatPoint cursor = Chart.CursorPoint;
    const float dp = static_cast<float>(CursorState.DewPointOf(cursor.y));
    // Checks that DewPointOf undoes Ws before anything is drawn. The steps in the table are
    // written for the exact dew point, so a drift here would make the later failures misleading.
    ASSERT_NEAR(dp, c.dewPoint, 1e-4);
    const FloatPoint d(dp, cursor.y);
    Chart.DrawHighlight(9, 1);

    const auto segs = Yellow();
    ASSERT_FALSE(segs.empty());
    EXPECT_PRED2(Near, segs[0].From, cursor);
    EXPECT_PRED2(Near, segs[0].To, d);
    // Index of the next segment to account for. Segment 0 is the cooling line, which has no barbs
    // here, so the path starts at 1.
    size_t i = 1;
    FloatPoint p = d;
    // The first step ends at the dew point, where the path already stands, so it has no length but
    // still counts as a segment. The 5.4 case adds up to 1 + 5 + 3 = 9 segments, the 6.05 case to
    // 1 + 5 + 6 = 12.
    for (const auto& [t, arrow] : c.steps) {
        SCOPED_TRACE(t);
        const FloatPoint q(t, static_cast<float>(Ws(t)));
        ASSERT_LT(i, segs.size());
        EXPECT_PRED2(Near, segs[i].From, p);
        EXPECT_PRED2(Near, segs[i].To, q);
        ++i;
        if (arrow) {
            // The two barbs of the head at q.
            ASSERT_LT(i + 1, segs.size());
            EXPECT_PRED2(Near, segs[i].From, q);
            EXPECT_PRED2(Near, segs[i + 1].From, q);
            i += 2;
        }
        p = q;
    }
    // The walk must use up the whole list; a segment left over would be a step or barb that the
    // table does not know.
    EXPECT_EQ(i, segs.size());

    const float base = c.steps.empty() ? cursor.y : static_cast<float>(Ws(c.steps.back().first));
    const FloatPoint label(c.label.x, base + c.label.y);
    ExpectLabel("DEHUMIDIFICATION", label, 6, 8);
    ExpectLabel("(Condensation)", label, 6, 0);
    ExpectLabel("DP", d, 6, 8);
    ExpectLabel(" COOLING ", FloatPoint(0.5f * (dp + cursor.x), cursor.y), 6, 6);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(DewPoints, DewPoint, ::testing::Values(
    // 5.4: five lines and one arrow; the label halfway from -0.6 to 5.4,
    // raised by half of that 6 degrees.
    DewPointCase{"FivePointFour", 5.4,
                 {{5.4f, false}, {4.4f, false}, {3.4f, false}, {2.4f, false}, {1.4f, false},
                  {0.4f, true}},
                 {2.4f, 1.5f}},
    // 6.05: two arrows, to 1.05 and to 0.05; the label from -0.95.
    DewPointCase{"SixPointZeroFive", 6.05,
                 {{6.05f, false}, {5.05f, false}, {4.05f, false}, {3.05f, false},
                  {2.05f, false}, {1.05f, true}, {0.05f, true}},
                 {2.55f, 1.75f}},
    // At or below freezing: no path, and the label stands on the dew point,
    // "DEHUMIDIFICATION" over "DP".
    DewPointCase{"BelowFreezing", -2.0, {}, {-2.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(OverlayDrawing, AdiabaticArrowsRunTwelveDegreesEachWayAlongTheEnthalpyLine) {
    const FloatPoint c = Chart.CursorPoint; // 25, 10.031
    Chart.DrawHighlight(10, 1);
    const auto segs = Yellow();
    ASSERT_EQ(segs.size(), 6u);
    // 12 degrees of cooling at constant enthalpy take up 12 / 2.525 g/kg.
    const FloatPoint h(13.0f, c.y + 4.752f);
    // The mirror image of h: 12 degrees warmer and 4.752 g/kg drier, so both ends lie on one
    // straight line through the cursor.
    const FloatPoint s(37.0f, c.y - 4.752f);
    EXPECT_PRED2(Near, segs[0].From, c);
    EXPECT_PRED2(Near, segs[0].To, h);
    EXPECT_PRED2(Near, segs[3].From, c);
    EXPECT_PRED2(Near, segs[3].To, s);
    // The labels stand halfway along the shafts, so both offsets are halved: 6 degrees and 2.376
    // g/kg.
    const FloatPoint left(19.0f, c.y + 2.376f);
    const FloatPoint right(31.0f, c.y - 2.376f);
    ExpectLabel("HUMIDIFICATION", left, 6, 8);
    ExpectLabel("(Evaporative Cooling)", left, 6, 0);
    ExpectLabel("DEHUMIDIFICATION", right, 6, 8);
    ExpectLabel("(Absorption by Sorbents)", right, 6, 0);
    EXPECT_EQ(host.Status.back(),
              " HILIGHT: Adiabatic processes (not involving heat) run along Enthalpy lines.");
}

TEST_F(OverlayDrawing, MixingDiagramHasThreeStreamsDottedAndTheirJoinSolid) {
    Chart.CursorPoint = FloatPoint(24.0f, 10.0f);
    Chart.DrawHighlight(11, 1);
    const FloatPoint c(24, 10);
    // The two air streams hang on the cursor at fixed offsets: AIR2 at (+6, +8) and AIR1 at (-3,
    // -4). The cursor therefore lies on the line between them, a third of the way from AIR1.
    const FloatPoint a2(30, 18);
    const FloatPoint a1(21, 6);
    const TColor yellow = RGB(255, 255, 0);

    const auto segs = Yellow();
    ASSERT_EQ(segs.size(), 13u); // three crosses, three stubs, three drops, the join
    // Stops one short of the end, since the last segment is the join and the one solid line. Two
    // strokes for each of three crosses, three stubs, three drops and the join make 13.
    for (size_t i = 0; i + 1 < segs.size(); ++i)
        EXPECT_EQ(segs[i].Pen.Style, psDot) << i;
    EXPECT_EQ(segs.back().Pen.Style, psSolid);
    EXPECT_PRED2(Near, segs.back().From, a1);
    EXPECT_PRED2(Near, segs.back().To, a2);

    // The stubs lie on lines of constant enthalpy (2.525 degrees per g/kg)
    // and end at the streams; the drops end on the bottom edge.
    const float rise13 = 13 / 2.525252525f;
    const float rise10 = 10.65f / 2.525252525f;
    const float rise14 = 14 / 2.525252525f;
    // Stubs are looked up from their upper left end to the stream. For AIR2 that end is (30 -
    // 10.65, 18 + 4.217), or about (19.35, 22.22).
    EXPECT_TRUE(HasSegment(yellow, FloatPoint(c.x - 13, c.y + rise13), c));
    EXPECT_TRUE(HasSegment(yellow, FloatPoint(a2.x - 10.65f, a2.y + rise10), a2));
    EXPECT_TRUE(HasSegment(yellow, FloatPoint(a1.x - 14, a1.y + rise14), a1));
    for (FloatPoint a : {c, a2, a1})
        EXPECT_TRUE(HasSegment(yellow, a, FloatPoint(a.x, 0))) << a;

    ExpectLabel(" RESULT", c, 0, 6);
    ExpectLabel("Hr", FloatPoint(c.x - 13, c.y + rise13), 2, 6);
    ExpectLabel("Tr", FloatPoint(c.x, 0), 6, 0);
    ExpectLabel("AIR2", a2, 6, 8);
    ExpectLabel("H2", FloatPoint(a2.x - 10.65f, a2.y + rise10), 2, 8);
    ExpectLabel("T2", FloatPoint(a2.x, 0), 6, 0);
    ExpectLabel("AIR1", a1, 6, 0);
    ExpectLabel("H1", FloatPoint(a1.x - 14, a1.y + rise14), 2, 8);
    ExpectLabel("T1", FloatPoint(a1.x, 0), 6, 0);
    // M1 is halfway between AIR1 and the result, (21 + 24) / 2 = 22.5 and (6 + 10) / 2 = 8; M2 is
    // halfway between the result and AIR2.
    ExpectLabel("M1", FloatPoint(22.5f, 8), 2, 8);
    ExpectLabel("M2", FloatPoint(27, 14), 2, 8);
}

// Nothing is clipped, and no range or cursor, however far off, keeps a
// diagram from ending.
TEST_F(OverlayDrawing, FarOffRangesAndCursorsStillEnd) {
    Chart.CursorPoint = FloatPoint(45.0f, 30.0f);
    Chart.DrawHighlight(11, 1);
    EXPECT_TRUE(HasSegment(RGB(255, 255, 0), FloatPoint(51, 38), FloatPoint(51, 0)))
        << "AIR2 lies outside the chart and is still drawn there";

    // The chart's range and the drawing surface's world rectangle are moved together, so that
    // neither can cut a loop short for the other.
    Chart.TempMin = Draw2D.WorldMin.x = -1e30f;
    Chart.HumidMin = Draw2D.WorldMin.y = -1e30f;
    Chart.TempMax = Draw2D.WorldMax.x = 1e30f;
    Chart.HumidMax = Draw2D.WorldMax.y = 1e30f;
    // A float this large does not change when 1 is added or subtracted, so a loop that walks in
    // whole degrees until it passes a limit would stay where it is. Reaching the last check at all
    // is the main result here.
    for (FloatPoint cursor : {FloatPoint(1e30f, 1e30f), FloatPoint(-1e30f, -1e30f)}) {
        Chart.CursorPoint = cursor;
        for (int type = 1; type <= HighlightTypeCount; ++type) {
            chart.Canvas.Reset();
            Chart.DrawHighlight(type, 1);
        }
    }
    // The canvas is reset in the loop but the status is not: one text from the first drawing, then
    // one per type for each of the two cursors.
    EXPECT_EQ(host.Status.size(), 1u + 2u * HighlightTypeCount);
}

// ---------------------------------------------------------------- pointer

using OverlayPointer = ChartOnBitmap;

// Whether the row of the bitmap holds a horizontal yellow line (more than
// the few pixels of lines crossing it).
bool RowHasYellow(const QImage& image, int y) {
    // Counts exact yellow and masks out the alpha byte first. At 10 pixels per degree an arrow
    // from 25 to 50 degrees fills about 250 pixels of its row, far above the threshold of 50.
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFF00) ++n;
    return n > 50;
}

TEST_F(OverlayPointer, ADiagramStaysPutWhileTheCursorIsDraggedAndFollowsAtTheRelease) {
    Chart.CursorPoint = FloatPoint(25.0f, 10.0f);
    // This request waits for its drawing, so Highlight becomes 8 with the Redraw that follows and
    // not before.
    Chart.SetHighlight(8);
    Draw2D.Redraw(1);
    ASSERT_EQ(Chart.Highlight, 8);
    const int before = redraws;
    // Only the row matters, so any x would do: 10 g/kg lies at 380 - 100 = 280 and 15 g/kg at 230.
    const int oldRow = static_cast<int>(PixelOf(FloatPoint(40, 10)).y);
    const int newRow = static_cast<int>(PixelOf(FloatPoint(40, 15)).y);
    ASSERT_TRUE(RowHasYellow(Snapshot(), oldRow));

    const FloatPoint grab = PixelOf(Chart.CursorPoint);
    ASSERT_EQ(Chart.MouseDown(static_cast<int>(grab.x), static_cast<int>(grab.y), 1), 1);
    // The rows stand for 5, 8, 14 and 15 g/kg. The last one puts the cursor where newRow expects
    // the arrows after the release.
    for (int y : {330, 300, 240, 230}) {
        Chart.MouseMove(270, y);
        Chart.DragTo(270, y);
    }
    // Dragging moves the cursor without a full drawing, so the diagram is still at the old row and
    // not yet at the new one. MouseUp then makes exactly one drawing, which moves it.
    EXPECT_EQ(redraws, before);
    EXPECT_TRUE(RowHasYellow(Snapshot(), oldRow));
    EXPECT_FALSE(RowHasYellow(Snapshot(), newRow));

    host.ClearCalls();
    Chart.MouseUp();
    EXPECT_EQ(redraws, before + 1);
    EXPECT_FLOAT_EQ(Chart.CursorPoint.y, 15.0f);
    const QImage after = Snapshot();
    EXPECT_FALSE(RowHasYellow(after, oldRow));
    EXPECT_TRUE(RowHasYellow(after, newRow));
    EXPECT_EQ(PixelsDifferingFromAFreshRedraw(), 0);
    ASSERT_FALSE(host.Status.empty());
    EXPECT_EQ(host.Status.back(), HighlightTexts[8]);
}

// Zoom, pan, node edits and settings all end in a full drawing, and each
// one draws the overlay again and writes its text again.
TEST_F(OverlayPointer, EveryFullDrawingDrawsTheOverlayAndItsText) {
    Chart.SetHighlight(12);
    Draw2D.Redraw(1);
    // The zones' floor at 5 g/kg, before and after a zoom.
    const int floorBefore = static_cast<int>(PixelOf(FloatPoint(30, 5)).y);
    EXPECT_TRUE(RowHasYellow(Snapshot(), floorBefore));
    Draw2D.ZoomBy(1.5f);
    const int floorAfter = static_cast<int>(PixelOf(FloatPoint(30, 5)).y);
    // If the zoom left the floor on the same row, the two row checks below would contradict each
    // other.
    ASSERT_NE(floorAfter, floorBefore);
    // Anything the zoom itself wrote is dropped, so the single text counted below belongs to the
    // one Redraw.
    host.ClearCalls();
    Draw2D.Redraw(1);
    const QImage zoomed = Snapshot();
    EXPECT_TRUE(RowHasYellow(zoomed, floorAfter));
    EXPECT_FALSE(RowHasYellow(zoomed, floorBefore));
    ASSERT_EQ(host.Status.size(), 1u);
    EXPECT_EQ(host.Status[0], HighlightTexts[12]);
}

} // namespace
