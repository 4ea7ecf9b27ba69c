#include "app/OptionsDialog.h"

#include "data/SettingFields.h"
#include "data/Settings.h"
#include "platform/Dialogs.h"
#include "platform/Window.h"

#include <cstdio>
#include <string>

namespace {

constexpr int RESULT_OK = 1;
constexpr int RESULT_CANCEL = 2;
constexpr int DECIMAL_COMMA_BOX = 105;

void fillEdits(HWND dialog)
{
    for (const SettingField& field : settingFields) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", *field.value);
        SetDlgItemText(dialog, field.editId, text);
    }
    SendMessage(GetDlgItem(dialog, DECIMAL_COMMA_BOX), BM_SETCHECK, decimalComma != 0 ? BST_CHECKED : 0, 0);
}

// Either all four settings change or none does.
void acceptEdits(HWND dialog)
{
    std::int16_t values[settingFields.size()];
    for (std::size_t i = 0; i < settingFields.size(); ++i) {
        const SettingField& field = settingFields[i];
        // Whole: blanks or zeros before the number must not push it out of a cut.
        const std::string text = GetWholeWindowText(GetDlgItem(dialog, field.editId));
        if (!dialogSettingValue(text.c_str(), values[i]) || !inRange(field, values[i])) {
            MessageBox(dialog, field.refusal, "Viga", MB_ICONHAND | MB_OK);
            SetFocus(GetDlgItem(dialog, field.editId));
            return;
        }
    }
    for (std::size_t i = 0; i < settingFields.size(); ++i)
        *settingFields[i].value = values[i];
    decimalComma =
        SendMessage(GetDlgItem(dialog, DECIMAL_COMMA_BOX), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    EndDialog(dialog, RESULT_OK);
}

}  // namespace

BOOL optionsDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG: {
        fillEdits(dialog);
        // The first setting, ready to be typed over, rather than the OK button
        // that comes first in the template.
        HWND first = GetDlgItem(dialog, settingFields.front().editId);
        SetFocus(first);
        SendMessage(first, EM_SETSEL, 0, -1);
        return FALSE;
    }
    case WM_CLOSE:
        EndDialog(dialog, RESULT_CANCEL);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
            acceptEdits(dialog);
        else if (LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, RESULT_CANCEL);
        return FALSE;
    default:
        return FALSE;
    }
}
