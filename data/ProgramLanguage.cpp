#include "data/ProgramLanguage.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The locale in force for messages, as the C library takes it: the first
// variable of the three that is set and not empty.
const char* messagesLocale(const LanguageEnvironment& environment)
{
    for (const char* name : {environment.lcAll, environment.lcMessages, environment.lang}) {
        if (name != nullptr && *name != '\0')
            return name;
    }
    return nullptr;
}

}  // namespace

LanguageEnvironment processLanguageEnvironment()
{
    return {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
}

const char* programLanguageOf(const char* name)
{
    if (name == nullptr)
        return nullptr;
    // The language is what comes before a region, an encoding or a variant.
    std::string language;
    for (const char* p = name; *p != '\0' && *p != '_' && *p != '-' && *p != '.' && *p != '@'; ++p)
        language += lower(*p);
    for (const char* code : {LANGUAGE_ESTONIAN, LANGUAGE_RUSSIAN, LANGUAGE_ENGLISH}) {
        if (language == code)
            return code;
    }
    return nullptr;
}

const char* chooseLanguage(const std::string& setting, const LanguageEnvironment& environment)
{
    // The setting names a language exactly; a locale's form there is no value of it.
    if (setting.find_first_of("_.@-") == std::string::npos) {
        if (const char* chosen = programLanguageOf(setting.c_str()))
            return chosen;
    }
    if (environment.language != nullptr) {
        std::istringstream wishes(environment.language);
        std::string wish;
        while (std::getline(wishes, wish, ':')) {
            if (const char* chosen = programLanguageOf(wish.c_str()))
                return chosen;
        }
    }
    if (const char* chosen = programLanguageOf(messagesLocale(environment)))
        return chosen;
    return LANGUAGE_ESTONIAN;
}
