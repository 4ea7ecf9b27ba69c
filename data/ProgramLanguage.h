// Which language the program speaks: Estonian, its source language, unless
// the settings or the desktop ask for one it has a catalogue for.
#pragma once

#include <string>

// The languages the program speaks, by their two-letter codes.
inline constexpr const char* LANGUAGE_ESTONIAN = "et";
inline constexpr const char* LANGUAGE_RUSSIAN = "ru";
inline constexpr const char* LANGUAGE_ENGLISH = "en";

// The key in section RUVASK that names a language ("et", "ru" or "en").
inline constexpr const char* LANGUAGE_KEY = "Keel";

// The catalogue's context of the texts the window shows itself (the empty
// window's hint, the header's words).
inline constexpr const char* WINDOW_CONTEXT = "Window";

// The desktop's wishes, as its environment gives them; null for a variable not set.
struct LanguageEnvironment {
    const char* language = nullptr;    // LANGUAGE: a colon list, the first wish first
    const char* lcAll = nullptr;       // LC_ALL
    const char* lcMessages = nullptr;  // LC_MESSAGES
    const char* lang = nullptr;        // LANG
};

// The environment of this process.
LanguageEnvironment processLanguageEnvironment();

// One of the three codes when name ("ru", "ru_RU.UTF-8", "en_GB@euro", "ET")
// is one of the program's languages; null otherwise ("C", "de_DE", "").
const char* programLanguageOf(const char* name);

// The setting when it names one of the three, else the first of LANGUAGE's
// entries and then of the locale (LC_ALL, else LC_MESSAGES, else LANG) that
// is one of them; Estonian when none is.
const char* chooseLanguage(const std::string& setting, const LanguageEnvironment& environment);
