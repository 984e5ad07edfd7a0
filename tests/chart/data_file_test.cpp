// The chart data file's body: what the writer prints byte for byte, and how
// the reader takes small files apart, word by word, with both line ends.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

#include "calc/comfort.h"
#include "calc/psychro_state.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"

namespace {

using namespace std::string_view_literals;

// The text a stream received, through a memory stream.
class MemoryStream {
  public:
    // open_memstream keeps the addresses of data_ and size_ and stores the growing buffer's place
    // and length there, so both members must stay where they are for as long as the stream is
    // open.
    MemoryStream() : stream_(open_memstream(&data_, &size_)) {}
    // Closing comes first because fclose flushes once more and may still update data_; only then
    // is the final buffer known and free to be released. A failed open leaves stream_ null, and
    // free accepts a null data_.
    ~MemoryStream() {
        if (stream_) std::fclose(stream_);
        std::free(data_);
    }
    // A copy would close the same stream and free the same buffer a second time, and the stream
    // would still write to the members of the first object.
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    FILE* Stream() { return stream_; }
    std::string Text() {
        // data_ and size_ are only brought up to date by a flush or a close, and the next write
        // can make them stale again, so the text is copied out at once. Taking size_ as the length
        // keeps a NUL byte in the output from cutting the text short.
        std::fflush(stream_);
        return std::string(data_, size_);
    }

  private:
    // Members are initialised in the order they are declared. These two must stand before stream_,
    // or their null and zero would be assigned after open_memstream had already been given their
    // addresses.
    char* data_ = nullptr;
    std::size_t size_ = 0;
    FILE* stream_;
};

// Clothing, activity, air, radiant temperature, air speed, humidity, PMV, PPD.
void SetComfortDefaults() {
    ComfortData = ComfortConditions{1.0f, 1.5f, 25.0f, 25.0f, 0.5f, 50.0f, 0.0f, 0.0f};
}

// Chart and ComfortData are globals, so the unit is set to its start state both before and after
// each test. Without that, nodes, ranges or comfort inputs from one test would show up in the next
// one's file.
class ChartDataFile : public ::testing::Test {
  protected:
    void SetUp() override {
        InitChartUnit();
        SetComfortDefaults();
    }
    void TearDown() override {
        InitChartUnit();
        ComfortData = ComfortConditions{};
    }
    static std::string Written() {
        MemoryStream out;
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this
        // function returns a string.
        EXPECT_EQ(Chart.WriteChartData(out.Stream()), 1);
        return out.Text();
    }
};

TEST_F(ChartDataFile, WritesTheKeywordLinesOfTheFormat) {
    Chart.Nodes.AddAt(FloatPoint(20.0f, 5.0f));
    Chart.Nodes.AddAt(FloatPoint(-4.25f, 12.3456f));
    // The writer prints the vote and percentage as stored, without recomputing them from the
    // conditions: -0.456 gives -0.46. 9.25 is exact in binary, so it is a true tie and goes to the
    // even digit, 9.2.
    ComfortData.PMV = -0.456f;
    ComfortData.PPD = 9.25f;
    // 101.365 in single precision is 101.36499786..., printed to three decimals.
    EXPECT_EQ(Written(), "Cursor: 25.000  10.031\n"
                         "CursorArrow: 20.000  7.340\n"
                         "BarometricPressure: 101.365\n"
                         "TemperatureRange: 0.000  50.000\n"
                         "HumidityRange: 0.000  35.000\n"
                         "Snap: 0.100  0.100\n"
                         "\n"
                         "Conditions: 1.0  1.5  25.0  25.0  0.5  50.0\n"
                         "Comfort: -0.46  9.2\n"
                         "\n"
                         "DataPnt: 20.000  5.000\n"
                         "DataPnt: -4.250  12.346\n"
                         "\n");
}

TEST_F(ChartDataFile, WriteAndReadGiveBackTheChartRoundedAsWritten) {
    // The values here carry more digits than the format prints, so the checks below can tell
    // rounding from an exact copy: 22.12345 is written as 22.123 and 8.98765 as 8.988.
    Chart.CursorPoint = FloatPoint(22.12345f, 8.98765f);
    Chart.ArrowPoint = FloatPoint(-3.0004f, 1.0006f);
    Chart.SetPressure(95.4321f);
    // The order is both minima, then both maxima: temperature -10.5 to 45, humidity 2.25 to 30.
    Chart.SetRanges(-10.5f, 2.25f, 45.0f, 30.0f);
    Chart.SnapX = 0.5f;
    Chart.SnapY = 0.25f;
    ComfortData.Clo = 0.74f; // written with one decimal
    ComfortData.Met = 2.06f;
    ComfortData.Mrt = 31.25f;
    ComfortData.Vel = 0.15f;
    for (int i = 0; i < 5; ++i)
        Chart.Nodes.AddAt(FloatPoint(10.0f + i * 1.0001f, 4.0f + i * 0.5f));
    // WriteChartData prints only the body, so the heading is put in front here. The reader has to
    // pass over it.
    const std::string file = "#\n# Psychrometric Chart Data\n#\n\n" + Written();

    // Back to the start state, so that a value found below can only have come from the text and
    // not from the set-up above.
    InitChartUnit();
    SetComfortDefaults();
    ASSERT_EQ(Chart.ReadChartText(file.data(), file.size()), 1);

    EXPECT_FLOAT_EQ(Chart.CursorPoint.x, 22.123f);
    EXPECT_FLOAT_EQ(Chart.CursorPoint.y, 8.988f);
    EXPECT_FLOAT_EQ(Chart.ArrowPoint.x, -3.0f);
    EXPECT_FLOAT_EQ(Chart.ArrowPoint.y, 1.001f);
    // The pressure is read as a float and kept as a double, so the expected value takes the same
    // path; the plain double 95.432 would differ by more than this comparison allows.
    EXPECT_DOUBLE_EQ(Chart.GetPressure(), static_cast<double>(95.432f));
    EXPECT_DOUBLE_EQ(ArrowState.BarometricPressure, static_cast<double>(95.432f));
    EXPECT_FLOAT_EQ(Chart.TempMin, -10.5f);
    EXPECT_FLOAT_EQ(Chart.HumidMin, 2.25f);
    EXPECT_FLOAT_EQ(Chart.TempMax, 45.0f);
    EXPECT_FLOAT_EQ(Chart.HumidMax, 30.0f);
    EXPECT_FLOAT_EQ(Chart.SnapX, 0.5f);
    EXPECT_FLOAT_EQ(Chart.SnapY, 0.25f);
    EXPECT_FLOAT_EQ(ComfortData.Clo, 0.7f);
    EXPECT_FLOAT_EQ(ComfortData.Met, 2.1f);
    EXPECT_FLOAT_EQ(ComfortData.Mrt, 31.2f); // 31.25 prints as 31.2: the half rounds to even
    EXPECT_FLOAT_EQ(ComfortData.Vel, 0.2f);  // 0.15f is just above 0.15
    ASSERT_EQ(Chart.Nodes.Count, 5);
    EXPECT_EQ(Chart.Nodes.Current, 4);
    // 10 + 3 x 1.0001 = 13.0003, written as 13.000.
    EXPECT_FLOAT_EQ(Chart.Nodes.Node[3].x, 13.0f);
    EXPECT_FLOAT_EQ(Chart.Nodes.Node[4].y, 6.0f);
    // The view is fitted to the ranges read.
    EXPECT_FLOAT_EQ(Draw2D.WorldMin.x, -10.5f);
    EXPECT_FLOAT_EQ(Draw2D.WorldMax.y, 30.0f);
    EXPECT_FLOAT_EQ(Draw2D.SnapStep.x, 0.5f);
}

// What the chart holds after reading; every field starts at the chart's
// start state, so a case names only what its file changes.
struct ChartState {
    // The cases set these fields with designated initialisers, which must follow the order of
    // declaration. Moving a field here means reordering it in the table as well.
    float cursorX = 25.0f, cursorY = 10.031f;
    float arrowX = 20.0f, arrowY = 7.34f;
    double pressure = 101.365; // the start state's is a double; SetPressure stores floats
    float tempMin = 0.0f, humidMin = 0.0f, tempMax = 50.0f, humidMax = 35.0f;
    float snapX = 0.1f, snapY = 0.1f;
    float clo = 1.0f, met = 1.5f, mrt = 25.0f, vel = 0.5f;
    int nodes = 0;
    float firstX = 0.0f, firstY = 0.0f; // first node
    float lastX = 0.0f, lastY = 0.0f;   // last node, the current one
};

struct ReadCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::string_view text; // with "\n" line ends
    ChartState expected;
};

// GoogleTest finds this by argument lookup and prints the name of a failing case instead of its
// raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

std::string ThirtyNodes() {
    std::string text = "#\n# Psychrometric Chart Data\n#\n\n";
    // The y values cycle with i % 7, so the 24th node, the last one kept, is (24, 3.5).
    for (int i = 1; i <= 30; ++i)
        text += "DataPnt: " + std::to_string(i) + ".000  " + std::to_string(i % 7) + ".500\n";
    return text;
}
// The table holds only a view of this text, so the string must live as long as the tests do and be
// defined above kReadCases, since globals in one source file are initialised from top to bottom.
const std::string gThirtyNodes = ThirtyNodes();

// A word of 300 characters whose tail is a keyword: never a keyword itself.
std::string LongWord() {
    return std::string(300, 'x') + "Cursor: 1 2\nCursor: 3 4\n";
}
const std::string gLongWord = LongWord();

// An empty expected state means the file changes nothing. A number that fails leaves its field
// alone, and the word is tried again as a keyword: in "Cursor: 30 Snap: 2 3" the cursor's y stays
// 10.031 and Snap still takes 2 and 3. Nodes instead inherit from the node point read before:
// after "5 6", "DataPnt: 7" gives (7, 6), and a bare "DataPnt:" repeats it.
const ReadCase kReadCases[] = {
    {"HeaderOnly", "#\n# Psychrometric Chart Data\n#\n\n", {}},
    {"PressureAboveTheLimit", "BarometricPressure: 200\n", {.pressure = double{131.365f}}},
    {"PressureBelowTheLimit", "BarometricPressure: 40\n", {.pressure = double{51.365f}}},
    {"PressureThatIsNotFiniteIsNotRead", "BarometricPressure: 1e999\n", {}},
    // Short of the boiling point at the file's pressure, whichever line comes first.
    {"TemperatureMaximumBelowBoiling",
     "TemperatureRange: -5.5  120\n",
     {.tempMin = -5.5f, .tempMax = 99.8f}},
    {"TemperatureMaximumBelowBoilingAtTheLowestPressure",
     "TemperatureRange: 0  100\nBarometricPressure: 51.365\n",
     {.pressure = double{51.365f}, .tempMax = 81.9f}},
    {"TemperatureMaximumAt100AtTheHighestPressure",
     "BarometricPressure: 131.365\nTemperatureRange: 0  120\n",
     {.pressure = double{131.365f}, .tempMax = 100.0f}},
    {"HumidityMinimumAtZero", "HumidityRange: -3  30\n", {.humidMin = 0.0f, .humidMax = 30.0f}},
    {"ThirtyNodesKeepTheFirst24",
     gThirtyNodes,
     {.nodes = 24, .firstX = 1.0f, .firstY = 1.5f, .lastX = 24.0f, .lastY = 3.5f}},
    {"KeywordsWithOtherCaseOrNoColonAreSkipped",
     "cursor: 1 2\nCURSOR: 3 4\nCursor 5 6\nSnap 7 8\ndatapnt: 1 1\n",
     {}},
    {"LaterValuesWin",
     "Snap: 0.5 0.5\nCursor: 30 12\nCursorArrow: 10 3\nCursor: 31 13\nSnap: 1 2\n",
     {.cursorX = 31.0f,
      .cursorY = 13.0f,
      .arrowX = 10.0f,
      .arrowY = 3.0f,
      .snapX = 1.0f,
      .snapY = 2.0f}},
    {"OrderDoesNotMatter",
     "DataPnt: 1 2\nConditions: 0.7  1.2  30.0  20.0  0.3  80.0\nHumidityRange: 5 25\n"
     "DataPnt: 3 4\nTemperatureRange: 10 40\n",
     {.tempMin = 10.0f,
      .humidMin = 5.0f,
      .tempMax = 40.0f,
      .humidMax = 25.0f,
      .clo = 0.7f,
      .met = 1.2f,
      .mrt = 20.0f,
      .vel = 0.3f,
      .nodes = 2,
      .firstX = 1.0f,
      .firstY = 2.0f,
      .lastX = 3.0f,
      .lastY = 4.0f}},
    {"MoreDecimalsThanWrittenAreRead",
     "Cursor: 12.3456789  5.0004\n",
     {.cursorX = 12.3456789f, .cursorY = 5.0004f}},
    {"FailedNumberKeepsItsFieldAndIsReadAgain",
     "Cursor: 30 Snap: 2 3\n",
     {.cursorX = 30.0f, .snapX = 2.0f, .snapY = 3.0f}},
    {"WordAfterANumberIsReadAgain",
     "Cursor: 30abc 5 Snap: 1 1\n",
     {.cursorX = 30.0f, .snapX = 1.0f, .snapY = 1.0f}},
    {"ExponentWithoutDigitsEndsTheNumber",
     "Cursor: 1.5e Snap: 2 2\n",
     {.cursorX = 1.5f, .snapX = 2.0f, .snapY = 2.0f}},
    {"InfinityAndNanAreNoNumbers", "Cursor: inf 5\nCursorArrow: nan 3\n", {}},
    {"NumberThatIsNotFiniteEndsTheReading",
     "Cursor: 1e999 5 Snap: 2 3\n",
     {.snapX = 2.0f, .snapY = 3.0f}},
    {"NodeWithoutNumbersTakesTheLastNodePoint",
     "DataPnt: x y\nDataPnt: 5 6\nDataPnt: 7\nDataPnt:\n",
     {.nodes = 4, .firstX = 0.0f, .firstY = 0.0f, .lastX = 7.0f, .lastY = 6.0f}},
    {"CommentLinesAndUnknownWordsAreSkipped",
     "# Saved by hand\n#Cursor: 1 2\nComfort: 3 4\nNotes: 5\n",
     {}},
    {"WordLongerThanTheBufferIsNeverAKeyword", gLongWord, {.cursorX = 3.0f, .cursorY = 4.0f}},
    {"NulInsideAWordMakesItAnotherWord",
     "Cursor:\0 1 2\nCursor: 6 7\n"sv,
     {.cursorX = 6.0f, .cursorY = 7.0f}},
    {"TabsAndFormFeedsSeparateWords",
     "Cursor:\t8\f9\vCursorArrow:\t\t1  2",
     {.cursorX = 8.0f, .cursorY = 9.0f, .arrowX = 1.0f, .arrowY = 2.0f}},
};

std::string WithCrLf(std::string_view text) {
    std::string out;
    // Runs over the view's full length, so the case with a NUL inside a word comes through whole.
    // A last line without a line end gets no carriage return either.
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The flag chooses the line ends. Both runs share one expected state, so a carriage return must
// never change what is read.
class ReadsSmallFile : public ChartDataFile,
                       public ::testing::WithParamInterface<std::tuple<ReadCase, bool>> {};

TEST_P(ReadsSmallFile, IntoTheChart) {
    const ReadCase& c = std::get<0>(GetParam());
    const bool crlf = std::get<1>(GetParam());
    // Nodes before the file are always dropped.
    Chart.Nodes.AddAt(FloatPoint(40.0f, 20.0f));
    // fmemopen reads straight from this buffer, so the string has to outlive the stream.
    const std::string text = crlf ? WithCrLf(c.text) : std::string(c.text);
    // Through a stream, as the main window reads a file.
    FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    ASSERT_NE(in, nullptr);
    // Reading reports 1 even when the file holds no keyword at all, as with the heading alone.
    EXPECT_EQ(Chart.ReadChartData(in), 1);
    // Closed before the checks, so that a failing ASSERT further down cannot leave the stream
    // open.
    std::fclose(in);

    const ChartState& e = c.expected;
    EXPECT_FLOAT_EQ(Chart.CursorPoint.x, e.cursorX);
    EXPECT_FLOAT_EQ(Chart.CursorPoint.y, e.cursorY);
    EXPECT_FLOAT_EQ(Chart.ArrowPoint.x, e.arrowX);
    EXPECT_FLOAT_EQ(Chart.ArrowPoint.y, e.arrowY);
    // The comparison is tight enough to tell an untouched 101.365 from the same number stored by
    // way of a float.
    EXPECT_DOUBLE_EQ(Chart.GetPressure(), e.pressure);
    EXPECT_DOUBLE_EQ(ArrowState.BarometricPressure, e.pressure);
    EXPECT_FLOAT_EQ(Chart.TempMin, e.tempMin);
    EXPECT_FLOAT_EQ(Chart.HumidMin, e.humidMin);
    EXPECT_FLOAT_EQ(Chart.TempMax, e.tempMax);
    EXPECT_FLOAT_EQ(Chart.HumidMax, e.humidMax);
    EXPECT_FLOAT_EQ(Chart.SnapX, e.snapX);
    EXPECT_FLOAT_EQ(Chart.SnapY, e.snapY);
    EXPECT_FLOAT_EQ(ComfortData.Clo, e.clo);
    EXPECT_FLOAT_EQ(ComfortData.Met, e.met);
    EXPECT_FLOAT_EQ(ComfortData.Mrt, e.mrt);
    EXPECT_FLOAT_EQ(ComfortData.Vel, e.vel);
    // ASSERT, because the indices below are only meaningful if the count is right. With no nodes,
    // e.nodes - 1 would be -1, hence the condition.
    ASSERT_EQ(Chart.Nodes.Count, e.nodes);
    if (e.nodes > 0) {
        EXPECT_EQ(Chart.Nodes.Current, e.nodes - 1);
        EXPECT_FLOAT_EQ(Chart.Nodes.Node[0].x, e.firstX);
        EXPECT_FLOAT_EQ(Chart.Nodes.Node[0].y, e.firstY);
        EXPECT_FLOAT_EQ(Chart.Nodes.Node[e.nodes - 1].x, e.lastX);
        EXPECT_FLOAT_EQ(Chart.Nodes.Node[e.nodes - 1].y, e.lastY);
    }

    // The comfort air is the cursor's, whatever the file said, and PMV and
    // PPD follow from the conditions as they now stand.
    EXPECT_FLOAT_EQ(ComfortData.AirTemp, e.cursorX);
    EXPECT_FLOAT_EQ(ComfortData.RelHumidity,
                    static_cast<float>(CursorState.RelativeHumidityOf(e.cursorX, e.cursorY)));
    // ComputePMV writes its results into its argument, so it works on a copy; run on ComfortData
    // itself, the check would compare the values with themselves. The same inputs through the same
    // code must agree exactly.
    ComfortConditions again = ComfortData;
    ComputePMV(again);
    EXPECT_EQ(ComfortData.PMV, again.PMV);
    EXPECT_EQ(ComfortData.PPD, again.PPD);
    EXPECT_FLOAT_EQ(Draw2D.WorldMin.x, e.tempMin);
    EXPECT_FLOAT_EQ(Draw2D.WorldMax.x, e.tempMax);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadsSmallFile,
                         ::testing::Combine(::testing::ValuesIn(kReadCases), ::testing::Bool()),
                         [](const auto& info) {
                             // Each case runs twice under one name, and the suffix keeps the two
                             // test names apart.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_CrLf" : "_Lf");
                         });

} // namespace
