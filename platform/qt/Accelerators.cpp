// Accelerator keys: a matching key press becomes the command it stands for.
#include "platform/Resources.h"
#include "platform/Window.h"
#include "platform/qt/WindowKeyboard.h"

namespace {

const AcceleratorTable* tableOf(HACCEL handle)
{
    return reinterpret_cast<const AcceleratorTable*>(handle);
}

BYTE modifierFlags(Qt::KeyboardModifiers modifiers)
{
    BYTE flags = FVIRTKEY;
    if ((modifiers & Qt::ShiftModifier) != 0)
        flags |= FSHIFT;
    if ((modifiers & Qt::ControlModifier) != 0)
        flags |= FCONTROL;
    if ((modifiers & Qt::AltModifier) != 0)
        flags |= FALT;
    return flags;
}

}  // namespace

HACCEL LoadAccelerators(HINSTANCE /*instance*/, const char* name)
{
    if (name == nullptr)
        return nullptr;
    return reinterpret_cast<HACCEL>(FindAcceleratorResource(name));
}

int TranslateAccelerator(HWND window, HACCEL table, MSG* msg)
{
    if (table == nullptr || msg == nullptr || !IsWindow(window))
        return FALSE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)
        return FALSE;
    BYTE held = modifierFlags(platform::internal::ModifiersOf(*msg));
    // The Alt bit of the message stands for Alt where no record of the key is kept.
    if ((msg->lParam & (LPARAM{1} << 29)) != 0)
        held |= FALT;
    for (const AcceleratorTemplate& entry : *tableOf(table)) {
        if (entry.key != msg->wParam || (entry.flags | FVIRTKEY) != held)
            continue;
        const UINT state = GetMenuState(GetMenu(window), entry.command, MF_BYCOMMAND);
        if (state == 0xFFFF || (state & (MF_GRAYED | MF_DISABLED)) == 0)
            SendMessage(window, WM_COMMAND, entry.command, MAKELPARAM(0, 1));
        return TRUE;
    }
    return FALSE;
}
