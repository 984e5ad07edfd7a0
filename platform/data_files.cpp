/*
 * Finds a file by trying folders in turn and returns the first match as an absolute path in the
 * local 8-bit encoding. ProgramDataFile works out the program's own folder and leaves the search
 * to ProgramDataFileIn. The test folder is state shared by the whole process and read at each
 * search, so it affects both entry points.
 */
#include "platform/data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

std::string gTestFolder;

std::string Found(const QString& folder, const QString& name) {
    const QFileInfo file(QDir(folder), name);
    if (!file.isFile()) return {};
    return file.absoluteFilePath().toLocal8Bit().toStdString();
}

} // namespace

std::string ProgramDataFileIn(const std::string& programFolder, const char* name) {
    if (!name || !*name) return {};
    const QString file = QString::fromLocal8Bit(name);
    if (!gTestFolder.empty()) {
        std::string path = Found(QString::fromLocal8Bit(gTestFolder.c_str()), file);
        if (!path.empty()) return path;
    }
    const QString program = QString::fromLocal8Bit(programFolder.c_str());
    // Skipped when empty: QDir would take an empty folder as the current one, and the second
    // candidate would start at the root.
    if (!program.isEmpty()) {
        for (const QString& folder :
             {program, program + QStringLiteral("/" HYGRODESK_DATA_FROM_BIN)}) {
            std::string path = Found(folder, file);
            if (!path.empty()) return path;
        }
    }
    const QString installed = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                     QStringLiteral("hygrodesk/") + file);
    return installed.isEmpty() ? std::string() : installed.toLocal8Bit().toStdString();
}

std::string ProgramDataFile(const char* name) {
    const std::string program =
        QCoreApplication::instance()
            ? QCoreApplication::applicationDirPath().toLocal8Bit().toStdString()
            : std::string();
    return ProgramDataFileIn(program, name);
}

void SetProgramDataFolderForTest(const std::string& folder) {
    gTestFolder = folder;
}
