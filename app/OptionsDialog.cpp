#include "app/OptionsDialog.h"

#include "app/HighContrast.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "data/SettingFields.h"
#include "data/Settings.h"
#include "platform/Dialogs.h"
#include "platform/Window.h"

#include <cstdio>
#include <string>

namespace {

constexpr int RESULT_OK = 1;
constexpr int RESULT_CANCEL = 2;
constexpr int LOCK_NOTE = 105;

// The settings the loaded series holds fixed: the tolerance when the series
// gives its own, and in graded work the digits and the tolerance, which the
// teacher's series judges by.
bool fixedHere(const SettingField& field)
{
    if (mainWindow == nullptr)
        return false;
    const bool tolerance = field.value == &tolerancePercent;
    if (tolerance && mainWindow->seriesTolerancePercent() >= 0)
        return true;
    return mainWindow->gradedWork() && (tolerance || field.value == &significantDigits);
}

// What the dialog shows for a field: the series' tolerance where it holds.
int shownValue(const SettingField& field)
{
    if (field.value == &tolerancePercent && mainWindow != nullptr &&
        mainWindow->seriesTolerancePercent() >= 0)
        return mainWindow->seriesTolerancePercent();
    return *field.value;
}

const char* lockNote()
{
    if (mainWindow == nullptr)
        return "";
    if (mainWindow->gradedWork())
        return "Kontrolltöös määrab tüvenumbrid ja hälbe õpetaja.";
    return mainWindow->seriesTolerancePercent() >= 0 ? "Lubatud hälbe määrab seeria." : "";
}
constexpr int DECIMAL_COMMA_BOX = 106;
constexpr int HIGH_CONTRAST_BOX = 107;

void fillEdits(HWND dialog)
{
    for (const SettingField& field : settingFields) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", shownValue(field));
        SetDlgItemText(dialog, field.editId, text);
        if (fixedHere(field))
            EnableWindow(GetDlgItem(dialog, field.editId), FALSE);
    }
    SetDlgItemText(dialog, LOCK_NOTE, lockNote());
    SendMessage(GetDlgItem(dialog, DECIMAL_COMMA_BOX), BM_SETCHECK, decimalComma != 0 ? BST_CHECKED : 0, 0);
    // The look in force, whether the user or the desktop chose it.
    SendMessage(GetDlgItem(dialog, HIGH_CONTRAST_BOX), BM_SETCHECK, highContrastInForce() ? BST_CHECKED : 0,
                0);
}

// Either all four settings change or none does.
void acceptEdits(HWND dialog)
{
    std::int16_t values[settingFields.size()];
    for (std::size_t i = 0; i < settingFields.size(); ++i) {
        const SettingField& field = settingFields[i];
        // A fixed field keeps the setting as it is: the series' value is not the user's.
        values[i] = *field.value;
        if (fixedHere(field))
            continue;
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
    // Untouched, the look stays the desktop's to choose.
    const bool contrast =
        SendMessage(GetDlgItem(dialog, HIGH_CONTRAST_BOX), BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (contrast != highContrastInForce())
        highContrast = contrast ? 1 : 0;
    EndDialog(dialog, RESULT_OK);
}

}  // namespace

BOOL optionsDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG: {
        fillEdits(dialog);
        // The first setting that can change, ready to be typed over, rather
        // than the OK button that comes first in the template.
        HWND first = GetDlgItem(dialog, settingFields.front().editId);
        for (const SettingField& field : settingFields) {
            if (!fixedHere(field)) {
                first = GetDlgItem(dialog, field.editId);
                break;
            }
        }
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
