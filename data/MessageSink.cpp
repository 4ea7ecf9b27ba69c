/*
 * Completes each message from the current source place and hands it to one sink. The sink and the
 * place are function-local statics shared by the whole process. Scopes nest: each keeps the place
 * it replaced and puts it back when destroyed, so they must end in reverse order of creation.
 */
#include "data/MessageSink.h"

#include "data/Fields.h"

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
        // Both columns count from 1, hence the minus one: text starting at column 5 with its token
        // at excerpt column 3 gives column 7.
        if (message.excerptColumn > 0 && here.column > 0)
            message.column = here.column + message.excerptColumn - 1;
    }
    // Filled in even when the message brought its own line.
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
    // Without a newline find gives npos, and substr then takes the whole text.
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
    if (!isUtf8(text, bytes))
        return static_cast<int>(bytes);
    // Each character has one byte that is no continuation byte.
    int count = 0;
    // The two bytes of "ü", C3 BC, count once, as BC is a continuation byte.
    for (std::size_t i = 0; i < bytes; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}
