// A small fixture for the window-system tests: the platform started once,
// a window class whose procedure logs what it receives and lets each test
// answer messages itself, and the windows a test made destroyed after it.
#pragma once

#include "platform/Kernel.h"
#include "platform/TestSupport.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include <ostream>

// Readable failures for Qt's strings.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '[' << texts.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace windowtest {

inline HINSTANCE StartForTest()
{
    static int argc = 1;
    static char name[] = "tests_platform";
    static char* argv[] = {name, nullptr};
    return StartPlatform(argc, argv);
}

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// What the logging procedure answers; unset: DefWindowProc.
using Answer = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

struct ProcedureState {
    std::vector<Received> log;
    Answer answer;
};

inline ProcedureState& procedureState()
{
    static ProcedureState state;
    return state;
}

inline LRESULT loggingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ProcedureState& s = procedureState();
    s.log.push_back({window, message, wParam, lParam});
    if (s.answer)
        return s.answer(window, message, wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

constexpr const char* TEST_CLASS = "WindowTestClass";

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        instance = StartForTest();
        platform::test::ClearModalHandler();
        procedureState() = {};
        WNDCLASS c;
        c.style = CS_HREDRAW | CS_VREDRAW;
        c.lpfnWndProc = loggingProcedure;
        c.hInstance = instance;
        c.lpszClassName = TEST_CLASS;
        RegisterClass(&c);
    }

    void TearDown() override
    {
        for (HWND h : windows)
            DestroyWindow(h);
        platform::test::ProcessPendingMessages();
        platform::test::ClearModalHandler();
        procedureState() = {};
    }

    // A shown top-level window whose client area is width × height.
    HWND makeWindow(int width = 300, int height = 200, DWORD style = WS_OVERLAPPEDWINDOW)
    {
        HWND h = CreateWindow(TEST_CLASS, "Test", style, 10, 10, width, height, nullptr, nullptr, instance,
                              nullptr);
        windows.push_back(h);
        return h;
    }

    HWND makeShownWindow(int width = 400, int height = 300)
    {
        HWND h = makeWindow(width, height);
        ShowWindow(h, SW_SHOW);
        return h;
    }

    HWND makeChild(HWND parent, const char* className, WORD id, DWORD style, int x, int y, int width,
                   int height, const char* text = "")
    {
        return CreateWindowEx(0, className, text, style | WS_CHILD | WS_VISIBLE, x, y, width, height, parent,
                              ControlIdAsMenu(id), instance, nullptr);
    }

    void answer(Answer a) { procedureState().answer = std::move(a); }
    std::vector<Received>& log() { return procedureState().log; }
    // The messages of one kind received so far, in order.
    std::vector<Received> received(UINT message) const
    {
        std::vector<Received> found;
        for (const Received& r : procedureState().log) {
            if (r.message == message)
                found.push_back(r);
        }
        return found;
    }
    // The notification codes of WM_COMMAND received so far, with their ids.
    std::vector<std::pair<WPARAM, WORD>> notifications() const
    {
        std::vector<std::pair<WPARAM, WORD>> found;
        for (const Received& r : received(WM_COMMAND))
            found.emplace_back(r.wParam, HIWORD(r.lParam));
        return found;
    }

    HINSTANCE instance = nullptr;
    std::vector<HWND> windows;
};

}  // namespace windowtest
