#include "platform/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <string_view>

#include "platform/settings_format.h"

int SettingsFileCalls::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t SettingsFileCalls::Read(int fd, void* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}
ssize_t SettingsFileCalls::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
int SettingsFileCalls::Sync(int fd) {
    return ::fsync(fd);
}
int SettingsFileCalls::Close(int fd) {
    return ::close(fd);
}
int SettingsFileCalls::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int SettingsFileCalls::Unlink(const char* path) {
    return ::unlink(path);
}

namespace {

SettingsFileCalls desktopCalls;
SettingsFileCalls* installedCalls = &desktopCalls;

SettingsFileCalls& Calls() {
    return *installedCalls;
}

enum class FileState { Read, Missing, Unreadable };

// The whole file, or why not. Only a file that does not exist counts as
// empty; one that exists and cannot be read must not be overwritten with the
// new value alone.
FileState ReadWholeFile(const QByteArray& path, std::string& contents) {
    SettingsFileCalls& io = Calls();
    const int fd = io.Open(path.constData(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return errno == ENOENT ? FileState::Missing : FileState::Unreadable;
    char buffer[4096];
    for (;;) {
        const ssize_t n = io.Read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            io.Close(fd);
            return FileState::Unreadable;
        }
        if (n == 0) break;
        contents.append(buffer, static_cast<std::size_t>(n));
    }
    io.Close(fd);
    return FileState::Read;
}

bool WriteAll(int fd, std::string_view data) {
    SettingsFileCalls& io = Calls();
    while (!data.empty()) {
        const ssize_t n = io.Write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A fresh file beside target, opened for writing; -1 when none can be made.
int CreateBeside(const QByteArray& target, mode_t mode, QByteArray& temporary) {
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + ".tmp-" + QByteArray::number(static_cast<qlonglong>(::getpid())) +
                    '-' + QByteArray::number(++serial);
        const int fd =
            Calls().Open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Makes the rename itself durable. The new file is already in place and
// reads back whole, so a folder that cannot be flushed is not a failure.
void SyncFolderOf(const QByteArray& target) {
    const QByteArray folder =
        QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes the text into a new file beside target and renames it over target
// only when every write, the flush to the disk and the close succeeded; on
// any failure the new file is removed and target is left as it was.
bool ReplaceFile(const QByteArray& target, std::string_view text) {
    SettingsFileCalls& io = Calls();
    // A new file gets the usual permissions; a replaced one keeps its own,
    // and its copy is private to the user until it has them.
    struct stat old {};
    const bool replacing = ::stat(target.constData(), &old) == 0;
    QByteArray temporary;
    const int fd = CreateBeside(target, replacing ? 0600 : 0666, temporary);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, text);
    if (ok && replacing) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    if (ok) ok = io.Sync(fd) == 0;
    // Some file systems report a failed write only when the file is closed.
    if (io.Close(fd) != 0) ok = false;
    if (ok) ok = io.Rename(temporary.constData(), target.constData()) == 0;
    if (!ok) {
        io.Unlink(temporary.constData());
        return false;
    }
    SyncFolderOf(target);
    return true;
}

} // namespace

SettingsFileCalls* SetSettingsFileCalls(SettingsFileCalls* calls) {
    SettingsFileCalls* previous = installedCalls == &desktopCalls ? nullptr : installedCalls;
    installedCalls = calls ? calls : &desktopCalls;
    return previous;
}

std::string SettingsFileFor(const char* keyPath) {
    if (!keyPath) return {};
    QString key = QString::fromLatin1(keyPath);
    if (key.startsWith(QLatin1String("SOFTWARE\\"), Qt::CaseInsensitive)) key = key.mid(9);
    const QStringList parts = key.split(QLatin1Char('\\'));
    for (const QString& p : parts)
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String("..") ||
            p.contains(QLatin1Char('/')))
            return {};
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty()) return {};
    return (base + QLatin1Char('/') + parts.join(QLatin1Char('/')) + QLatin1String(".conf"))
        .toStdString();
}

bool ReadSetting(const char* keyPath, const char* name, std::string& value) {
    const std::string file = SettingsFileFor(keyPath);
    if (file.empty() || !name) return false;
    std::string contents;
    if (ReadWholeFile(QFile::encodeName(QString::fromStdString(file)), contents) != FileState::Read)
        return false;
    const SettingsValues values = ParseSettings(contents);
    const auto it = values.find(name);
    if (it == values.end()) return false;
    value = it->second;
    return true;
}

bool WriteSetting(const char* keyPath, const char* name, const char* text) {
    const std::string file = SettingsFileFor(keyPath);
    if (file.empty() || !name || !text) return false;
    const QString path = QString::fromStdString(file);
    std::string contents;
    if (ReadWholeFile(QFile::encodeName(path), contents) == FileState::Unreadable) return false;
    SettingsValues values = ParseSettings(contents);
    values[name] = text;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    // A linked settings file (kept with the user's other dotfiles, say) is
    // replaced at the link's target, so the link stays.
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    return ReplaceFile(QFile::encodeName(target), FormatSettings(values));
}
