/*
 * Makes a fresh directory under the system's temporary path, writes files into it and deletes the
 * whole tree when the object dies.
 */
#include "bench/TempDir.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tarmelik-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    path_ = pattern;
}

TempDir::~TempDir()
{
    // With an error_code, file system errors do not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const char* name, const std::string& text) const
{
    const std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
}
