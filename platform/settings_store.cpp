/*
 * Turns a key path into a file name and reads or changes the named values in that file. A write
 * loads the whole text, merges the changes into the parsed values and hands the result to
 * ReplaceFile, so values it was not given are carried over. Nothing is cached between calls.
 */
#include "platform/settings_store.h"

#include <fcntl.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>

#include "platform/file_replace.h"
#include "platform/settings_format.h"

namespace {

// A read gives up on both Missing and Unreadable, while a write goes on from Missing with no
// values.
enum class FileState { Read, Missing, Unreadable };

// The whole file, or why not. Only a file that does not exist counts as
// empty; one that exists and cannot be read (a named pipe or a folder of that
// name included) must not be overwritten with the new values alone.
FileState ReadWholeFile(const QByteArray& path, std::string& contents, int& failure) {
    FileCalls& io = InstalledFileCalls();
    const int fd = OpenRegularFile(path.constData());
    if (fd < 0) {
        failure = errno;
        return errno == ENOENT ? FileState::Missing : FileState::Unreadable;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = io.Read(fd, buffer, sizeof buffer);
        // A signal may interrupt a read before any byte arrives, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved before Close, which may set errno itself.
            failure = errno;
            io.Close(fd);
            return FileState::Unreadable;
        }
        if (n == 0) break;
        contents.append(buffer, static_cast<std::size_t>(n));
    }
    io.Close(fd);
    return FileState::Read;
}

} // namespace

std::string SettingsFileFor(const char* keyPath) {
    if (!keyPath) return {};
    QString key = QString::fromLatin1(keyPath);
    // The prefix is nine characters with its backslash: software\A\B leaves A\B, which becomes
    // A/B.conf under the base folder.
    if (key.startsWith(QLatin1String("SOFTWARE\\"), Qt::CaseInsensitive)) key = key.mid(9);
    const QStringList parts = key.split(QLatin1Char('\\'));
    // A slash within a part would add a folder level. An empty key splits into one empty part, so
    // it is refused here too.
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
    int failure = 0;
    if (ReadWholeFile(QFile::encodeName(QString::fromStdString(file)), contents, failure) !=
        FileState::Read)
        return false;
    const SettingsValues values = ParseSettings(contents);
    const auto it = values.find(name);
    if (it == values.end()) return false;
    value = it->second;
    return true;
}

bool WriteSetting(const char* keyPath, const char* name, const char* text) {
    if (!name || !text) return false;
    return WriteSettings(keyPath, {{name, text}});
}

bool WriteSettings(const char* keyPath, const SettingsValues& changes, int* error) {
    auto fail = [&](int failure) {
        if (error) *error = failure;
        return false;
    };
    const std::string file = SettingsFileFor(keyPath);
    if (file.empty()) return fail(EINVAL);
    const QString path = QString::fromStdString(file);
    std::string contents;
    int failure = 0;
    // Done before any folder is made, so an unreadable file ends the call with nothing created.
    if (ReadWholeFile(QFile::encodeName(path), contents, failure) == FileState::Unreadable)
        return fail(failure);
    SettingsValues values = ParseSettings(contents);
    for (const auto& [name, text] : changes)
        values[name] = text;
    // mkpath returns only true or false; clearing errno keeps an older error from being reported
    // as its own, and EACCES is given if it stays 0.
    errno = 0;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return fail(errno ? errno : EACCES);
    // A linked settings file (kept with the user's other dotfiles, say) is
    // replaced at the link's target, so the link stays.
    return ReplaceFile(QFile::encodeName(path).constData(), FormatSettings(values), error);
}
