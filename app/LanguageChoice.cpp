/*
 * Settles one language from the setting and the environment, then puts it in force in a fixed
 * order: the catalogue first, since failing to read it changes the choice, then the toolkit, the
 * remembered language and the resources.
 */
#include "app/LanguageChoice.h"

#include "app/SettingsFile.h"
#include "data/ProgramLanguage.h"
#include "data/SettingFields.h"
#include "platform/Kernel.h"
#include "platform/Translation.h"
#include "resources/ProgramResources.h"

#include <cstdio>
#include <cstring>

namespace {

// Holds the pointer, not a copy, so the string must outlive later languageInForce calls.
const char* inForce = LANGUAGE_ESTONIAN;

}  // namespace

std::string builtInCatalogue(const char* language)
{
    // Null counts as Estonian; "ru" gives ":/i18n/tarmelik_ru.qm".
    if (language == nullptr || std::strcmp(language, LANGUAGE_ESTONIAN) == 0)
        return {};
    // Where the build puts the compiled catalogues (see CMakeLists.txt).
    return std::string(":/i18n/tarmelik_") + language + ".qm";
}

const char* useLanguage(const char* language, const char* path)
{
    const char* chosen = programLanguageOf(language);
    if (chosen == nullptr)
        chosen = LANGUAGE_ESTONIAN;
    const std::string catalogue = path != nullptr ? std::string(path) : builtInCatalogue(chosen);
    if (catalogue.empty()) {
        RemoveCatalogue();
    } else if (!InstallCatalogue(catalogue.c_str())) {
        std::fprintf(stderr,
                     "tarmelik: Keele „%s“ tõlkefaili „%s“ ei saa lugeda, programm jääb eesti keelde.\n",
                     chosen, catalogue.c_str());
        std::fflush(stderr);
        // Reset before the steps below, so that the toolkit and languageInForce don't report the
        // language whose catalogue failed.
        chosen = LANGUAGE_ESTONIAN;
    }
    SetToolkitLanguage(chosen);
    inForce = chosen;
    RegisterProgramResources();
    return chosen;
}

std::string languageSettingInFile()
{
    char file[4096];
    // No file name gives the same empty result as a missing key.
    if (!settingsFileName(file, sizeof file))
        return {};
    char value[32] = {};
    GetPrivateProfileString(SETTINGS_SECTION, LANGUAGE_KEY, "", value, sizeof value, file);
    return value;
}

const char* useProgramLanguage()
{
    return useLanguage(chooseLanguage(languageSettingInFile(), processLanguageEnvironment()));
}

const char* languageInForce()
{
    return inForce;
}
