// SHA-256 of a file's bytes, so that a student's record names the exact
// series file that judged it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Sha256 {
public:
    Sha256();
    void add(std::string_view bytes);
    // Lowercase hex of the digest of everything added; the object is spent.
    std::string hex();

private:
    void block(const unsigned char* data);

    std::uint32_t state_[8];
    unsigned char buffer_[64];
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0;
};

// The digest of bytes as lowercase hex.
std::string sha256Hex(std::string_view bytes);
