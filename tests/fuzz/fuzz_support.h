#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What the fuzz targets share. A target is one LLVMFuzzerTestOneInput; it
// checks the promises of the code it drives and stops the run through
// FUZZ_CHECK when one is broken, so that libFuzzer (or the corpus replay)
// keeps the input that broke it.

// Brings up the application object once, on the offscreen platform, with a
// settings folder and a runtime folder of the process's own (removed at
// exit), so that no run touches the user's settings or shows a window.
// Message boxes are answered OK and counted, never shown.
void StartHeadless();

// The process's own folder for the files a target writes.
const std::string& ScratchFolder();

// The message boxes shown since the last call.
int TakeMessageCount();

// Writes the bytes to the file, replacing it; false when that fails.
bool WriteWholeFile(const std::string& path, std::string_view bytes);
std::string ReadWholeFile(const std::string& path);

// Reads an input front to back. Every read is defined for every input: past
// the end come zeros and empty texts.
class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : text_(reinterpret_cast<const char*>(data), size) {}
    std::uint8_t Byte();
    std::int16_t Int16(); // little-endian
    std::int32_t Int32();
    // Up to the next terminator (not included), which is passed over.
    std::string_view Until(char terminator);
    std::string_view Rest();

  private:
    std::string_view text_;
};

[[noreturn]] void FuzzFailure(const char* what, const char* file, int line);

#define FUZZ_CHECK(condition)                                                                      \
    ((condition) ? static_cast<void>(0) : FuzzFailure(#condition, __FILE__, __LINE__))
