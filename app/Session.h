// What one main window's run keeps between the program's parts, apart from
// the program-wide values and the settings: where the window stood, the
// settings as they were read, whether they were written, how deep its
// message handling is. Each MainWindow begins one and ends it, so nothing of
// one window's run reaches the next; what happens outside every window
// (reading or writing the settings without one) has a session of its own.
#pragma once

#include "data/MessageSink.h"
#include "platform/Types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class Session {
public:
    // The values in force after the file was read, and which file that was.
    struct SettingsStart {
        std::string file;
        std::array<std::int16_t, 4> values{};
        std::int16_t decimalComma = 0;
        std::int16_t highContrast = -1;
    };

    // Becomes the current session until it ends.
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The latest session that has not ended; outside every window, the one
    // kept for that.
    static Session& current();

    std::optional<RECT> placeRead;   // from the settings file, as it was there
    std::optional<RECT> placeNoted;  // the window's last place, to be written
    std::optional<SettingsStart> settingsStart;
    bool settingsWritten = false;
    // Messages being handled, a modal loop's counted too.
    int handlingDepth = 0;
    // Where the engine's messages went before the window took them.
    MessageSink sinkBefore;

private:
    explicit Session(bool outside);
    bool living_ = true;
};
