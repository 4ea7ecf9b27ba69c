#include "elements/PushButtonElement.h"

#include "platform/Window.h"

std::int16_t PushButtonElement::create()
{
    createWindow("BUTTON", 96, 24, BS_DEFPUSHBUTTON);
    return 0;
}

void PushButtonElement::setText(const char* text)
{
    if (window() && text) {
        SendMessage(window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
}
