// Runs the built series checker from a folder of the test's own and keeps
// what it wrote on each stream and its exit status.
#pragma once

#include "support/TempFolder.h"
#include "support/Text.h"
#include "support/WholeFile.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tools_test {

struct CheckRun {
    int status = -1;
    std::string out;
    std::string err;
};

using ::quoted;

// command (the checker and its arguments, quoted for the shell) run in dir, so
// that messages name files as the call gave them; its output is kept in dir.
inline CheckRun runChecker(const std::filesystem::path& dir, const std::string& command)
{
    const std::filesystem::path out = dir / "stdout.txt";
    const std::filesystem::path err = dir / "stderr.txt";
    const std::string line = "cd " + quoted(dir.string()) + " && " + command + " >" + quoted(out.string()) +
                             " 2>" + quoted(err.string());
    const int raw = std::system(line.c_str());
    return CheckRun{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readWholeFile(out), readWholeFile(err)};
}

#ifdef TARMELIK_CHECK
// The checker runs as a copy in a folder of its own, so that the settings
// file beside it (the program's, tarmelik.INI) is the test's to write, and
// from there, so that messages name the file as the call gave it.
class CheckerFolderTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::copy_file(TARMELIK_CHECK, dir / "tarmelik-check"); }

    std::filesystem::path write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path path = dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Runs the checker with the given arguments, already quoted for the shell.
    CheckRun run(const std::string& arguments) const
    {
        return runChecker(dir, "./tarmelik-check " + arguments);
    }

    TempFolder scratch_{"check"};
    std::filesystem::path dir = scratch_.path();
};
#endif

}  // namespace tools_test
