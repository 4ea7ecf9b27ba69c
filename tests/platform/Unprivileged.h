// Permission bits bind every user but the superuser, and CI runs the tests as
// root. asUnprivilegedUser runs a check in a child process that has become the
// user nobody, in a scratch folder of that user's (as root), or in this process
// in a scratch folder of its own (as anyone else), so that read-only cases run
// wherever the tests run.
#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

struct UnprivilegedRun {
    // False only when the superuser could not become nobody here: then nothing ran.
    bool ran = false;
    // What the check found wrong; empty when it held.
    std::string failure;
};

namespace unprivileged_detail {

constexpr uid_t NOBODY = 65534;
constexpr int CANNOT_DROP_ROOT = 3;

inline void writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace unprivileged_detail

// The check gets its folder and returns what it found wrong, "" when nothing.
// It must not use the test framework's assertions: as root it runs in a child.
inline UnprivilegedRun
asUnprivilegedUser(const std::function<std::string(const std::filesystem::path&)>& check)
{
    namespace fs = std::filesystem;
    using namespace unprivileged_detail;
    UnprivilegedRun run;
    // Under /tmp, which every user can reach, whatever TMPDIR says.
    std::string pattern = "/tmp/tarmelik-unprivileged-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        run.ran = true;
        run.failure = "no scratch folder: " + std::string(std::strerror(errno));
        return run;
    }
    const fs::path folder = pattern;
    const auto cleanUp = [&folder] {
        std::error_code ignored;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder, ignored);
    };

    if (::geteuid() != 0) {
        run.ran = true;
        run.failure = check(folder);
        cleanUp();
        return run;
    }

    if (::chown(folder.c_str(), NOBODY, NOBODY) != 0) {
        run.failure = "cannot hand a folder to nobody: " + std::string(std::strerror(errno));
        cleanUp();
        return run;
    }
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        run.ran = true;
        run.failure = "no pipe to the child: " + std::string(std::strerror(errno));
        cleanUp();
        return run;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0 ||
            ::geteuid() != NOBODY) {
            writeAll(pipeEnds[1], std::strerror(errno));
            ::_exit(CANNOT_DROP_ROOT);
        }
        const std::string failure = check(folder);
        writeAll(pipeEnds[1], failure);
        ::_exit(failure.empty() ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string told;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        told.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        run.ran = true;
        run.failure = "the child process did not run";
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == CANNOT_DROP_ROOT) {
        run.failure = "cannot become nobody: " + told;
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        run.ran = true;
    } else {
        run.ran = true;
        run.failure =
            told.empty() ? "the check ended abnormally (status " + std::to_string(status) + ")" : told;
    }
    cleanUp();
    return run;
}

// Runs the check so and reports to the running test: a failure with what the
// check found, or, where the superuser cannot become nobody, a skip that says
// so loudly and is not to be read as a pass. Call it as a test's last step.
inline void expectAsUnprivilegedUser(const std::function<std::string(const std::filesystem::path&)>& check)
{
    const UnprivilegedRun run = asUnprivilegedUser(check);
    if (!run.ran)
        GTEST_SKIP() << "NOT RUN, PERMISSION CASE UNCHECKED: the superuser could not become nobody here ("
                     << run.failure << ")";
    EXPECT_EQ(run.failure, "");
}

// Runs body with the test framework's assertions as the user nobody (as root,
// in a child) in a folder of that user's, and reports the assertions that
// failed there to the running test. For a case about the settings file's
// life or its permission bits, which the superuser's reads and writes would
// pass whatever the bits say. Call it as a test's last step.
inline void expectBodyAsUnprivilegedUser(const std::function<void(const std::filesystem::path&)>& body)
{
    expectAsUnprivilegedUser([&body](const std::filesystem::path& folder) -> std::string {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            body(folder);
        }
        std::string failures;
        for (int i = 0; i < results.size(); ++i) {
            const ::testing::TestPartResult& result = results.GetTestPartResult(i);
            if (!result.failed())
                continue;
            failures += std::string(result.file_name() != nullptr ? result.file_name() : "?") + ":" +
                        std::to_string(result.line_number()) + ": " + result.message() + "\n";
        }
        return failures.empty() ? std::string() : "as nobody:\n" + failures;
    });
}
