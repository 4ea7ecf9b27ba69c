#include "app/LoadBoxes.h"

#include "platform/Dialogs.h"

void showLoadBox(LoadBoxes* held, HWND owner, const char* text, const char* caption, UINT flags)
{
    if (held != nullptr) {
        held->push_back({text, caption, flags});
        return;
    }
    MessageBox(owner, text, caption, flags);
}

void showLoadBoxes(HWND owner, LoadBoxes& boxes)
{
    // A box's own loop may come back here; what it finds is already gone.
    LoadBoxes shown;
    shown.swap(boxes);
    for (const LoadBox& box : shown)
        MessageBox(owner, box.text.c_str(), box.caption.c_str(), box.flags);
}
