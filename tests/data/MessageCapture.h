// Collects what the engine shows the user while it lives.
#pragma once

#include "data/MessageSink.h"

#include <string>
#include <utility>
#include <vector>

struct ShownMessage {
    std::string text;  // as the box shows it
    std::string caption;
    Message message;
};

class MessageCapture {
public:
    MessageCapture()
        : previous_(setMessageSink([this](const Message& message) {
              messages.push_back({boxText(message), message.caption, message});
          }))
    {}
    ~MessageCapture() { setMessageSink(std::move(previous_)); }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    std::vector<ShownMessage> messages;

private:
    MessageSink previous_;
};
