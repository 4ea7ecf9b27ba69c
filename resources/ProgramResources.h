// The program's own resources, made here rather than loaded from a file.
#pragma once

#include "platform/Resources.h"

#include <string>
#include <utility>
#include <vector>

// The catalogue's contexts of the menus' and the dialogs' texts.
inline constexpr const char* MENU_CONTEXT = "Menu";
inline constexpr const char* DIALOG_CONTEXT = "Dialog";

// The menus and the dialog templates by their resource names, as written (in Estonian).
struct ProgramTemplates {
    std::vector<std::pair<std::string, MenuTemplate>> menus;
    std::vector<std::pair<std::string, DialogTemplate>> dialogs;
};
ProgramTemplates programTemplates();

// Registers the menu "MAIN_MENU", the dialogs "VALIKUD", "#1536" (the open
// dialog's texts) and "#1438" (the print dialog), the bitmap "CHKBOX", the
// icon "SICON", the keys "MAIN_MENU" and the help text "KASUTUSJUHEND".
// The menus' and the dialogs' texts are translated by the installed
// catalogue. Called at start-up, before the first window is made, and again
// whenever the language changes.
void RegisterProgramResources();
