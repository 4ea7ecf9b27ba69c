/*
 * Runs the drop-down list of variant numbers and turns a choice into a change of variant. create
 * fills the list from the owner's variant table, so the table must hold its rows by then. A choice
 * arrives as a WM_COMMAND notification in onSelectionChange, which either puts the old number back
 * or posts UM_SELECTVARIANT to the main window. When that message comes to this element, it just
 * moves the list's selection.
 */
#include "elements/ComboBoxElement.h"

#include "data/Fields.h"
#include "data/QuestionLine.h"
#include "data/VariantTable.h"
#include "elements/FontScale.h"
#include "elements/OwnerWindow.h"
#include "platform/Gdi.h"
#include "platform/Window.h"
#include "tree/ElementOwner.h"

#include <cstdio>

namespace {

constexpr int COMBO_WIDTH = 48;
constexpr int COMBO_CLOSED_HEIGHT = 20;
constexpr int COMBO_DROPPED_HEIGHT = 192;
constexpr int COMBO_TEXT_MAX = 10;

}  // namespace

std::int16_t ComboBoxElement::create()
{
    HWND combo = createWindow("COMBOBOX", COMBO_WIDTH, COMBO_DROPPED_HEIGHT,
                              WS_VSCROLL | CBS_HASSTRINGS | CBS_DROPDOWNLIST);
    VariantTable* table = owner() ? owner()->variantTable() : nullptr;
    const int count = table ? table->count() : 0;
    if (!combo) {
        return 0;
    }
    for (int i = 1; i <= count; ++i) {
        char number[12];  // any int, sign and NUL
        std::snprintf(number, sizeof number, "%d", i);
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(number));
    }
    if (count >= 1) {
        SendMessage(combo, CB_SETCURSEL, 0, 0);
    }
    return 0;
}

void ComboBoxElement::layout(HDC, const RECT& area)
{
    const int width = scaledToFontSize(COMBO_WIDTH);
    // A combo box's window height includes its dropped list, while the rectangle set below covers
    // just the closed box.
    setWindowSize(width, scaledToFontSize(COMBO_DROPPED_HEIGHT));
    if (OwnerWindow* ownerWindow = ownerWindowOf(owner()); ownerWindow && window()) {
        sendFont(ownerWindow->controlFont());
    }
    RECT r;
    SetRect(&r, area.left, area.top, area.left + width, area.top + scaledToFontSize(COMBO_CLOSED_HEIGHT));
    setRect(r);
    placeWindow(r.left, r.top, FALSE);
}

std::uint16_t ComboBoxElement::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UM_SELECTVARIANT) {
        if (window()) {
            // List indexes start at 0, so variant 3 is index 2. CB_SETCURSEL sends no
            // CBN_SELCHANGE, so this cannot start another change.
            SendMessage(window(), CB_SETCURSEL, static_cast<WPARAM>(static_cast<int>(wParam) - 1), 0);
        }
        return MESSAGE_HANDLED;
    }
    if (message != WM_COMMAND) {
        return MESSAGE_NOT_HANDLED;
    }
    switch (HIWORD(lParam)) {
    case CBN_SELCHANGE:
        return onSelectionChange();
    case CBN_SETFOCUS:
        return MESSAGE_HANDLED;
    default:
        return MESSAGE_NOT_HANDLED;
    }
}

std::uint16_t ComboBoxElement::onSelectionChange()
{
    char text[COMBO_TEXT_MAX] = "";
    if (window()) {
        SendMessage(window(), WM_GETTEXT, COMBO_TEXT_MAX, reinterpret_cast<LPARAM>(text));
        text[COMBO_TEXT_MAX - 1] = '\0';
    }
    const char* digits = text;
    while (isBlank(*digits)) {
        ++digits;
    }
    const std::int16_t variant = readFieldInteger(digits);
    const VariantTable* variants = owner() ? owner()->variantTable() : nullptr;
    const int current = variants ? variants->currentVariant() : 0;
    // The owner is asked about dropping answers only when the choice differs from a variant
    // already selected; choosing the current one again skips the question and is still posted.
    if (variant != current && current > 0 && owner() && !owner()->mayDropAnswers()) {
        // The list shows the variant whose answers were kept (not reported back).
        SendMessage(window(), CB_SETCURSEL, static_cast<WPARAM>(current - 1), 0);
        return MESSAGE_HANDLED;
    }
    // Posted rather than sent, so that the combo box's notification finishes before the variant
    // changes.
    PostMessage(ownerWindowHandle(owner()), UM_SELECTVARIANT,
                static_cast<WPARAM>(static_cast<std::uint16_t>(variant)), 0);
    return MESSAGE_HANDLED;
}
