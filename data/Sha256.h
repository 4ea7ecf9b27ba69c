// SHA-256 of a byte string, so that a record or a kept attempt names the
// exact series file it was made from.
#pragma once

#include <string>

// 64 lowercase hex digits.
std::string sha256Hex(const std::string& bytes);
