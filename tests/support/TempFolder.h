// A folder of its own in the temporary directory, removed with all it holds
// when it goes. One that cannot be made throws, which fails the test before
// it writes anywhere else.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

class TempFolder {
public:
    // purpose names the folder ("tarmelik-PURPOSE-XXXXXX"), so that one a
    // crash left behind says which test made it.
    explicit TempFolder(const std::string& purpose = "test")
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("tarmelik-" + purpose + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "no temporary folder like " + pattern);
        path_ = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};
