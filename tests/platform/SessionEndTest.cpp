// The session's end: each signal a desktop or a terminal sends runs the
// program's end once, from the loop, and then ends the process with 0.
#include "platform/SessionEnd.h"
#include "platform/TestSupport.h"
#include "platform/Window.h"

#include "WindowTestFixture.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

int handlerCalls = 0;
int endCalls = 0;
int endStatus = -1;

void countHandler()
{
    ++handlerCalls;
}

void countEnd(int status)
{
    ++endCalls;
    endStatus = status;
}

}  // namespace

TEST(SessionEnd, EachSignalOfASessionsEndRunsTheHandlerFromTheLoopThenEndsWithZero)
{
    windowtest::StartForTest();
    platform::test::SetProcessEndForTest(countEnd);
    SetSessionEndHandler(countHandler);
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        handlerCalls = endCalls = 0;
        endStatus = -1;
        ASSERT_EQ(::raise(number), 0);
        EXPECT_EQ(handlerCalls, 0) << "nothing inside the signal itself";
        platform::test::ProcessPendingMessages();
        EXPECT_EQ(handlerCalls, 1);
        EXPECT_EQ(endCalls, 1);
        EXPECT_EQ(endStatus, 0);
    }
    // Without a handler the signals are the system's again.
    SetSessionEndHandler(nullptr);
    platform::test::SetProcessEndForTest(nullptr);
    struct sigaction action {};
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        ASSERT_EQ(::sigaction(number, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << number;
    }
}
