// Feeds a pipe or a FIFO the way a slow writer does: in pieces of 1 to 1,000
// bytes, and before each next piece it waits until the reader has taken
// everything in the pipe. So every read the reader makes sees at most one
// piece, whatever the machine's speed: a reader that drops or overwrites a
// short read loses bytes on every run, not by luck.
#pragma once

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

namespace trickle {

// The sizes of the pieces bytes of total length are cut into: the first 600
// bytes one at a time (headers, line ends split from their lines), then sizes
// from 1 to 1,000 in an order that is the same on every run, the block sizes
// a reader asks for among them.
inline std::vector<std::size_t> pieceSizes(std::size_t total)
{
    std::vector<std::size_t> sizes;
    std::size_t done = 0;
    const std::size_t chosen[] = {511, 512, 513, 1000, 2, 1};
    unsigned state = 12345;
    for (std::size_t i = 0; done < total; ++i) {
        std::size_t size = 1;
        if (done >= 600) {
            state = state * 1103515245u + 12345u;
            size = i % 7 < 6 ? chosen[i % 7] : 1 + (state >> 16) % 1000;
        }
        if (size > total - done)
            size = total - done;
        sizes.push_back(size);
        done += size;
    }
    return sizes;
}

// Writes bytes to fd piece by piece as above. readerAlive is asked while
// waiting; false from it, a failed write, or a reader that takes nothing for
// ten seconds ends the writing early with false (a bound on a hang; it
// measures nothing).
inline bool writeInPieces(int fd, std::string_view bytes, const std::function<bool()>& readerAlive)
{
    std::size_t done = 0;
    for (const std::size_t size : pieceSizes(bytes.size())) {
        for (std::size_t put = 0; put < size;) {
            const ssize_t n = ::write(fd, bytes.data() + done + put, size - put);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            put += static_cast<std::size_t>(n);
        }
        done += size;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            int waiting = 0;
            if (::ioctl(fd, FIONREAD, &waiting) != 0)
                return false;
            if (waiting == 0)
                break;
            if (!readerAlive() || std::chrono::steady_clock::now() > giveUp)
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        // A pause, as a person or a network would make one.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return true;
}

}  // namespace trickle
