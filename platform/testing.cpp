#include "platform/testing.h"

#include <QPrinter>
#include <algorithm>

MessageRecorder::MessageRecorder() : previous_(SetMessageService(this)) {}
MessageRecorder::~MessageRecorder() {
    SetMessageService(previous_);
}

int MessageRecorder::Show(const char* text, const char* caption, int flags) {
    Calls.push_back({text ? text : "", caption ? caption : "", flags});
    if (Answers.empty()) return IDOK;
    const int a = Answers.front();
    Answers.pop_front();
    return a;
}

FileDialogScript::FileDialogScript() : previous_(SetFileDialogService(this)) {}
FileDialogScript::~FileDialogScript() {
    SetFileDialogService(previous_);
}

bool FileDialogScript::Run(const FileDialogRequest& request, FileDialogResult& result) {
    Requests.push_back(request);
    if (Answers.empty()) return false;
    FileDialogResult a = Answers.front();
    Answers.pop_front();
    if (a.Path.empty()) return false;
    result = a;
    return true;
}

LaunchRecorder::LaunchRecorder() : previous_(SetLauncherService(this)) {}
LaunchRecorder::~LaunchRecorder() {
    SetLauncherService(previous_);
}

bool LaunchRecorder::Start(const std::string& program, const std::vector<std::string>& arguments) {
    Calls.push_back({program, arguments});
    return std::find(Startable.begin(), Startable.end(), program) != Startable.end();
}

bool LaunchRecorder::OpenUrl(const std::string& url) {
    Urls.push_back(url);
    return true;
}

PrintDialogScript::PrintDialogScript() : previous_(SetPrintDialogService(this)) {}
PrintDialogScript::~PrintDialogScript() {
    SetPrintDialogService(previous_);
}

bool PrintDialogScript::Run(QPrinter& printer, QWidget*) {
    ++Runs;
    if (!Confirm) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromLocal8Bit(PdfFile.c_str()));
    return true;
}
