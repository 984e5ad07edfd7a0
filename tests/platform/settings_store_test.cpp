/*
 * Runs the settings store against a temporary configuration folder and checks both the values it
 * gives back and the files it leaves there. The fixture points XDG_CONFIG_HOME at a folder made
 * for the test, so WriteSetting, ReadSetting and the paths built by Path meet in the same files.
 * The failure tests make one step of a write fail and compare the folder with what stood there
 * before. Later tests put a link, a pipe, a folder or another user's file in place of the settings
 * file, and the last one checks the text format alone.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "platform/settings_format.h"
#include "platform/settings_store.h"
#include "platform/testing.h"
#include "tests/support/config_home.h"
#include "tests/support/ordinary_user.h"

class SettingsStore : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so without a temporary
        // folder nothing is written to the real configuration.
        ASSERT_TRUE(dir_.isValid());
        configHome_.emplace(dir_);
    }
    void TearDown() override { configHome_.reset(); }
    QString Path(const char* rel) const {
        return dir_.path() + QLatin1Char('/') + QLatin1String(rel);
    }

    QTemporaryDir dir_;
    // Declared after dir_ and so destroyed before it: the variable stops naming the folder before
    // the folder is deleted.
    std::optional<ConfigHomeForTest> configHome_;
};

constexpr const char* kKey = "SOFTWARE\\Quillfern\\Hygrodesk\\1.10";

TEST_F(SettingsStore, KeyPathNamesAFileUnderTheConfigFolder) {
    // The first part of the key is dropped, the middle parts become folders, and the last gets
    // .conf added after its own dot, so 1.10 gives 1.10.conf.
    EXPECT_EQ(SettingsFileFor(kKey), Path("Quillfern/Hygrodesk/1.10.conf").toStdString());
    EXPECT_EQ(SettingsFileFor("SOFTWARE\\Quillfern\\Tools"),
              Path("Quillfern/Tools.conf").toStdString());
    // Were a '..' part let through, the path would climb out of the config folder.
    for (const char* bad : {"SOFTWARE\\..\\x", "SOFTWARE\\a\\\\b", "SOFTWARE\\a/b", ""})
        EXPECT_EQ(SettingsFileFor(bad), "") << bad;
}

TEST_F(SettingsStore, MissingFileOrValueIsAFailure) {
    std::string v = "untouched";
    EXPECT_FALSE(ReadSetting(kKey, "Window", v));
    EXPECT_EQ(v, "untouched");
    ASSERT_TRUE(WriteSetting(kKey, "Graph", "0 0 50 35"));
    EXPECT_FALSE(ReadSetting(kKey, "Window", v));
    EXPECT_TRUE(ReadSetting(kKey, "Graph", v));
    EXPECT_EQ(v, "0 0 50 35");
}

TEST_F(SettingsStore, ValuesRoundTripByteForByte) {
    const struct {
        const char* name;
        // Byte 0xB0 alone is not valid UTF-8, so it comes back intact only if text is kept as
        // bytes. The literal is split before the C because a hex escape would take that letter as
        // a digit.
        const char* text;
    } rows[] = {
        {"Window", "10 10 600 450"},
        {"Empty", ""},
        {"Notepad", "/usr/bin/my editor = \\ \"x\""},
        {"Two\nLines", "a\nb\r\n"},
        {"a=b", "\xB0"
                "C"},
        // A leading "#" would make the line a comment.
        {"#", "hash"},
        {"#Notepad", "/usr/bin/ed"},
        {"##", "#"},
        {"a#", "#b"},
        {"\\#", "backslash hash"},
        {"", "no name"},
        {" lead", " blank "},
    };
    // The whole table is written before anything is read: if names such as '#' and '\#' became the
    // same in the file, the later write would replace the earlier value and show here.
    for (const auto& r : rows)
        ASSERT_TRUE(WriteSetting(kKey, r.name, r.text)) << r.name;
    for (const auto& r : rows) {
        std::string v;
        ASSERT_TRUE(ReadSetting(kKey, r.name, v)) << r.name;
        EXPECT_EQ(v, r.text) << r.name;
    }
    ASSERT_TRUE(WriteSetting(kKey, "Window", "1 2 3 4"));
    std::string v;
    ASSERT_TRUE(ReadSetting(kKey, "Window", v));
    EXPECT_EQ(v, "1 2 3 4");
}

TEST_F(SettingsStore, WriteLeavesNoTemporaryFileBehind) {
    ASSERT_TRUE(WriteSetting(kKey, "Snap", "0.1 0.1 2"));
    const QStringList files = QDir(Path("Quillfern/Hygrodesk")).entryList(QDir::Files);
    EXPECT_EQ(files, QStringList{QStringLiteral("1.10.conf")});
}

TEST_F(SettingsStore, UnwritableFolderIsAFailure) {
    // A plain file cannot hold entries, so this blocks the super-user too, whom folder permissions
    // would not stop.
    QFile blocker(Path("Quillfern"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    EXPECT_FALSE(WriteSetting(kKey, "Window", "1 2 3 4"));
}

namespace {

using Step = FailingFileCalls::Step;

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "(missing)";
    return f.readAll();
}

struct FailCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    Step step;
    int error;
    const char* what;
};
std::ostream& operator<<(std::ostream& out, const FailCase& c) {
    return out << c.what;
}

// The rows follow a write from opening the old file to the final rename. Sync and Close count too,
// because data accepted by the write calls can still be refused there.
const FailCase kFailures[] = {
    {"OpenToRead", Step::OpenToRead, EACCES, "old file cannot be opened"},
    {"Read", Step::Read, EIO, "old file cannot be read"},
    {"Create", Step::Create, ENOSPC, "no new file can be made"},
    {"Write", Step::Write, ENOSPC, "disk full at the first write"},
    {"ShortWrite", Step::ShortWrite, ENOSPC, "disk full midway"},
    {"Sync", Step::Sync, EIO, "flush to the disk fails"},
    {"Close", Step::Close, EDQUOT, "close reports the quota"},
    {"Rename", Step::Rename, EXDEV, "rename fails"},
};

class SettingsWriteFailure : public SettingsStore, public ::testing::WithParamInterface<FailCase> {
  protected:
    QString File() const { return Path("Quillfern/Hygrodesk/1.10.conf"); }
    QStringList Folder() const {
        return QDir(Path("Quillfern/Hygrodesk")).entryList(QDir::Files | QDir::Hidden);
    }
};

// The stored file stays byte for byte, with nothing left beside it, and the
// failure is reported.
TEST_P(SettingsWriteFailure, LeavesTheStoredFileAsItWas) {
    ASSERT_TRUE(WriteSetting(kKey, "Window", "10 10 600 450"));
    ASSERT_TRUE(WriteSetting(kKey, "Graph", "0.00 50.00 0.00 35.00"));
    const QByteArray before = FileBytes(File());
    {
        FailingFileCalls failing(GetParam().step, GetParam().error);
        EXPECT_FALSE(WriteSetting(kKey, "Window", std::string(5000, 'x').c_str()));
        // Proves that the chosen step was reached and the write did not fail for another reason.
        EXPECT_GT(failing.Failures, 0);
    }
    EXPECT_EQ(FileBytes(File()), before);
    EXPECT_EQ(Folder(), QStringList{QStringLiteral("1.10.conf")});
    std::string v;
    ASSERT_TRUE(ReadSetting(kKey, "Window", v));
    EXPECT_EQ(v, "10 10 600 450");
}

// Without a stored file the failed write leaves none (nor a partial one).
TEST_P(SettingsWriteFailure, LeavesNoFileWhereThereWasNone) {
    // With no stored file there is nothing to read.
    if (GetParam().step == Step::OpenToRead || GetParam().step == Step::Read) return;
    {
        FailingFileCalls failing(GetParam().step, GetParam().error);
        EXPECT_FALSE(WriteSetting(kKey, "Window", "1 2 3 4"));
    }
    EXPECT_TRUE(Folder().isEmpty());
    std::string v;
    EXPECT_FALSE(ReadSetting(kKey, "Window", v));
}

INSTANTIATE_TEST_SUITE_P(EveryStep, SettingsWriteFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// The real kernel refuses the bytes beyond the process's file size limit
// (EFBIG), as a full disk refuses them (ENOSPC).
TEST_F(SettingsStore, AFileSizeLimitMidwayLeavesTheStoredFileAsItWas) {
    ASSERT_TRUE(WriteSetting(kKey, "Window", "10 10 600 450"));
    const QString file = Path("Quillfern/Hygrodesk/1.10.conf");
    const QByteArray before = FileBytes(file);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit return EFBIG,
    // so it has to be ignored before the limit drops.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit drops, so the old value can be put back. The stored file has 21 bytes
    // and the new one would need 330 (309 more for the Notepad line), so byte 100 falls midway.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = WriteSetting(kKey, "Notepad", std::string(300, 'e').c_str());
    // The limit holds for the whole process, test output included, so it is lifted before any
    // check can print or return.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_EQ(QDir(Path("Quillfern/Hygrodesk")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("1.10.conf")});
}

TEST_F(SettingsStore, AReplacedFileKeepsItsPermissionsAndItsLink) {
    ASSERT_TRUE(WriteSetting(kKey, "Window", "10 10 600 450"));
    const QString real = Path("dotfiles/hygrodesk.conf");
    const QString file = Path("Quillfern/Hygrodesk/1.10.conf");
    ASSERT_TRUE(QDir().mkpath(Path("dotfiles")));
    // The file moves to dotfiles and a link takes its place. A rename straight onto that link
    // would replace it and leave the real file with the old values.
    ASSERT_TRUE(QFile::rename(file, real));
    ASSERT_TRUE(QFile::link(real, file));
    ASSERT_EQ(chmod(QFile::encodeName(real).constData(), 0640), 0);

    ASSERT_TRUE(WriteSetting(kKey, "Snap", "0.1 0.1 2"));
    EXPECT_TRUE(QFileInfo(file).isSymLink());
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Snap comes first though Window was written before it: the names are in sorted order.
    EXPECT_EQ(FileBytes(real), QByteArray("Snap=0.1 0.1 2\nWindow=10 10 600 450\n"));
}

// Something other than a regular file where the settings file should be is
// neither waited on nor read (the values are missing) and never replaced.
TEST_F(SettingsStore, APipeOrAFolderInPlaceOfTheFileIsNeitherReadNorReplaced) {
    const struct {
        const char* what;
        int (*make)(const char* path);
        bool (*stillThere)(mode_t mode);
    } rows[] = {
        // Nothing writes to the pipe: an ordinary open would wait for ever.
        {"named pipe", [](const char* p) { return mkfifo(p, 0600); },
         [](mode_t m) { return S_ISFIFO(m); }},
        {"folder", [](const char* p) { return mkdir(p, 0700); },
         [](mode_t m) { return S_ISDIR(m); }},
    };
    ASSERT_TRUE(QDir().mkpath(Path("Quillfern/Hygrodesk")));
    const QByteArray file = QFile::encodeName(Path("Quillfern/Hygrodesk/1.10.conf"));
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Clears the previous row: remove takes away a pipe, rmdir an empty folder. On the first
        // row neither finds anything, so their results are ignored.
        QFile::remove(QString::fromLocal8Bit(file));
        QDir().rmdir(QString::fromLocal8Bit(file));
        ASSERT_EQ(r.make(file.constData()), 0);
        std::string v = "untouched";
        EXPECT_FALSE(ReadSetting(kKey, "Window", v));
        EXPECT_EQ(v, "untouched");
        EXPECT_FALSE(WriteSetting(kKey, "Window", "1 2 3 4"));
        struct stat st {};
        ASSERT_EQ(lstat(file.constData(), &st), 0);
        EXPECT_TRUE(r.stillThere(st.st_mode));
        EXPECT_EQ(QDir(Path("Quillfern/Hygrodesk"))
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                 QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("1.10.conf")});
    }
}

// The settings file is replaced only where the user may write it, and a
// replaced one stays its owner's.
TEST_F(SettingsStore, AReadOnlyFileIsNotReplacedAndAReplacedOneKeepsItsOwner) {
    if (!OrdinaryUser::Available()) GTEST_SKIP() << "needs the rights to act for another user";
    ASSERT_TRUE(WriteSetting(kKey, "Window", "10 10 600 450"));
    const QByteArray file = QFile::encodeName(Path("Quillfern/Hygrodesk/1.10.conf"));
    // Opens the folders to the other user, so that only the file's own mode can make the write
    // fail.
    for (const QString& folder : {dir_.path(), Path("Quillfern"), Path("Quillfern/Hygrodesk")})
        chmod(QFile::encodeName(folder).constData(), 0777);
    ASSERT_EQ(chown(file.constData(), OrdinaryUser::Id, OrdinaryUser::Group), 0);
    ASSERT_EQ(chmod(file.constData(), 0444), 0);
    const QByteArray before = FileBytes(QString::fromLocal8Bit(file));
    {
        // Replacing a file by rename needs rights on the folder alone, so the kernel would let
        // this user swap out a read-only file. The refusal has to come from the store looking at
        // the file itself.
        OrdinaryUser user;
        EXPECT_FALSE(WriteSetting(kKey, "Window", "1 2 3 4"));
    }
    EXPECT_EQ(FileBytes(QString::fromLocal8Bit(file)), before);

    // The super-user writing the user's settings leaves them the user's.
    ASSERT_TRUE(WriteSetting(kKey, "Window", "1 2 3 4"));
    struct stat st {};
    ASSERT_EQ(stat(file.constData(), &st), 0);
    // A file newly made by the super-user would be the super-user's, so owner, group and mode must
    // be carried over.
    EXPECT_EQ(st.st_uid, OrdinaryUser::Id);
    EXPECT_EQ(st.st_gid, OrdinaryUser::Group);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    std::string v;
    ASSERT_TRUE(ReadSetting(kKey, "Window", v));
    EXPECT_EQ(v, "1 2 3 4");
}

TEST(SettingsFormat, ReadsValuesAndPassesOverEverythingElse) {
    const SettingsValues values = ParseSettings("# comment\n"
                                                "\n"
                                                "no value here\n"
                                                "Window=1 2 3 4\r\n"
                                                "Empty=\n"
                                                "Twice=first\n"
                                                "Twice=second\n"
                                                "a\\=b=c\n"
                                                "\\#x=y\n"
                                                "Last=no line break");
    // Lines end at the line feed alone, so the carriage return stays in Window's value. The later
    // Twice wins, an empty value is still a value, and a\=b=c splits at the first '=' without a
    // backslash.
    const SettingsValues expected = {
        {"Window", "1 2 3 4\r"},  {"Empty", ""}, {"Twice", "second"}, {"a=b", "c"}, {"#x", "y"},
        {"Last", "no line break"}};
    EXPECT_EQ(values, expected);
    EXPECT_EQ(ParseSettings(FormatSettings(values)), values);
}

} // namespace
