#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

int FileCalls::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t FileCalls::Read(int fd, void* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}
ssize_t FileCalls::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
int FileCalls::Sync(int fd) {
    return ::fsync(fd);
}
int FileCalls::Close(int fd) {
    return ::close(fd);
}
int FileCalls::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileCalls::Unlink(const char* path) {
    return ::unlink(path);
}

namespace {

FileCalls desktopCalls;
FileCalls* installedCalls = &desktopCalls;

bool WriteAll(int fd, std::string_view data) {
    FileCalls& io = InstalledFileCalls();
    while (!data.empty()) {
        const ssize_t n = io.Write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing has no errno of its own.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A fresh file beside target, opened for writing; -1 when none can be made.
int CreateBeside(const std::string& target, mode_t mode, std::string& temporary) {
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + ".tmp-" + std::to_string(::getpid()) + '-' + std::to_string(++serial);
        const int fd = InstalledFileCalls().Open(temporary.c_str(),
                                                 O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The folder of path, for flushing the rename.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable. The new file is already in place and
// reads back whole, so a folder that cannot be flushed is not a failure.
void SyncFolderOf(const std::string& target) {
    const int fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A link is followed to the file it names, so the link itself stays.
std::string ResolvedTarget(const char* path) {
    struct stat link {};
    if (::lstat(path, &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char* resolved = ::realpath(path, nullptr);
    if (!resolved) return path;
    std::string target = resolved;
    std::free(resolved);
    return target;
}

} // namespace

FileCalls& InstalledFileCalls() {
    return *installedCalls;
}

FileCalls* SetFileCalls(FileCalls* calls) {
    FileCalls* previous = installedCalls == &desktopCalls ? nullptr : installedCalls;
    installedCalls = calls ? calls : &desktopCalls;
    return previous;
}

bool ReplaceFile(const char* path, std::string_view text, int* error) {
    FileCalls& io = InstalledFileCalls();
    const std::string target = ResolvedTarget(path);
    // A new file gets the usual permissions; a replaced one keeps its own,
    // and its copy is private to the user until it has them.
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    std::string temporary;
    const int fd = CreateBeside(target, replacing ? 0600 : 0666, temporary);
    if (fd < 0) {
        if (error) *error = errno;
        return false;
    }
    bool ok = WriteAll(fd, text);
    if (ok && replacing) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    if (ok) ok = io.Sync(fd) == 0;
    int failure = ok ? 0 : errno;
    // Some file systems report a failed write only when the file is closed.
    if (io.Close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && io.Rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        io.Unlink(temporary.c_str());
        if (error) *error = failure;
        return false;
    }
    SyncFolderOf(target);
    return true;
}
