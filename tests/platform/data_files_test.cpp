// Where the program finds the files it comes with: beside the program as
// built, or in the data folder of its installation; never in the current
// folder.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>

#include "platform/data_files.h"

namespace {

class ProgramData : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(root_.isValid()); }
    // Creates an empty file below root_, with any parent folders it needs, and returns the
    // absolute path, so a test can compare it as text with what the lookup returns.
    std::string Make(const QString& relative) {
        const QString path = root_.filePath(relative);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return QFileInfo(path).absoluteFilePath().toStdString();
    }
    std::string Folder(const char* relative) const {
        return root_.filePath(QString::fromLatin1(relative)).toStdString();
    }
    QTemporaryDir root_;
};

TEST_F(ProgramData, BesideTheBuiltProgram) {
    const std::string help = Make(QStringLiteral("build/app/help/index.html"));
    EXPECT_EQ(ProgramDataFileIn(Folder("build/app"), "help/index.html"), help);
}

TEST_F(ProgramData, InTheDataFolderOfTheInstallation) {
    const std::string disclaimer = Make(QStringLiteral("prefix/share/hygrodesk/Disclaimer.txt"));
    QDir().mkpath(root_.filePath(QStringLiteral("prefix/bin")));
    // Both paths are made canonical because the one found may reach share through bin/.., which
    // differs as text from the one Make returned. canonicalFilePath is empty for a file that does
    // not exist, so a wrong path cannot match the disclaimer.
    EXPECT_EQ(
        QFileInfo(QString::fromStdString(ProgramDataFileIn(Folder("prefix/bin"), "Disclaimer.txt")))
            .canonicalFilePath(),
        QFileInfo(QString::fromStdString(disclaimer)).canonicalFilePath());
}

TEST_F(ProgramData, NeverInTheCurrentFolder) {
    Make(QStringLiteral("work/Disclaimer.txt"));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root_.filePath(QStringLiteral("work"))));
    const std::string found = ProgramDataFileIn(Folder("nowhere"), "Disclaimer.txt");
    // The current folder belongs to the whole process, so it is put back before the checks and
    // later tests see the old one.
    QDir::setCurrent(before);
    // A result outside the temporary tree passes, an empty one included.
    EXPECT_EQ(found.find(root_.path().toStdString()), std::string::npos) << found;
    EXPECT_EQ(ProgramDataFileIn(Folder("nowhere"), ""), "");
}

// The file is handed to a text editor: a named pipe of its name is no file
// of the program's (an editor would wait on it for ever).
TEST_F(ProgramData, OnlyARegularFileCounts) {
    QDir().mkpath(root_.filePath(QStringLiteral("prefix/bin")));
    const std::string installed = Make(QStringLiteral("prefix/share/hygrodesk/Disclaimer.txt"));
    ASSERT_EQ(mkfifo(root_.filePath(QStringLiteral("prefix/bin/Disclaimer.txt")).toLocal8Bit(), 0600),
              0);
    EXPECT_EQ(
        QFileInfo(QString::fromStdString(ProgramDataFileIn(Folder("prefix/bin"), "Disclaimer.txt")))
            .canonicalFilePath(),
        QFileInfo(QString::fromStdString(installed)).canonicalFilePath());
}

} // namespace
