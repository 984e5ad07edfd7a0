// Replacing a file of another user that this user may write: the file is
// rewritten where it is, with a copy of its old contents beside it until the
// new ones are safely on the disk.

#include "platform/file_replace.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <ostream>
#include <string>

#include "tests/support/ordinary_user.h"

namespace {

// The desktop's calls, except that giving a file to another user is refused
// (as it is to everyone but the super-user), and that the file being
// rewritten (the one opened for reading and writing) takes no byte beyond
// Room and cannot be flushed when FlushFails.
class AnotherUsersFileCalls : public FileCalls {
  public:
    AnotherUsersFileCalls(off_t room, bool flushFails)
        : room_(room), flushFails_(flushFails), previous_(SetFileCalls(this)) {}
    ~AnotherUsersFileCalls() override { SetFileCalls(previous_); }
    AnotherUsersFileCalls(const AnotherUsersFileCalls&) = delete;
    AnotherUsersFileCalls& operator=(const AnotherUsersFileCalls&) = delete;

    int Open(const char* path, int flags, mode_t mode) override {
        const int fd = FileCalls::Open(path, flags, mode);
        if (fd >= 0 && (flags & O_ACCMODE) == O_RDWR) rewritten_ = fd;
        return fd;
    }
    int Fchown(int, uid_t, gid_t) override {
        errno = EPERM;
        return -1;
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (fd == rewritten_) {
            const off_t at = ::lseek(fd, 0, SEEK_CUR);
            if (at >= room_) {
                errno = ENOSPC;
                return -1;
            }
            if (at + static_cast<off_t>(size) > room_) size = static_cast<std::size_t>(room_ - at);
        }
        return FileCalls::Write(fd, data, size);
    }
    int Sync(int fd) override {
        if (fd == rewritten_ && flushFails_) {
            errno = EIO;
            return -1;
        }
        return FileCalls::Sync(fd);
    }

  private:
    off_t room_;
    bool flushFails_;
    int rewritten_ = -1;
    FileCalls* previous_;
};

std::string Bytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "(missing)";
    return f.readAll().toStdString();
}

struct RewriteCase {
    const char* name;
    off_t room;      // bytes the rewritten file may hold
    bool flushFails; // its flush to the disk fails
    int error;       // 0: the rewrite succeeds
    bool copyKept;   // the old contents could not be put back
};

void PrintTo(const RewriteCase& c, std::ostream* os) {
    *os << c.name;
}

const RewriteCase RewriteCases[] = {
    {"Succeeds", 1 << 20, false, 0, false},
    // The new contents stop midway; the old ones, shorter, go back whole.
    {"DiskFullMidway", 300, false, ENOSPC, false},
    // Nothing can be flushed, so the old contents cannot be made safe again
    // either: their copy stays.
    {"FlushFails", 1 << 20, true, EIO, true},
};

class RewriteInPlace : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(RewriteInPlace, KeepsTheFileTheOwnersAndTheOldContentsSafe) {
    if (!OrdinaryUser::Available()) GTEST_SKIP() << "needs the rights to give a file to a user";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("team.hdk"));
    const std::string old = "old contents\n" + std::string(100, 'o') + "\n";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old.data(), static_cast<qint64>(old.size()));
    }
    const QByteArray path = QFile::encodeName(file);
    ASSERT_EQ(chown(path.constData(), OrdinaryUser::Id, OrdinaryUser::Group), 0);
    ASSERT_EQ(chmod(path.constData(), 0664), 0);
    struct stat before {};
    ASSERT_EQ(stat(path.constData(), &before), 0);
    const std::string text = std::string(5000, 'n') + "\n";

    int error = 0;
    bool replaced = false;
    {
        AnotherUsersFileCalls calls(GetParam().room, GetParam().flushFails);
        replaced = ReplaceFile(path.constData(), text, &error);
    }

    struct stat after {};
    ASSERT_EQ(stat(path.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino); // the same file, not a new one
    EXPECT_EQ(after.st_uid, OrdinaryUser::Id);
    EXPECT_EQ(after.st_gid, OrdinaryUser::Group);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
    QStringList beside = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    beside.removeOne(QStringLiteral("team.hdk"));
    if (GetParam().error == 0) {
        EXPECT_TRUE(replaced);
        EXPECT_EQ(Bytes(file), text);
        EXPECT_TRUE(beside.isEmpty()) << beside.join(' ').toStdString();
        return;
    }
    EXPECT_FALSE(replaced);
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(Bytes(file), old);
    if (GetParam().copyKept) {
        ASSERT_EQ(beside.size(), 1);
        EXPECT_EQ(Bytes(folder.filePath(beside[0])), old);
    } else {
        EXPECT_TRUE(beside.isEmpty()) << beside.join(' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RewriteInPlace, ::testing::ValuesIn(RewriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
