/*
 * Wraps a native default push button that is sized and given the owner's font at each layout,
 * before the base class places it. Text is sent straight to the window and not kept, so create()
 * has to come before setText().
 */
#include "elements/PushButtonElement.h"

#include "elements/FontScale.h"
#include "elements/OwnerWindow.h"
#include "platform/Window.h"

namespace {

constexpr int BUTTON_WIDTH = 96;
constexpr int BUTTON_HEIGHT = 24;

}  // namespace

std::int16_t PushButtonElement::create()
{
    // BS_NOTIFY: the main window hears when the focus comes, to bring the button into view.
    createWindow("BUTTON", BUTTON_WIDTH, BUTTON_HEIGHT, BS_DEFPUSHBUTTON | BS_NOTIFY);
    return 0;
}

void PushButtonElement::layout(HDC dc, const RECT& area)
{
    // Scaling starts from the constants each time, so repeated layouts do not compound.
    setWindowSize(scaledToFontSize(BUTTON_WIDTH), scaledToFontSize(BUTTON_HEIGHT));
    if (OwnerWindow* ownerWindow = ownerWindowOf(owner())) {
        sendFont(ownerWindow->controlFont());
    }
    ControlElement::layout(dc, area);
}

void PushButtonElement::setText(const char* text)
{
    if (window() && text) {
        SendMessage(window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
}
