#pragma once

#include <vector>

#include "platform/widgets.h"

// Settings, window and file helpers shared by the chart and the windows.
// They report success as 1 and failure as 0 and never show a message.

// The key path of every setting read or written below. The main window sets
// it to "SOFTWARE\Quillfern\Hygrodesk\1.10" before any setting is touched.
constexpr int SettingsKeyPathSize = 260;
extern char SettingsKeyPath[SettingsKeyPathSize];

// The file buffer of ShowFileDialog and the path buffers of the launcher.
constexpr int FileBufferSize = 256;

// 1 while the key (a VK_ code of platform/keys.h) is held, else 0.
int IsKeyDown(int virtualKey);

// The edit's text evaluated as a formula; when that fails or gives no finite
// float ("1/0" is +infinity), the text's leading decimal number ("25C" gives
// 25, "1,5" gives 1), or 0 when there is none or it is not finite either.
float EvaluateEditText(const TEdit* edit);

// Formats the value with the printf format (as a double, at most 79
// characters), shows it in the control and repaints it at once.
void SetControlValueText(TControl* control, const char* format, float value);

// Reduce a path in place to its file name and extension, or to its drive and
// directory without the trailing separator ("C:\DATA\CHART.TXT" gives
// "CHART.TXT" and "C:\DATA"). Both return the path.
char* FileNamePart(char* path);
char* DirectoryPart(char* path);

// Centres moved over reference (windows on the screen, controls in their
// parent); moved keeps its size.
void CentreControlOver(const TControl* reference, TControl* moved);

// 1 with the stored text in buffer; 0 with defaultText copied into buffer when
// the value is missing or does not fit bufferSize bytes with its terminator.
int ReadUserString(const char* name, char* buffer, const char* defaultText, int bufferSize);
// 1 when the text was stored.
int WriteUserString(const char* name, const char* text);

// A named text for WriteUserStrings.
struct UserString {
    const char* Name;
    const char* Text;
};
// Stores all the texts in one step: 1 when every one was stored, 0 when none
// was (every stored value stays as it was), with the errno of the failure in
// *error when given.
int WriteUserStrings(const UserString* values, int count, int* error = nullptr);

// Stores the form's bounds as "left top width height"; 0 and nothing stored
// while the form is minimised or maximised, or when the write fails.
int SaveWindowBounds(const char* name, const TForm* form);
// Applies the stored bounds (defaultText when none are stored); a missing
// field keeps the form's own value, as does a width or height below 1.
// Bounds that do not fit the screens there are (WindowFitsScreens) give way
// to defaultText. Always 1.
int RestoreWindowBounds(const char* name, TForm* form, const char* defaultText);
// 1 when a window of these bounds is at least partly on one of the screens'
// work areas and no wider or higher than the desktop they make up together.
int WindowFitsScreens(const TBounds& bounds, const std::vector<TBounds>& screens);

// The desktop's open (mode 0, the file must exist) or save dialog (mode 2: no
// options; other modes: ask before overwriting). filter is pairs of
// description and pattern, each ended by the filter's last character
// ("Chart Files|*.hdk|All Files|*.*|"); null or shorter than 3 characters
// means all files. fileBuffer (FileBufferSize bytes) gives the initial
// directory and name and receives the chosen path. Returns the chosen
// filter's index from 1, or 0 with fileBuffer emptied when cancelled.
int ShowFileDialog(char* fileBuffer, int mode, const char* filter, int filterIndex, TForm* owner,
                   const char* title);

// Starts the program with argument as its one argument (none when empty):
// by its name, then from the path remembered under that name, then from a
// path the user locates (straight away while Ctrl is held), which is
// remembered once the program has started. "Notepad" names the desktop's
// text editor. 1 when the program started.
int LaunchApplication(const char* programName, const char* argument);
