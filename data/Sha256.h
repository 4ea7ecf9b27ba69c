// The SHA-256 digest of a byte string, for naming a version of a series
// file: the same bytes give the same name on every machine.
#pragma once

#include <array>
#include <cstdint>
#include <string>

std::array<std::uint8_t, 32> sha256(const std::string& bytes);
// The digest in lower-case hexadecimal, 64 characters.
std::string sha256Hex(const std::string& bytes);
