#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <string_view>

// Replacing a stored file so that no failure can damage it. Both the user's
// settings and the chart data files are written this way.

// Replaces the file at path (the file system's bytes) with text: a new file
// beside it is written in full, flushed to the disk and closed, and only then
// renamed over the old one. A linked file is replaced at the link's target,
// so the link stays.
//
// A file is replaced only where opening it for writing would succeed: one
// the user may not write is refused (EACCES, EROFS), and so is a path that
// is not a regular file (EISDIR for a folder, ENOTSUP for a named pipe, a
// device or a socket). A replaced file keeps its owner, group and
// permissions. Where the new file cannot be given them (another user's file
// that this user may write), the file is rewritten in place instead, after a
// copy of it has been made beside it; the copy is removed once the new
// contents are on the disk and read back whole, and kept when the old
// contents could not be put back after a failure.
//
// On any failure the old file is left byte for byte, nothing new stays
// beside it, *error (when given) gets the errno of the step that failed, and
// the result is false.
bool ReplaceFile(const char* path, std::string_view text, int* error = nullptr);

// Opens path (links followed) for reading, only when it is a regular file,
// and without waiting: a named pipe, a device, a socket or a folder counts as
// a file that cannot be opened, so nothing the program reads from outside can
// hold up the window until another process writes. The descriptor, or -1 with
// errno (EISDIR for a folder, ENOTSUP for anything else that is not a regular
// file). Opens through the installed file calls.
int OpenRegularFile(const char* path);

// The same as a stream ("r"); nullptr with errno when it cannot be opened.
std::FILE* OpenRegularFileStream(const char* path);

// The file calls the stored files go through, each with the contract of the
// POSIX call of its name: -1 and errno on failure. The desktop's own calls
// are in place unless a test installs others (a subclass that fails one).
class FileCalls {
  public:
    virtual ~FileCalls() = default;
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual int Fchown(int fd, uid_t owner, gid_t group);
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
