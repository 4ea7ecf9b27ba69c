// Runs the real program from a scratch directory of its own, with another
// scratch directory as the current one (so that a file looked for in the one
// is not found in the other), answering its modal dialogs from a script.
#pragma once

#include "app/MainWindow.h"
#include "app/Program.h"
#include "platform/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class ProgramTest : public ::testing::Test {
protected:
    using Request = platform::test::ModalRequest;
    using Reply = platform::test::ModalReply;

    static HINSTANCE instance();

    void SetUp() override;
    void TearDown() override;

    // Start-up as the program entry does it, up to the message loop, then the
    // messages it posted (the open dialog). False when start-up gave up.
    bool start();
    // Closes the window as its close box does, which writes the settings,
    // and runs the loop to its end.
    void finish();

    HWND window() const { return mainWindow != nullptr ? mainWindow->windowHandle() : nullptr; }
    std::string programFile() const { return (directory / "tarmelik").string(); }
    std::string settingsFile() const { return (directory / "tarmelik.INI").string(); }
    // A file in the program's directory, or at a whole path.
    void writeFile(const std::string& name, const std::string& content) const;
    std::string readFile(const std::string& path) const;
    // The settings file up to the window's place, which a session ends with.
    std::string settingsBeforeWindowPlace() const;
    // Runs body here, then once more as the user nobody (where the tests
    // run as root), with the program's and the current directory moved
    // into a folder of that user's, where the permission bits bind.
    void alsoAsUnprivilegedUser(const std::function<void()>& body);

    // The program's directory: the program, its settings file, the series.
    std::filesystem::path directory;
    // The current directory, apart from the program's.
    std::filesystem::path currentDirectory;
    // Every modal request, in order.
    std::vector<Request> requests;
    // Answers the requests; by default the open dialog is cancelled and any
    // other request confirmed.
    std::function<Reply(const Request&)> answer;

private:
    std::filesystem::path previousDirectory_;
    std::int16_t savedSettings_[4] = {};
};

// Whether the request was a message box with these texts, flags and owner.
::testing::AssertionResult isMessageBox(const platform::test::ModalRequest& request, const std::string& text,
                                        const std::string& caption, UINT flags, HWND owner);

// The menu item's state bits (MF_GRAYED, MF_CHECKED) in the main window's menu.
UINT menuState(UINT command);
