// A file with given bytes in the temporary directory, removed at the end.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

// Creates the file on construction and removes it on destruction, so the pointer from path() holds
// only while the object lives; process number and counter keep names apart between parallel runs
// and within one.
class TempFile {
public:
    explicit TempFile(std::string_view bytes)
    {
        static std::atomic<int> counter{0};
        path_ = (std::filesystem::temp_directory_path() /
                 ("tarmelik-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                    .string();
        write(bytes);
    }
    ~TempFile() { std::filesystem::remove(path_); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Replaces the content by default; std::ios::app adds to it instead.
    void write(std::string_view bytes, std::ios::openmode mode = std::ios::trunc) const
    {
        std::ofstream out(path_, std::ios::binary | mode);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const char* path() const { return path_.c_str(); }

private:
    std::string path_;
};
