// Texts in another language than the one they are written in: a catalogue
// (Qt Linguist's compiled .qm form) installed for the whole program, and the
// words of the toolkit's own dialogs in the language chosen.
#pragma once

#include <string>

// Installs the catalogue at path, a file or one built into the program
// (":/i18n/name.qm"), in place of any installed before. False, with none
// installed, when it is missing or not a catalogue.
bool InstallCatalogue(const char* path);
// Back to the texts as written.
void RemoveCatalogue();

// The installed catalogue's translation of source (UTF-8) in context; source
// itself when there is none.
std::string TranslatedText(const char* context, const char* source);

// The toolkit's own words (the file and print dialogs, an edit's menu) in
// language: "et" gives the layer's Estonian, "ru" the toolkit's Russian
// where the system has it; any other code leaves the toolkit's English.
void SetToolkitLanguage(const char* language);
