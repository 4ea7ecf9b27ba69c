#include "app/OptionsDialog.h"

#include "app/HighContrast.h"
#include "app/LanguageChoice.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/SettingsFile.h"
#include "data/ProgramLanguage.h"
#include "data/SettingFields.h"
#include "data/Settings.h"
#include "platform/Dialogs.h"
#include "platform/Kernel.h"
#include "platform/Translation.h"
#include "platform/Window.h"
#include "resources/ProgramResources.h"

#include <cstdio>
#include <iterator>
#include <string>

namespace {

constexpr int RESULT_OK = 1;
constexpr int RESULT_CANCEL = 2;
constexpr int LOCK_NOTE = 105;
constexpr int LANGUAGE_CHOOSER = 107;

// The dialog's own texts set as it opens, in the language of its template.
std::string dialogText(const char* text)
{
    return TranslatedText(DIALOG_CONTEXT, text);
}

// The chooser's entries: the desktop's language (no setting), then each
// language under its own name, as language choosers name them.
struct LanguageEntry {
    const char* setting;
    const char* name;
};
constexpr LanguageEntry LANGUAGE_ENTRIES[] = {
    {"", "Töölaua keel"},
    {LANGUAGE_ESTONIAN, "eesti"},
    {LANGUAGE_RUSSIAN, "русский"},
    {LANGUAGE_ENGLISH, "English"},
};
constexpr const char* LANGUAGE_NEXT_START = "Keel vahetub programmi järgmisel käivitamisel.";

void fillLanguageChooser(HWND dialog)
{
    HWND chooser = GetDlgItem(dialog, LANGUAGE_CHOOSER);
    const char* setting = programLanguageOf(languageSettingInFile().c_str());
    int chosen = 0;
    for (int i = 0; i < static_cast<int>(std::size(LANGUAGE_ENTRIES)); ++i) {
        const LanguageEntry& entry = LANGUAGE_ENTRIES[i];
        const std::string name = i == 0 ? dialogText(entry.name) : entry.name;
        SendMessage(chooser, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        if (setting != nullptr && std::string(setting) == entry.setting)
            chosen = i;
    }
    SendMessage(chooser, CB_SETCURSEL, chosen, 0);
}

// A changed choice is written at once; the menus and dialogs take it at the next start.
void acceptLanguage(HWND dialog)
{
    const LRESULT index = SendMessage(GetDlgItem(dialog, LANGUAGE_CHOOSER), CB_GETCURSEL, 0, 0);
    if (index < 0 || index >= static_cast<LRESULT>(std::size(LANGUAGE_ENTRIES)))
        return;
    const char* setting = LANGUAGE_ENTRIES[index].setting;
    const char* before = programLanguageOf(languageSettingInFile().c_str());
    if (std::string(before != nullptr ? before : "") == setting)
        return;
    char file[4096];
    if (!settingsFileName(file, sizeof file))
        return;
    WritePrivateProfileString(SETTINGS_SECTION, LANGUAGE_KEY, *setting != '\0' ? setting : nullptr, file);
    WritePrivateProfileString(nullptr, nullptr, nullptr, file);
    if (std::string(chooseLanguage(setting, processLanguageEnvironment())) != languageInForce())
        MessageBox(dialog, LANGUAGE_NEXT_START, "Valikud", MB_ICONINFORMATION | MB_OK);
}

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
constexpr int HIGH_CONTRAST_BOX = 108;

void fillEdits(HWND dialog)
{
    for (const SettingField& field : settingFields) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", shownValue(field));
        SetDlgItemText(dialog, field.editId, text);
        if (fixedHere(field))
            EnableWindow(GetDlgItem(dialog, field.editId), FALSE);
    }
    SetDlgItemText(dialog, LOCK_NOTE, dialogText(lockNote()).c_str());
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
    acceptLanguage(dialog);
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
        fillLanguageChooser(dialog);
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
