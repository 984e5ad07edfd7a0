#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/file_replace.h"
#include "platform/printing.h"
#include "platform/services.h"
#include "platform/settings_store.h"

// Test doubles for the desktop services. Each installs itself on
// construction and puts the previous service back when destroyed.

class MessageRecorder : public MessageService {
  public:
    struct Call {
        std::string Text;
        std::string Caption;
        int Flags = 0;
    };
    MessageRecorder();
    ~MessageRecorder() override;
    int Show(const char* text, const char* caption, int flags) override;

    std::vector<Call> Calls;
    std::deque<int> Answers; // answered in order; IDOK once they run out

  private:
    MessageService* previous_;
};

class FileDialogScript : public FileDialogService {
  public:
    FileDialogScript();
    ~FileDialogScript() override;
    bool Run(const FileDialogRequest& request, FileDialogResult& result) override;

    std::vector<FileDialogRequest> Requests;
    // Answers in order: a path chooses it (with FilterIndex), an empty one cancels.
    std::deque<FileDialogResult> Answers;

  private:
    FileDialogService* previous_;
};

class LaunchRecorder : public LauncherService {
  public:
    struct Call {
        std::string Program;
        std::vector<std::string> Arguments;
    };
    LaunchRecorder();
    ~LaunchRecorder() override;
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override;
    std::string TextEditor() override { return Editor; }
    bool OpenUrl(const std::string& url) override;

    std::vector<Call> Calls;
    std::vector<std::string> Urls;
    std::vector<std::string> Startable; // programs that start; others fail
    std::string Editor;
    bool OpensUrls = true; // false: as a desktop with no program to open them

  private:
    LauncherService* previous_;
};

// Answers the print dialog: confirmed, it sends the print to a PDF file.
class PrintDialogScript : public PrintDialogService {
  public:
    PrintDialogScript();
    ~PrintDialogScript() override;
    bool Run(QPrinter& printer, QWidget* owner) override;

    int Runs = 0;
    bool Confirm = true;
    std::string PdfFile; // where a confirmed print goes

  private:
    PrintDialogService* previous_;
};

// File calls of which one step fails: every call of the chosen step
// fails with the error, as a full disk stays full; every other call is the
// desktop's own. ShortWrite writes part of its first write's bytes and fails
// every write after it, as a disk that fills up midway.
class FailingFileCalls : public FileCalls {
  public:
    enum class Step { None, OpenToRead, Read, Create, Write, ShortWrite, Sync, Close, Rename };
    FailingFileCalls(Step step, int error);
    ~FailingFileCalls() override;
    FailingFileCalls(const FailingFileCalls&) = delete;
    FailingFileCalls& operator=(const FailingFileCalls&) = delete;

    int Open(const char* path, int flags, mode_t mode) override;
    ssize_t Read(int fd, void* buffer, std::size_t size) override;
    ssize_t Write(int fd, const void* data, std::size_t size) override;
    int Sync(int fd) override;
    int Close(int fd) override;
    int Rename(const char* from, const char* to) override;

    int Failures = 0; // calls of the chosen step, all failed

  private:
    bool FailsNow(Step step);

    Step step_;
    int error_;
    bool shortWritten_ = false;
    std::vector<int> written_; // descriptors opened for writing
    FileCalls* previous_;
};
