#include "data/MessageSink.h"

#include <utility>

namespace {

MessageSink& sink()
{
    static MessageSink current;
    return current;
}

SourcePlace& place()
{
    static SourcePlace current;
    return current;
}

// The length of the UTF-8 sequence that starts at p, or 0 when none does.
std::size_t sequenceLength(const unsigned char* p, const unsigned char* end)
{
    std::size_t length = 0;
    if (p[0] < 0x80)
        return 1;
    if ((p[0] & 0xE0) == 0xC0 && p[0] >= 0xC2)
        length = 2;
    else if ((p[0] & 0xF0) == 0xE0)
        length = 3;
    else if ((p[0] & 0xF8) == 0xF0 && p[0] <= 0xF4)
        length = 4;
    else
        return 0;
    if (static_cast<std::size_t>(end - p) < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

}  // namespace

MessageSink setMessageSink(MessageSink next)
{
    return std::exchange(sink(), std::move(next));
}

void showMessage(Message message)
{
    const SourcePlace& here = SourceScope::current();
    if (message.line == 0) {
        message.line = here.line;
        if (message.excerptColumn > 0 && here.column > 0)
            message.column = here.column + message.excerptColumn - 1;
    }
    if (message.quantity.empty() && here.quantity != nullptr)
        message.quantity = here.quantity;
    if (sink())
        sink()(message);
}

void showMessage(const char* text, const char* caption)
{
    Message message;
    message.caption = caption != nullptr ? caption : "";
    message.text = text != nullptr ? text : "";
    message.summary = message.text.substr(0, message.text.find('\n'));
    showMessage(std::move(message));
}

std::string boxText(const Message& message)
{
    if (message.line <= 0)
        return message.text;
    std::string prefix = "Rida " + std::to_string(message.line);
    if (!message.quantity.empty())
        prefix += ", suurus " + message.quantity;
    return prefix + ": " + message.text;
}

SourceScope::SourceScope(const SourcePlace& next) : previous_(std::exchange(place(), next)) {}

SourceScope::~SourceScope()
{
    place() = previous_;
}

const SourcePlace& SourceScope::current()
{
    return place();
}

int characterCount(const char* text, std::size_t bytes)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = begin + bytes;
    int count = 0;
    for (const unsigned char* p = begin; p < end; ++count) {
        const std::size_t length = sequenceLength(p, end);
        if (length == 0)
            return static_cast<int>(bytes);
        p += length;
    }
    return count;
}
