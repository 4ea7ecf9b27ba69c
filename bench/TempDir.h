// A temporary directory of its own, removed with everything in it.
#pragma once

#include <filesystem>
#include <string>

class TempDir {
public:
    TempDir();  // aborts when no directory can be made
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Writes text into a file of the directory and returns its path.
    std::string write(const char* name, const std::string& text) const;

private:
    std::filesystem::path path_;
};
