// Ends the test program with a message naming a step that did not end, so a
// hang fails the test that caused it at once instead of running into ctest's
// timeout. The limit is a bound on a hang, far above the step's usual time;
// it measures nothing.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class HangGuard {
public:
    explicit HangGuard(std::string what, std::chrono::seconds limit = std::chrono::seconds(60))
        : what_(std::move(what)), watcher_([this, limit] { watch(limit); })
    {}
    ~HangGuard()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ended_ = true;
        }
        endedChanged.notify_one();
        watcher_.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    void watch(std::chrono::seconds limit)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (endedChanged.wait_for(lock, limit, [this] { return ended_; }))
            return;
        std::fprintf(stderr, "\nFAILED: %s did not end within %lld s\n", what_.c_str(),
                     static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }

    std::string what_;
    std::mutex mutex_;
    std::condition_variable endedChanged;
    bool ended_ = false;
    std::thread watcher_;
};
