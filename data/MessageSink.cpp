#include "data/MessageSink.h"

#include <utility>

namespace {

MessageSink& sink()
{
    static MessageSink current;
    return current;
}

}  // namespace

MessageSink setMessageSink(MessageSink next)
{
    return std::exchange(sink(), std::move(next));
}

void showMessage(const char* text, const char* caption)
{
    if (sink())
        sink()(text, caption);
}
