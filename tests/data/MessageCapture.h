// Collects what the engine shows the user while it lives.
#pragma once

#include "data/MessageSink.h"

#include <string>
#include <utility>
#include <vector>

struct ShownMessage {
    std::string text;
    std::string caption;
};

class MessageCapture {
public:
    MessageCapture()
        : previous_(setMessageSink([this](const char* text, const char* caption) {
              messages.push_back({text, caption});
          }))
    {
    }
    ~MessageCapture() { setMessageSink(std::move(previous_)); }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    std::vector<ShownMessage> messages;

private:
    MessageSink previous_;
};
