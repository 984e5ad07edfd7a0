// The settings file as the store reads and writes it, with a write that may
// fail at any step.
//
// Input: one byte choosing the failing step (modulo the steps, 0 none), the
// value's name up to a NUL, its text up to a NUL, then the bytes of the
// stored file as they are.
//
// Promises: the file's text reads back as the same values once written
// again; a write that fails leaves the stored file byte for byte and nothing
// beside it; a write that succeeds keeps every other value byte for byte and
// stores the new one.

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/settings_format.h"
#include "platform/settings_store.h"
#include "platform/testing.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr const char* Key = "SOFTWARE\\Quillfern\\Hygrodesk\\1.10";
using Step = FailingFileCalls::Step;
constexpr int StepCount = static_cast<int>(Step::Rename) + 1;

QStringList FilesBeside(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartHeadless();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const auto step = static_cast<Step>(in.Byte() % StepCount);
    const std::string name(in.Until('\0'));
    const std::string text(in.Until('\0'));
    const std::string stored(in.Rest());

    const SettingsValues values = ParseSettings(stored);
    FUZZ_CHECK(ParseSettings(FormatSettings(values)) == values);

    const std::string file = SettingsFileFor(Key);
    const QString folder = QFileInfo(QString::fromStdString(file)).absolutePath();
    QDir(folder).removeRecursively();
    FUZZ_CHECK(QDir().mkpath(folder));
    FUZZ_CHECK(WriteWholeFile(file, stored));

    bool written;
    int failures = 0;
    {
        std::unique_ptr<FailingFileCalls> failing;
        if (step != Step::None) failing = std::make_unique<FailingFileCalls>(step, ENOSPC);
        written = WriteSetting(Key, name.c_str(), text.c_str());
        if (failing) failures = failing->Failures;
    }
    FUZZ_CHECK(written == (failures == 0));

    if (!written) {
        FUZZ_CHECK(ReadWholeFile(file) == stored);
        FUZZ_CHECK(FilesBeside(folder) == QStringList{QStringLiteral("1.10.conf")});
        return 0;
    }
    SettingsValues expected = values;
    expected[name] = text;
    FUZZ_CHECK(ParseSettings(ReadWholeFile(file)) == expected);
    std::string back;
    FUZZ_CHECK(ReadSetting(Key, name.c_str(), back) && back == text);
    FUZZ_CHECK(FilesBeside(folder) == QStringList{QStringLiteral("1.10.conf")});
    return 0;
}
