// The settings file as copies of the program share it: this copy's writes
// (the recent-series list, merged at the flush, and plain keys) interleaved
// with another copy replacing the file, the administrator's defaults and
// copies a killed writer left behind. After every flush the list on disk must
// be what a plain model of the merge says: nothing another copy added is lost,
// this copy's series come first, at most four, no repeats. Input: a list of
// operations, one byte each, most with a value taken from the bytes after it.
#include "FuzzSupport.h"

#include "platform/Kernel.h"
#include "tests/support/WholeFile.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int COUNT = 4;
constexpr const char* SECTION = "VIIMASED";
constexpr const char* PREFIX = "Sari";

using List = std::vector<std::string>;

// This copy's list writes not yet flushed.
struct ListWrite {
    List first;
    List removed;
};

// The merge as the settings file is to make it.
List merged(const List& disk, const ListWrite& write)
{
    List out;
    const auto keep = [&out, &write](const std::string& value) {
        if (value.empty() || static_cast<int>(out.size()) >= COUNT)
            return;
        for (const std::string& gone : write.removed)
            if (gone == value)
                return;
        for (const std::string& kept : out)
            if (kept == value)
                return;
        out.push_back(value);
    };
    for (const std::string& value : write.first)
        keep(value);
    for (const std::string& value : disk)
        keep(value);
    return out;
}

std::string fileOf(const List& list, const std::string& other)
{
    std::string text = other + "[" + SECTION + "]\n";
    for (std::size_t i = 0; i < list.size(); ++i)
        text += PREFIX + std::to_string(i + 1) + "=" + list[i] + "\n";
    return text;
}

// The list as the file holds it, read apart from the program's own reader.
List listOnDisk(const std::string& path)
{
    List list(COUNT);
    std::istringstream lines(readWholeFile(path));
    bool inSection = false;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '[') {
            inSection = line == std::string("[") + SECTION + "]";
            continue;
        }
        if (!inSection)
            continue;
        for (int i = 0; i < COUNT; ++i) {
            const std::string key = PREFIX + std::to_string(i + 1) + "=";
            if (line.rfind(key, 0) == 0 && list[static_cast<std::size_t>(i)].empty())
                list[static_cast<std::size_t>(i)] = line.substr(key.size());
        }
    }
    List compact;
    for (const std::string& value : list)
        if (!value.empty())
            compact.push_back(value);
    return compact;
}

// Copies of this process's own beside the file: a flush never leaves one.
std::size_t ownCopiesIn(const std::string& folder)
{
    const std::string own = ".tarmelik.ini." + std::to_string(::getpid()) + ".";
    std::size_t count = 0;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return 0;
    while (dirent* entry = ::readdir(dir)) {
        if (std::string_view(entry->d_name).substr(0, own.size()) == own)
            ++count;
    }
    ::closedir(dir);
    return count;
}

// A value of a few letters, so that repeats are common; now and then one
// longer than a line the series reader takes (4096 bytes).
std::string takeValue(std::string_view& rest)
{
    if (rest.empty())
        return "/a.rvk";
    const auto byte = static_cast<unsigned char>(rest.front());
    rest.remove_prefix(1);
    if (byte == 0xFF)
        return "/pikk/" + std::string(5000, 'x') + ".rvk";
    return "/" + std::string(1, static_cast<char>('a' + byte % 6)) +
           (byte & 0x80 ? std::string(1, static_cast<char>('a' + (byte >> 3) % 3)) : std::string()) + ".rvk";
}

// Another copy's write: a whole new file renamed over the old one.
void replaceOnDisk(const std::string& path, const std::string& bytes)
{
    const std::string other = fuzz::scratchPath("other.tmp");
    {
        std::ofstream out(other, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    if (std::rename(other.c_str(), path.c_str()) != 0)
        fuzz::fail("cannot replace the file as another copy");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::setUp();
    const std::string folder = fuzz::scratchPath("profile");
    const std::string path = folder + "/tarmelik.ini";
    const std::string defaults = fuzz::scratchPath("defaults.ini");
    ::mkdir(folder.c_str(), 0700);
    // A file of its own for each input: the cache must not carry one input's file into the next.
    WritePrivateProfileString(nullptr, nullptr, nullptr, path.c_str());
    SetPrivateProfileDefaults(nullptr, nullptr);
    List disk = {"/vana1.rvk", "/vana2.rvk"};
    replaceOnDisk(path, fileOf(disk, "[RUVASK]\nTyveNumbreid=3\n"));
    std::vector<ListWrite> pending;

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (int step = 0; step < 64 && !rest.empty(); ++step) {
        const auto op = static_cast<unsigned char>(rest.front()) % 8;
        rest.remove_prefix(1);
        switch (op) {
        case 0:
        case 1: {  // this copy opens a series, or forgets one
            const std::string value = takeValue(rest);
            ListWrite write;
            (op == 0 ? write.first : write.removed).push_back(value);
            if (WritePrivateProfileList(SECTION, PREFIX, COUNT, write.first, write.removed, path.c_str()) !=
                TRUE)
                fuzz::fail("a list write was refused");
            pending.push_back(write);
            break;
        }
        case 2: {  // another copy adds its series and writes the file
            List other = disk;
            other.insert(other.begin(), takeValue(rest));
            if (other.size() > static_cast<std::size_t>(COUNT))
                other.resize(COUNT);
            disk = merged(other, {});
            replaceOnDisk(path, fileOf(disk, "[RUVASK]\nKirjaSuurus=9\n"));
            break;
        }
        case 3: {  // the flush: the model's merge over what the disk held
            if (WritePrivateProfileString(nullptr, nullptr, nullptr, path.c_str()) != TRUE)
                fuzz::fail("a flush failed");
            for (const ListWrite& write : pending)
                disk = merged(disk, write);
            pending.clear();
            const List found = listOnDisk(path);
            if (found != disk)
                fuzz::fail("the list on disk is not the merge: first '" +
                           (found.empty() ? std::string() : found[0].substr(0, 40)) + "', expected '" +
                           (disk.empty() ? std::string() : disk[0].substr(0, 40)) + "', " +
                           std::to_string(found.size()) + " for " + std::to_string(disk.size()));
            if (ownCopiesIn(folder) != 0)
                fuzz::fail("a copy was left beside the settings file");
            break;
        }
        case 4:  // the administrator's defaults, which no write touches
            fuzz::writeScratch("defaults.ini",
                               reinterpret_cast<const std::uint8_t*>("[VIIMASED]\nSari1=/admin.rvk\n"), 28);
            SetPrivateProfileDefaults(path.c_str(), defaults.c_str());
            break;
        case 5: {  // a copy that a killed writer left behind
            const std::string left = folder + "/.tarmelik.ini." + std::to_string(::getpid() + 1) + ".0";
            std::ofstream(left, std::ios::binary) << "pooleli";
            break;
        }
        case 6: {  // a plain key of this copy
            const std::string value =
                std::to_string(rest.empty() ? 0 : static_cast<unsigned char>(rest.front()));
            WritePrivateProfileString("RUVASK", "Tolerants", value.c_str(), path.c_str());
            break;
        }
        default: {  // a read through the cache, as the menu makes it
            char buffer[64];
            GetPrivateProfileString(SECTION, "Sari1", "", buffer, sizeof buffer, path.c_str());
            break;
        }
        }
    }
    if (WritePrivateProfileString(nullptr, nullptr, nullptr, path.c_str()) != TRUE)
        fuzz::fail("the last flush failed");
    for (const ListWrite& write : pending)
        disk = merged(disk, write);
    if (listOnDisk(path) != disk)
        fuzz::fail("the list on disk is not the merge after the last flush");
    if (readWholeFile(defaults).find("/vana") != std::string::npos)
        fuzz::fail("the administrator's defaults were written");
    return 0;
}
