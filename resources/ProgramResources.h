// The program's own resources, made here rather than loaded from a file.
#pragma once

// Registers the menu "MAIN_MENU", the dialogs "VALIKUD", "#1536" (the open
// dialog's texts) and "#1438" (the print dialog), the bitmap "CHKBOX", the
// icon "SICON", the keys "MAIN_MENU" and the help text "KASUTUSJUHEND".
// Called once at start-up, before the first window is made.
void RegisterProgramResources();
