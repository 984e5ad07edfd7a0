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
int FileCalls::Fchown(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group);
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

// The errno for a path that is there but is no regular file.
int NotARegularFile(mode_t mode) {
    return S_ISDIR(mode) ? EISDIR : ENOTSUP;
}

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

// Everything from the descriptor's position to the end.
bool ReadAll(int fd, std::string& contents) {
    FileCalls& io = InstalledFileCalls();
    char buffer[4096];
    for (;;) {
        const ssize_t n = io.Read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        contents.append(buffer, static_cast<std::size_t>(n));
    }
}

// A fresh file beside target, opened for writing; -1 when none can be made.
int CreateBeside(const std::string& target, const char* kind, mode_t mode,
                 std::string& created) {
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = target + kind + std::to_string(::getpid()) + '-' + std::to_string(++serial);
        const int fd = InstalledFileCalls().Open(created.c_str(),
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

// Whether an ordinary open for writing would take the existing target: the
// kernel's own permission check (read-only files, read-only file systems,
// another user's file), without truncating or changing anything.
bool MayWrite(const std::string& target, int& failure) {
    FileCalls& io = InstalledFileCalls();
    const int fd =
        io.Open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) {
        failure = errno;
        return false;
    }
    struct stat s {};
    const bool regular = ::fstat(fd, &s) == 0 && S_ISREG(s.st_mode);
    if (!regular) failure = NotARegularFile(s.st_mode);
    io.Close(fd);
    return regular;
}

// Flushes and closes a descriptor written to; false with errno on failure.
// Some file systems report a failed write only when the file is closed.
bool SyncAndClose(int fd) {
    FileCalls& io = InstalledFileCalls();
    bool ok = io.Sync(fd) == 0;
    const int failure = errno;
    if (io.Close(fd) != 0) return false;
    errno = failure;
    return ok;
}

// Puts contents at the start of fd and cuts the file after them.
bool WriteFromStart(int fd, std::string_view contents) {
    if (::lseek(fd, 0, SEEK_SET) != 0) return false;
    return WriteAll(fd, contents) && ::ftruncate(fd, static_cast<off_t>(contents.size())) == 0;
}

bool ReadsBack(int fd, std::string_view expected) {
    std::string stored;
    if (::lseek(fd, 0, SEEK_SET) != 0 || !ReadAll(fd, stored)) return false;
    if (stored != expected) {
        errno = EIO;
        return false;
    }
    return true;
}

// The file of another user that this user may write: a renamed copy would
// belong to this user, so the file itself is rewritten. Its old contents go
// into a copy beside it first, which is removed only once the new contents
// are on the disk and read back whole.
bool RewriteInPlace(const std::string& target, std::string_view text, int& failure) {
    FileCalls& io = InstalledFileCalls();
    const int fd = io.Open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) {
        failure = errno;
        return false;
    }
    auto give_up = [&](int why) {
        failure = why;
        io.Close(fd);
        return false;
    };
    struct stat s {};
    if (::fstat(fd, &s) != 0) return give_up(errno);
    if (!S_ISREG(s.st_mode)) return give_up(NotARegularFile(s.st_mode));
    std::string old;
    if (!ReadAll(fd, old)) return give_up(errno);

    std::string backup;
    const int copy = CreateBeside(target, ".bak-", 0600, backup);
    if (copy < 0) return give_up(errno);
    if (!WriteAll(copy, old)) {
        const int why = errno;
        io.Close(copy);
        io.Unlink(backup.c_str());
        return give_up(why);
    }
    if (!SyncAndClose(copy)) {
        const int why = errno;
        io.Unlink(backup.c_str());
        return give_up(why);
    }

    if (WriteFromStart(fd, text) && io.Sync(fd) == 0 && ReadsBack(fd, text)) {
        if (io.Close(fd) != 0) {
            // Which contents the file holds is unknown now: the copy stays.
            failure = errno;
            return false;
        }
        io.Unlink(backup.c_str());
        return true;
    }
    failure = errno;
    const bool restored = WriteFromStart(fd, old) && io.Sync(fd) == 0 && ReadsBack(fd, old);
    if (io.Close(fd) == 0 && restored) io.Unlink(backup.c_str());
    return false;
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

int OpenRegularFile(const char* path) {
    // The kind is looked at before the open, so that opening a device has
    // no effect on it, and again on the descriptor, in case the name was
    // given to something else in between.
    struct stat s {};
    if (::stat(path, &s) != 0) return -1;
    if (!S_ISREG(s.st_mode)) {
        errno = NotARegularFile(s.st_mode);
        return -1;
    }
    FileCalls& io = InstalledFileCalls();
    const int fd = io.Open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
        const int failure = NotARegularFile(s.st_mode);
        io.Close(fd);
        errno = failure;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

std::FILE* OpenRegularFileStream(const char* path) {
    const int fd = OpenRegularFile(path);
    if (fd < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd, "r");
    if (!stream) {
        const int failure = errno;
        InstalledFileCalls().Close(fd);
        errno = failure;
    }
    return stream;
}

bool ReplaceFile(const char* path, std::string_view text, int* error) {
    FileCalls& io = InstalledFileCalls();
    const std::string target = ResolvedTarget(path);
    auto fail = [&](int failure) {
        if (error) *error = failure;
        return false;
    };
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (!replacing && errno != ENOENT) return fail(errno);
    if (replacing) {
        if (!S_ISREG(old.st_mode)) return fail(NotARegularFile(old.st_mode));
        int failure = 0;
        if (!MayWrite(target, failure)) return fail(failure);
    }

    // A new file gets the usual permissions; a replacing one keeps the old
    // file's, and is private to the user until it has its owner and them.
    std::string temporary;
    const int fd = CreateBeside(target, ".tmp-", replacing ? 0600 : 0666, temporary);
    if (fd < 0) return fail(errno);
    bool ok = true;
    if (replacing) {
        struct stat made {};
        ok = ::fstat(fd, &made) == 0;
        if (ok && (made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
            io.Fchown(fd, old.st_uid, old.st_gid) != 0) {
            if (errno == EPERM) {
                io.Close(fd);
                io.Unlink(temporary.c_str());
                int failure = 0;
                if (!RewriteInPlace(target, text, failure)) return fail(failure);
                SyncFolderOf(target);
                return true;
            }
            ok = false;
        }
        // After the owner, which clears the set-user and set-group bits.
        if (ok) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    }
    if (ok) ok = WriteAll(fd, text);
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
        return fail(failure);
    }
    SyncFolderOf(target);
    return true;
}
