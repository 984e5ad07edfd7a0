#include "platform/testing.h"

#include <QPrinter>
#include <fcntl.h>

#include <algorithm>
#include <cerrno>

MessageRecorder::MessageRecorder() : previous_(SetMessageService(this)) {}
MessageRecorder::~MessageRecorder() {
    SetMessageService(previous_);
}

int MessageRecorder::Show(const char* text, const char* caption, int flags) {
    Calls.push_back({text ? text : "", caption ? caption : "", flags});
    // With no answer queued the box counts as confirmed, so a test need only queue answers where
    // the choice matters.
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
    // The cancelling answer is used up as well, and result stays as the caller passed it.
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
    // The name must match an entry exactly; the call is recorded even when the start fails.
    return std::find(Startable.begin(), Startable.end(), program) != Startable.end();
}

bool LaunchRecorder::OpenUrl(const std::string& url) {
    Urls.push_back(url);
    return OpensUrls;
}

PrintDialogScript::PrintDialogScript() : previous_(SetPrintDialogService(this)) {}
PrintDialogScript::~PrintDialogScript() {
    SetPrintDialogService(previous_);
}

bool PrintDialogScript::Run(QPrinter& printer, QWidget*) {
    // Counted before the answer, so cancelled runs are included.
    ++Runs;
    if (!Confirm) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromLocal8Bit(PdfFile.c_str()));
    return true;
}

FailingFileCalls::FailingFileCalls(Step step, int error)
    : step_(step), error_(error), previous_(SetFileCalls(this)) {}
FailingFileCalls::~FailingFileCalls() {
    SetFileCalls(previous_);
}

// Sets errno as a failing system call would, so callers must return -1 with no other call in
// between.
bool FailingFileCalls::FailsNow(Step step) {
    if (step != step_) return false;
    ++Failures;
    errno = error_;
    return true;
}

int FailingFileCalls::Open(const char* path, int flags, mode_t mode) {
    // The access mode is a masked field, not a single bit; read-write opens count as writing too.
    const bool writing = (flags & O_ACCMODE) != O_RDONLY;
    if (FailsNow(writing ? Step::Create : Step::OpenToRead)) return -1;
    const int fd = FileCalls::Open(path, flags, mode);
    if (fd >= 0 && writing) written_.push_back(fd);
    return fd;
}

ssize_t FailingFileCalls::Read(int fd, void* buffer, std::size_t size) {
    if (FailsNow(Step::Read)) return -1;
    return FileCalls::Read(fd, buffer, size);
}

ssize_t FailingFileCalls::Write(int fd, const void* data, std::size_t size) {
    // A first write of 10 bytes stores 5 and returns 5, without counting as a failure; later
    // writes fail. A single byte cannot be halved, so it goes through whole and the short write
    // waits for a larger one.
    if (step_ == Step::ShortWrite && !shortWritten_ && size > 1) {
        shortWritten_ = true;
        return FileCalls::Write(fd, data, size / 2);
    }
    if (FailsNow(shortWritten_ ? Step::ShortWrite : Step::Write)) return -1;
    return FileCalls::Write(fd, data, size);
}

int FailingFileCalls::Sync(int fd) {
    if (FailsNow(Step::Sync)) return -1;
    return FileCalls::Sync(fd);
}

int FailingFileCalls::Close(int fd) {
    const auto it = std::find(written_.begin(), written_.end(), fd);
    const bool writing = it != written_.end();
    // Forgotten at once, as the system may reuse the number for a file opened to read.
    if (writing) written_.erase(it);
    // The descriptor is closed either way, as close(2) does on Linux.
    const int result = FileCalls::Close(fd);
    // Tested after the real close, which could otherwise overwrite the errno set here. Closing a
    // file opened to read is not made to fail.
    if (writing && FailsNow(Step::Close)) return -1;
    return result;
}

int FailingFileCalls::Rename(const char* from, const char* to) {
    if (FailsNow(Step::Rename)) return -1;
    return FileCalls::Rename(from, to);
}
