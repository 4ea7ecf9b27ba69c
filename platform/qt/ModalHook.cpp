// The modal dialogs' hook: while a handler is set, it answers them.
#include "platform/Hooks.h"
#include "platform/qt/GdiInternal.h"

#include <utility>

namespace platform::internal {

namespace {

platform::hooks::ModalHandler& modalHandler()
{
    static platform::hooks::ModalHandler handler;
    return handler;
}

}  // namespace

bool AskModalHandler(const platform::hooks::ModalRequest& request, platform::hooks::ModalReply* reply)
{
    if (!modalHandler())
        return false;
    // The handler may set another handler while it answers.
    const platform::hooks::ModalHandler handler = modalHandler();
    const platform::hooks::ModalReply answer = handler(request);
    if (reply != nullptr)
        *reply = answer;
    return true;
}

}  // namespace platform::internal

void platform::hooks::SetModalHandler(ModalHandler handler)
{
    internal::modalHandler() = std::move(handler);
}
