#include "util/settings_tools.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file_dialog.h"
#include "platform/keys.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "util/formula_evaluator.h"
#include "util/number_text.h"

char SettingsKeyPath[SettingsKeyPathSize] = "SOFTWARE\\Quillfern\\Tools";

namespace {

// Bounded copy that always terminates (nothing when size is 0).
void CopyText(char* buffer, int size, const char* text) {
    if (size <= 0) return;
    std::snprintf(buffer, static_cast<size_t>(size), "%s", text ? text : "");
}

// For a decimal number in [p, end) that no double holds: whether it is too
// large rather than too small, that is whether its first significant digit,
// with the exponent applied, stands at the units place or left of it.
bool BeyondDoubleIsLarge(const char* p, const char* end) {
    long long place = 0; // of the first significant digit, before the exponent
    bool found = false;
    bool point = false;
    for (; p < end && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            point = true;
        } else if (point) {
            if (!found) --place;
            if (!found && *p != '0') found = true;
        } else if (found || *p != '0') {
            if (found) ++place;
            found = true;
        }
    }
    if (!found) return false;
    long long exponent = 0;
    bool negative = false;
    if (p < end) {
        ++p;
        if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
        for (; p < end && exponent < 100000; ++p)
            exponent = exponent * 10 + (*p - '0');
    }
    return place + (negative ? -exponent : exponent) >= 0;
}

// The leading decimal number of a text, 0 when it has none. Like atof, but
// "." is the decimal separator whatever the locale, and neither hex nor
// "inf" nor "nan" count as numbers.
double LeadingNumber(const char* text) {
    const char* p = text;
    while (*p && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (!std::isdigit(static_cast<unsigned char>(*p)) && *p != '.') return 0.0;
    double value = 0.0;
    auto result = std::from_chars(p, p + std::strlen(p), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        value = BeyondDoubleIsLarge(p, result.ptr) ? DBL_MAX : 0.0;
    else if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

// The parts of a path: drive ("C:"), directory (up to and including the last
// separator), name, and extension (from the last "." after the directory).
struct PathParts {
    std::string Drive, Directory, Name, Extension;
};

PathParts SplitPath(const char* path) {
    PathParts parts;
    std::string rest(path, strnlen(path, FileBufferSize - 1));
    if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
        parts.Drive = rest.substr(0, 2);
        rest.erase(0, 2);
    }
    size_t slash = rest.find_last_of("\\/");
    if (slash != std::string::npos) {
        parts.Directory = rest.substr(0, slash + 1);
        rest.erase(0, slash + 1);
    }
    size_t dot = rest.rfind('.');
    if (dot != std::string::npos) {
        parts.Extension = rest.substr(dot);
        rest.erase(dot);
    }
    parts.Name = rest;
    return parts;
}

// Reads up to four integers as scanf's "%d %d %d %d" does, stopping at the
// first field that is not a number; fields not read keep their values.
void ReadBounds(const char* text, int* fields[4]) {
    const char* p = text;
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        long value = std::strtol(p, &end, 10);
        if (end == p) return;
        if (value > INT_MAX) value = INT_MAX;
        if (value < INT_MIN) value = INT_MIN;
        *fields[i] = static_cast<int>(value);
        p = end;
    }
}

// Windows-style filter patterns are ";" separated; the desktop's are blank
// separated.
std::string BlankSeparated(std::string patterns) {
    for (char& c : patterns)
        if (c == ';') c = ' ';
    return patterns;
}

// The argument travels as one argument of its own, never through a shell, so
// blanks or shell characters in it or in the path cannot change what runs.
bool StartProgram(const std::string& program, const char* argument) {
    if (program.empty()) return false;
    std::vector<std::string> arguments;
    if (argument && *argument) arguments.emplace_back(argument);
    return Launcher().Start(program, arguments);
}

// The desktop has no program called Notepad; its text editor stands in.
std::string ProgramForName(const char* programName) {
    if (std::strcmp(programName, "Notepad") == 0) return Launcher().TextEditor();
    return programName;
}

} // namespace

int IsKeyDown(int virtualKey) {
    return IsKeyHeld(virtualKey) ? 1 : 0;
}

float EvaluateEditText(const TEdit* edit) {
    std::string text = ControlText(edit);
    // Evaluate upper-cases a successful text in place; the edit keeps its own.
    std::string work = text;
    double value = Evaluator.Evaluate(work.data());
    // An infinite result (x/0 evaluates to +infinity) is no value: it would
    // slip past every limit of the chart. The leading number stands in, as
    // for a formula that fails. A finite number beyond the float range is a
    // very large number, and stays one for the limits to catch.
    if (Evaluator.Error != EvaluatorOk || !std::isfinite(value))
        value = LeadingNumber(text.c_str());
    return NearestFloat(value);
}

void SetControlValueText(TControl* control, const char* format, float value) {
    char text[80];
    FormatShown(text, sizeof text, format, static_cast<double>(value));
    SetControlText(control, text);
    UpdateControl(control);
}

char* FileNamePart(char* path) {
    if (!path) return path;
    PathParts parts = SplitPath(path);
    CopyText(path, FileBufferSize, (parts.Name + parts.Extension).c_str());
    return path;
}

char* DirectoryPart(char* path) {
    if (!path) return path;
    PathParts parts = SplitPath(path);
    std::string directory = parts.Drive + parts.Directory;
    if (!directory.empty()) directory.pop_back();
    CopyText(path, FileBufferSize, directory.c_str());
    return path;
}

void CentreControlOver(const TControl* reference, TControl* moved) {
    TBounds over = ControlBounds(reference);
    TBounds bounds = ControlBounds(moved);
    // Truncation toward zero: a moved window 5 pixels wider than the
    // reference moves 2 pixels left of it, not 3.
    bounds.Left = over.Left + static_cast<int>((over.Width - bounds.Width) * 0.5);
    bounds.Top = over.Top + static_cast<int>((over.Height - bounds.Height) * 0.5);
    SetControlBounds(moved, bounds);
}

int ReadUserString(const char* name, char* buffer, const char* defaultText, int bufferSize) {
    std::string value;
    if (ReadSetting(SettingsKeyPath, name, value) && bufferSize > 0 &&
        value.size() < static_cast<size_t>(bufferSize)) {
        std::memcpy(buffer, value.c_str(), value.size() + 1);
        return 1;
    }
    CopyText(buffer, bufferSize, defaultText);
    return 0;
}

int WriteUserString(const char* name, const char* text) {
    return WriteSetting(SettingsKeyPath, name, text ? text : "") ? 1 : 0;
}

int WriteUserStrings(const UserString* values, int count, int* error) {
    SettingsValues changes;
    for (int i = 0; i < count; ++i) {
        if (!values[i].Name) {
            if (error) *error = EINVAL;
            return 0;
        }
        changes[values[i].Name] = values[i].Text ? values[i].Text : "";
    }
    return WriteSettings(SettingsKeyPath, changes, error) ? 1 : 0;
}

int SaveWindowBounds(const char* name, const TForm* form) {
    if (!IsWindowStateNormal(form)) return 0;
    TBounds bounds = ControlBounds(form);
    char text[260];
    std::snprintf(text, sizeof text, "%d %d %d %d", bounds.Left, bounds.Top, bounds.Width,
                  bounds.Height);
    return WriteUserString(name, text);
}

int WindowFitsScreens(const TBounds& bounds, const std::vector<TBounds>& screens) {
    if (screens.empty()) return 0;
    // In 64 bits: a stored left of 2^31 - 1 plus a width overflows an int.
    using Wide = long long;
    const Wide left = bounds.Left, top = bounds.Top;
    const Wide right = left + bounds.Width, bottom = top + bounds.Height;
    Wide deskLeft = LLONG_MAX, deskTop = LLONG_MAX, deskRight = LLONG_MIN, deskBottom = LLONG_MIN;
    bool visible = false;
    for (const TBounds& s : screens) {
        const Wide sl = s.Left, st = s.Top, sr = sl + s.Width, sb = st + s.Height;
        deskLeft = std::min(deskLeft, sl);
        deskTop = std::min(deskTop, st);
        deskRight = std::max(deskRight, sr);
        deskBottom = std::max(deskBottom, sb);
        if (left < sr && right > sl && top < sb && bottom > st) visible = true;
    }
    return visible && bounds.Width <= deskRight - deskLeft && bounds.Height <= deskBottom - deskTop
               ? 1
               : 0;
}

namespace {
// The bounds of the text's fields; fields not given, and a width or height
// below 1, keep the form's own.
TBounds BoundsFrom(const char* text, const TBounds& current) {
    TBounds bounds = current;
    int* fields[4] = {&bounds.Left, &bounds.Top, &bounds.Width, &bounds.Height};
    ReadBounds(text, fields);
    if (bounds.Width < 1) bounds.Width = current.Width;
    if (bounds.Height < 1) bounds.Height = current.Height;
    return bounds;
}
} // namespace

int RestoreWindowBounds(const char* name, TForm* form, const char* defaultText) {
    char text[260];
    ReadUserString(name, text, defaultText, sizeof text);
    const TBounds current = ControlBounds(form);
    TBounds bounds = BoundsFrom(text, current);
    // Stored bounds from a screen that is gone, or ones no desktop could
    // hold (a window of 10^8 pixels takes seconds per key), give way to the
    // default ones.
    if (!WindowFitsScreens(bounds, ScreenWorkAreas())) bounds = BoundsFrom(defaultText, current);
    SetControlBounds(form, bounds);
    return 1;
}

int ShowFileDialog(char* fileBuffer, int mode, const char* filter, int filterIndex, TForm* owner,
                   const char* title) {
    (void)owner; // the platform's dialog takes the active window as its owner

    if (!filter || std::strlen(filter) < 3) filter = "All Files|*.*||";
    // Texts beyond 511 characters are cut; the separator is then the last
    // character of what is kept.
    char list[512];
    CopyText(list, sizeof list, filter);
    size_t length = std::strlen(list);
    const char separator = list[length - 1];
    for (size_t i = 0; i < length; ++i)
        if (list[i] == separator) list[i] = '\0';

    TFileDialog dialog;
    FileDialogRequest& request = dialog.Options;
    // The list is description, pattern, description, pattern ... and ends at
    // the first empty text; a description without its pattern is dropped.
    for (size_t i = 0; i < length && list[i];) {
        const char* description = list + i;
        i += std::strlen(description) + 1;
        if (i >= length || !list[i]) break;
        const char* patterns = list + i;
        i += std::strlen(patterns) + 1;
        request.Filters.push_back({description, BlankSeparated(patterns)});
    }

    char directory[FileBufferSize];
    CopyText(directory, sizeof directory, fileBuffer);
    request.InitialDirectory = DirectoryPart(directory);
    dialog.FileName = FileNamePart(fileBuffer);
    request.FilterIndex = filterIndex < 1 ? 1 : filterIndex;
    request.Title = title ? title : "";
    if (mode == 0) {
        request.MustExist = true;
    } else if (mode == 2) {
        request.Save = true;
    } else {
        request.Save = true;
        request.PromptOverwrite = true;
    }

    // A chosen path that does not fit the buffer would name another file if
    // cut, so it counts as a failed dialog.
    if (!dialog.Execute() || dialog.FileName.size() >= static_cast<size_t>(FileBufferSize)) {
        fileBuffer[0] = '\0';
        return 0;
    }
    std::memcpy(fileBuffer, dialog.FileName.c_str(), dialog.FileName.size() + 1);
    return request.FilterIndex;
}

int LaunchApplication(const char* programName, const char* argument) {
    // Ctrl held asks for the program's location even when it would start.
    const bool locate = IsKeyDown(VK_CONTROL) != 0;
    char path[FileBufferSize];
    if (!locate) {
        if (StartProgram(ProgramForName(programName), argument)) return 1;
        // A remembered path of four characters or fewer names no program.
        if (ReadUserString(programName, path, "", sizeof path) && std::strlen(path) > 4 &&
            StartProgram(path, argument))
            return 1;
    }

    char title[512];
    std::snprintf(title, sizeof title, "Please Locate Application - %s", programName);
    // Programs on this desktop have no extension, so the dialog lists all
    // files and starts without a name.
    path[0] = '\0';
    if (!ShowFileDialog(path, 0, "Application Files|*|", 1, nullptr, title)) return 0;
    if (!StartProgram(path, argument)) return 0;
    WriteUserString(programName, path);
    return 1;
}
