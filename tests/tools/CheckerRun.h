// Runs the built series checker from a folder of the test's own and keeps
// what it wrote on each stream and its exit status.
#pragma once

#include "support/Text.h"
#include "support/WholeFile.h"

#include <sys/wait.h>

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

}  // namespace tools_test
