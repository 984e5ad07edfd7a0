// Stored settings through the program's start-up and first steps: the main
// window is built over the stored file (bounds, chart defaults, the first
// drawing), then a node is inserted, the cursor dragged, the view dragged
// and zoomed by the buttons and by one factor, and the window closed.
//
// Input: the stored settings file as it is. A comment line
// "#fuzz dx dy clicks shift factor" (the store passes comments over) sets
// the pointer's travel in pixels for both drags (at most 4000 each way), the
// zoom-in clicks (at most 40), whether the view drag holds Shift (it then
// zooms) and the factor of the one direct zoom (0: none).
//
// Promises: start-up and every step finish; no text the window shows is "nan",
// "inf" or a negative zero.

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTableWidget>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/main_form.h"
#include "app/string_grid.h"
#include "chart/psych_chart.h"
#include "draw/draw2d.h"
#include "platform/keys.h"
#include "platform/settings_store.h"
#include "platform/text.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr const char* Key = "SOFTWARE\\Quillfern\\Hygrodesk\\1.10";

struct Steps {
    int dx = 37;
    int dy = -23;
    int clicks = 2;
    int shift = 0;
    float factor = 0.0f;
};

// A whole number of the steps line, limited to -limit..limit; the line's
// end leaves the default.
void ReadStep(const char*& p, int& field, long limit) {
    char* end = nullptr;
    const long value = std::strtol(p, &end, 10);
    if (end == p) return;
    field = static_cast<int>(std::clamp(value, -limit, limit));
    p = end;
}

Steps StepsOf(std::string_view stored) {
    Steps s;
    const std::size_t at = stored.find("#fuzz ");
    if (at == std::string_view::npos || (at > 0 && stored[at - 1] != '\n')) return s;
    const std::string line(stored.substr(at + 6, stored.find('\n', at) - at - 6));
    const char* p = line.c_str();
    ReadStep(p, s.dx, 4000);
    ReadStep(p, s.dy, 4000);
    ReadStep(p, s.clicks, 40);
    ReadStep(p, s.shift, 1);
    char* end = nullptr;
    const float factor = std::strtof(p, &end);
    if (end != p) s.factor = factor;
    s.clicks = std::max(s.clicks, 0);
    return s;
}

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// "nan" and "inf" as words of their own (printf's spellings, any case), and
// numbers that are a minus and zeros only ("-0", "-0.0", "-0.00").
bool ShowsNoBrokenNumber(const std::string& text) {
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"nan", "inf"})
        for (std::size_t at = lower.find(word); at != std::string::npos;
             at = lower.find(word, at + 1)) {
            const bool before = at > 0 && IsLetter(lower[at - 1]);
            const bool after = at + 3 < lower.size() && IsLetter(lower[at + 3]) &&
                               lower.compare(at, 8, "infinity") != 0;
            if (!before && !after) return false;
        }
    for (std::size_t at = lower.find("-0"); at != std::string::npos;
         at = lower.find("-0", at + 1)) {
        if (at > 0 && std::isdigit(static_cast<unsigned char>(lower[at - 1]))) continue;
        std::size_t end = at + 2;
        if (end < lower.size() && lower[end] == '.') {
            ++end;
            while (end < lower.size() && lower[end] == '0')
                ++end;
        }
        if (end >= lower.size() || !std::isdigit(static_cast<unsigned char>(lower[end])))
            return false;
    }
    return true;
}

void CheckTexts(TMainForm& form) {
    std::string texts = form.StatusText() + '\n';
    for (const QLabel* label : form.findChildren<QLabel*>())
        texts += ToWin1252(label->text()) + '\n';
    for (int row = 0; row < form.DisplayGrid->rowCount(); ++row)
        for (int column = 0; column < form.DisplayGrid->columnCount(); ++column)
            if (const QTableWidgetItem* item = form.DisplayGrid->item(row, column))
                texts += ToWin1252(item->text()) + '\n';
    for (int line = 0; line < Chart.TextLineCount && line < PsychChartClass::TextLineMax; ++line)
        texts += std::string(Chart.TextLines[line],
                             strnlen(Chart.TextLines[line], PsychChartClass::TextLineSize)) +
                 '\n';
    if (!ShowsNoBrokenNumber(texts)) {
        std::fprintf(stderr, "texts shown:\n%s", texts.c_str());
        FUZZ_CHECK(ShowsNoBrokenNumber(texts));
    }
}

// The pointer travels in moves of about 40 pixels (at least 2, at most 50),
// as a hand's drag arrives in many small moves.
void Drag(TMainForm& form, TMouseButton button, int x, int y, const Steps& s) {
    const int moves = std::clamp(std::max(std::abs(s.dx), std::abs(s.dy)) / 40, 2, 50);
    form.ProcessMouseDown(button, 0, x, y);
    for (int i = 1; i <= moves; ++i)
        form.ProcessMouseMove(0, x + s.dx * i / moves, y + s.dy * i / moves);
    form.ProcessMouseUp(button, 0, x + s.dx, y + s.dy);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartHeadless();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view stored(reinterpret_cast<const char*>(data), size);
    const Steps steps = StepsOf(stored);
    const std::string file = SettingsFileFor(Key);
    QDir().mkpath(QFileInfo(QString::fromStdString(file)).absolutePath());
    FUZZ_CHECK(WriteWholeFile(file, stored));

    InitChartUnit();
    Draw2D.MouseState.Assign(0);
    Draw2D.ViewMoved = 0;
    SetHeldKeysForTest({});
    auto form = std::make_unique<TMainForm>();
    CheckTexts(*form);

    form->HandleKeyDown(VK_INSERT, 0);
    form->HandleKeyUp(VK_INSERT, 0);
    form->HandleKeyDown(VK_INSERT, 0);
    form->HandleKeyUp(VK_INSERT, 0);
    CheckTexts(*form);

    FloatPoint cursor;
    Draw2D.WorldToDevice(cursor, Chart.CursorPoint);
    // Pixels of a point far off the chart are clamped to where a pointer
    // can be; the drag then starts off the cursor and moves the cursor there.
    const auto pixel = [](float v) {
        return std::isfinite(v) ? static_cast<int>(std::clamp(v, -4000.0f, 4000.0f)) : 0;
    };
    Drag(*form, TMouseButton::Left, pixel(cursor.x), pixel(cursor.y), steps);
    CheckTexts(*form);

    if (steps.shift) SetHeldKeysForTest({VK_SHIFT});
    Drag(*form, TMouseButton::Right, Draw2D.Width / 2, Draw2D.Height / 2, steps);
    SetHeldKeysForTest({});

    for (int i = 0; i < steps.clicks; ++i)
        form->ZoomInButtonClick();
    form->ZoomOutButtonClick();
    if (steps.factor != 0.0f) {
        Draw2D.ZoomBy(steps.factor);
        Draw2D.Redraw(1);
    }
    CheckTexts(*form);

    form->OnCloseEvent();
    form.reset();
    ClearHeldKeysForTest();
    return 0;
}
