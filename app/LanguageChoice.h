// The program's language put in force: its catalogue, the toolkit's words
// and the menus and dialogs in it.
#pragma once

#include <string>

// The catalogue built into the program for language; empty for Estonian,
// the language the texts are written in.
std::string builtInCatalogue(const char* language);

// Puts language in force with the catalogue at path (the built-in one when
// null) and registers the resources in it. A catalogue that cannot be read
// leaves Estonian, with one line on standard error. Returns the language in force.
const char* useLanguage(const char* language, const char* path = nullptr);

// What Keel in the settings file says (empty when nothing), and the language
// that it and the desktop choose put in force, before the first window.
std::string languageSettingInFile();
const char* useProgramLanguage();

// The language in force ("et", "ru" or "en").
const char* languageInForce();
