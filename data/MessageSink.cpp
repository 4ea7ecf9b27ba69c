/*
 * Keeps the process's one message sink and the place in the series file now being worked on, and
 * carries messages to that sink. Both forms of showMessage end in the one that takes a Message,
 * which completes the place from the innermost living SourceScope before it calls the sink.
 * boxText then turns such a message into the wording of a box.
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
    // A message that brings its own line keeps its column too. Both columns count from 1, hence
    // the minus one: a text starting at column 15 with the token at its column 3 gives 17.
    if (message.line == 0) {
        message.line = here.line;
        if (message.excerptColumn > 0 && here.column > 0)
            message.column = here.column + message.excerptColumn - 1;
    }
    if (message.quantity.empty() && here.quantity != nullptr)
        message.quantity = here.quantity;
    // Calling an empty std::function throws, so without a sink the message ends here.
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

namespace {

// `x` as a box writes it, „x“; the series line or formula the message
// quotes is left as the author wrote it, backticks and all.
std::string typographicQuotes(const std::string& text, const std::string& excerpt)
{
    // The last occurrence of the excerpt counts as the quotation, and backticks from there on are
    // left alone. An excerpt not found in the text protects nothing.
    const std::size_t quoted = excerpt.empty() ? std::string::npos : text.rfind(excerpt);
    const std::size_t end = quoted == std::string::npos ? text.size() : quoted;
    std::string out;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '`' || i >= end) {
            out += text[i];
            continue;
        }
        // A backtick without its partner stays as it is.
        if (!open && text.find('`', i + 1) >= end) {
            out += text[i];
            continue;
        }
        out += open ? "“" : "„";
        open = !open;
    }
    return out;
}

}  // namespace

std::string boxText(const Message& message)
{
    const std::string text = typographicQuotes(message.text, message.excerpt);
    if (message.line <= 0)
        return text;
    std::string prefix = "Rida " + std::to_string(message.line);
    if (!message.quantity.empty())
        prefix += ", suurus " + message.quantity;
    return prefix + ": " + text;
}

// Scopes nest, so they must end in the reverse order of their making for the right place to come
// back. Only the pointer to the quantity's name is copied: the name must outlive the scope.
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
    for (std::size_t i = 0; i < bytes; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}
