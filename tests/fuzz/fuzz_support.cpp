/*
 * Starts a windowless Qt application in a scratch folder of its own, and hands the fuzz targets
 * their input pieces, file access and message counts. StartHeadless comes first: before it,
 * ScratchFolder gives an empty path and TakeMessageCount gives 0. The FuzzInput reads all shorten
 * one shared view from the front, so the order of calls decides which bytes each one gets.
 */
#include "tests/fuzz/fuzz_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/application.h"
#include "platform/testing.h"

namespace {

// Made once and never destroyed: the application object must outlive every
// window a run makes, and the recorder every message box.
QTemporaryDir* scratch = nullptr;
MessageRecorder* messages = nullptr;
std::string scratchPath;

// The folder object is never destroyed, so this exit handler does its removal. std::abort runs no
// exit handlers, so a broken check leaves the folder behind.
void RemoveScratch() {
    if (scratch) QDir(scratch->path()).removeRecursively();
}

} // namespace

void StartHeadless() {
    // The pointer doubles as the mark that start-up was done.
    if (scratch) return;
    // Qt chooses its platform when the application object is made, so this must be set earlier.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    scratch = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/hygrodesk-fuzz-XXXXXX"));
    if (!scratch->isValid()) FuzzFailure("no scratch folder", __FILE__, __LINE__);
    scratchPath = scratch->path().toStdString();
    std::atexit(RemoveScratch);
    const QString config = scratch->path() + QStringLiteral("/config");
    const QString runtime = scratch->path() + QStringLiteral("/runtime");
    QDir().mkpath(config);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("XDG_CONFIG_HOME", config.toLocal8Bit().constData(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit().constData(), 1);

    // Qt keeps references to argc and argv as long as the application lives, hence static storage.
    static int argc = 1;
    static char name[] = "hygrodesk-fuzz";
    static char* argv[] = {name, nullptr};
    new HygrodeskApplication(argc, argv);
    messages = new MessageRecorder;
}

const std::string& ScratchFolder() {
    return scratchPath;
}

int TakeMessageCount() {
    if (!messages) return 0;
    const int count = static_cast<int>(messages->Calls.size());
    messages->Calls.clear();
    return count;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error still reaches the returned state.
    out.close();
    return static_cast<bool>(out);
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint8_t FuzzInput::Byte() {
    if (text_.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(text_.front());
    text_.remove_prefix(1);
    return b;
}

std::int16_t FuzzInput::Int16() {
    // Separate statements fix the reading order: 0x34 then 0x12 gives 0x1234.
    const unsigned low = Byte();
    const unsigned high = Byte();
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

std::int32_t FuzzInput::Int32() {
    // Without the unsigned cast, a low half of 0xFFFF would sign-extend over the high half.
    const auto low = static_cast<std::uint16_t>(Int16());
    const auto high = static_cast<std::uint16_t>(Int16());
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(low) |
                                     (static_cast<std::uint32_t>(high) << 16));
}

std::string_view FuzzInput::Until(char terminator) {
    const std::size_t end = text_.find(terminator);
    const std::string_view part = text_.substr(0, end);
    // With no terminator, end + 1 would wrap to 0 and leave the text unread.
    text_ = end == std::string_view::npos ? std::string_view() : text_.substr(end + 1);
    return part;
}

std::string_view FuzzInput::Rest() {
    const std::string_view rest = text_;
    text_ = {};
    return rest;
}

void FuzzFailure(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}
