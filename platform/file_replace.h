#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string_view>

// Replacing a stored file so that no failure can damage it. Both the user's
// settings and the chart data files are written this way.

// Replaces the file at path (the file system's bytes) with text: a new file
// beside it is written in full, flushed to the disk and closed, and only then
// renamed over the old one. A replaced file keeps its permissions; a linked
// file is replaced at the link's target, so the link stays. On any failure
// the new file is removed, the old one is left byte for byte, *error (when
// given) gets the errno of the step that failed, and the result is false.
bool ReplaceFile(const char* path, std::string_view text, int* error = nullptr);

// The file calls the stored files go through, each with the contract of the
// POSIX call of its name: -1 and errno on failure. The desktop's own calls
// are in place unless a test installs others (a subclass that fails one).
class FileCalls {
  public:
    virtual ~FileCalls() = default;
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Read(int fd, void* buffer, std::size_t size);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Sync(int fd); // fsync
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);
};

// The calls in place.
FileCalls& InstalledFileCalls();
// Installs calls (nullptr: the desktop's own again); returns the previous ones.
FileCalls* SetFileCalls(FileCalls* calls);
