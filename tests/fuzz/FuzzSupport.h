// What the fuzz targets share: a scratch folder of the process's own, and a
// silent message sink, so that faulty input costs no output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Silences the engine's messages and makes the scratch folder; idempotent.
void setUp();
// A file in the scratch folder holding exactly the bytes given; its path.
const std::string& writeScratch(const char* name, const std::uint8_t* data, std::size_t size);
std::string scratchPath(const char* name);

// Aborts with the text, so that libFuzzer keeps the input as a crash.
[[noreturn]] void fail(const std::string& text);

}  // namespace fuzz
