#pragma once

#include <string>
#include <vector>

// Services of the desktop that the program asks for. Each is an interface
// with the real implementation on Qt installed by default and a test double
// (platform/testing.h) that tests install instead, so no test blocks on a
// dialog or starts a program.

// ---- Message boxes -----------------------------------------------------
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONEXCLAMATION = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

class MessageService {
  public:
    virtual ~MessageService() = default;
    // Texts are Windows-1252; returns IDOK or IDCANCEL.
    virtual int Show(const char* text, const char* caption, int flags) = 0;
};

// ---- File dialogs ------------------------------------------------------
struct FileFilter {
    std::string Description; // "Chart Files"
    std::string Patterns;    // "*.hdk" or "*.exe *.pif", blank separated
};

struct FileDialogRequest {
    bool Save = false;
    bool MustExist = false;       // open: the chosen file must exist
    bool PromptOverwrite = false; // save: ask before replacing a file
    std::string Title;            // empty: the desktop's default
    std::string InitialDirectory;
    std::string InitialName;
    std::vector<FileFilter> Filters;
    int FilterIndex = 1;          // from 1
    std::string DefaultExtension; // "hdk": added to a name typed without one
};

struct FileDialogResult {
    std::string Path;
    int FilterIndex = 1; // the filter last chosen, from 1
};

class FileDialogService {
  public:
    virtual ~FileDialogService() = default;
    // False when the user cancels.
    virtual bool Run(const FileDialogRequest& request, FileDialogResult& result) = 0;
};

// ---- Starting programs and opening documents ----------------------------
class LauncherService {
  public:
    virtual ~LauncherService() = default;
    // Starts the program with its arguments passed as they are, never
    // through a shell. True when the program started.
    virtual bool Start(const std::string& program, const std::vector<std::string>& arguments) = 0;
    // The desktop's text editor: $VISUAL, $EDITOR when graphical, a known
    // graphical editor on the PATH, or the desktop's opener; empty if none.
    virtual std::string TextEditor() = 0;
    // Opens a web or mail address (or a file) with the desktop's handler.
    virtual bool OpenUrl(const std::string& url) = 0;
};

MessageService& Messages();
FileDialogService& FileDialogs();
LauncherService& Launcher();

// Installs a service (nullptr: the real one again); returns the previous one.
MessageService* SetMessageService(MessageService* service);
FileDialogService* SetFileDialogService(FileDialogService* service);
LauncherService* SetLauncherService(LauncherService* service);

// Shorthand for Messages().Show.
int ShowMessageBox(const char* text, const char* caption, int flags);
