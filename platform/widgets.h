#pragma once

#include <string>
#include <vector>

class QWidget;

// Windows and controls are Qt widgets. Code outside platform/ and app/ handles
// them only through these functions, so it needs no widget header.
using TControl = QWidget;
using TForm = QWidget;
using TEdit = QWidget;

// Modal results of a dialog, numbered as on the original desktop.
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// For a window: its position on the screen and its size; for a control: its
// position in its parent and its size.
TBounds ControlBounds(const TControl* control);
void SetControlBounds(TControl* control, const TBounds& bounds);

// The text of an edit, label, button or other control with a text (Windows-1252).
std::string ControlText(const TControl* control);
void SetControlText(TControl* control, const char* text);
// Repaints the control now.
void UpdateControl(TControl* control);

// True while the window is neither minimised nor maximised (nor full screen).
bool IsWindowStateNormal(const TForm* form);

// The part of each screen that windows may take (without the desktop's panels
// and task bars), in the coordinates of window positions; none without a
// screen.
std::vector<TBounds> ScreenWorkAreas();
