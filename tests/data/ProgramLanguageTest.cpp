// The program's language from its setting and the desktop's environment.
#include "data/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LanguageCase {
    const char* setting;
    LanguageEnvironment environment;
    const char* expected;
};

TEST(ProgramLanguageTest, SettingThenLanguageListThenLocale)
{
    const LanguageCase cases[] = {
        // Nothing asked for: the source language.
        {"", {}, "et"},
        {"", {nullptr, "C", nullptr, "C.UTF-8"}, "et"},
        // The locale's language, with a region, an encoding or a variant.
        {"", {nullptr, nullptr, nullptr, "ru_RU.UTF-8"}, "ru"},
        {"", {nullptr, nullptr, nullptr, "en_GB"}, "en"},
        {"", {nullptr, nullptr, nullptr, "et_EE@euro"}, "et"},
        {"", {nullptr, nullptr, nullptr, "de_DE.UTF-8"}, "et"},
        // LC_ALL before LC_MESSAGES before LANG; an empty one does not count.
        {"", {nullptr, "en_US.UTF-8", "ru_RU.UTF-8", "et_EE.UTF-8"}, "en"},
        {"", {nullptr, "", "ru_RU.UTF-8", "en_US.UTF-8"}, "ru"},
        {"", {nullptr, nullptr, nullptr, "ru"}, "ru"},
        // Only the locale in force speaks: a later variable is not asked.
        {"", {nullptr, "de_DE.UTF-8", nullptr, "ru_RU.UTF-8"}, "et"},
        // LANGUAGE before the locale, its first wish the program has first.
        {"", {"ru", nullptr, nullptr, "en_US.UTF-8"}, "ru"},
        {"", {"de:fr:en_GB:ru", nullptr, nullptr, "ru_RU.UTF-8"}, "en"},
        {"", {"et:ru", nullptr, nullptr, "ru_RU.UTF-8"}, "et"},
        {"", {"de:fr", nullptr, nullptr, "ru_RU.UTF-8"}, "ru"},
        {"", {"::", nullptr, nullptr, "en_US"}, "en"},
        {"", {"", nullptr, nullptr, "en_US"}, "en"},
        // The setting before the desktop; an unknown one leaves the desktop's.
        {"ru", {"en", "en_US.UTF-8", nullptr, nullptr}, "ru"},
        {"et", {"ru", nullptr, nullptr, "ru_RU.UTF-8"}, "et"},
        {"EN", {nullptr, nullptr, nullptr, "ru_RU.UTF-8"}, "en"},
        {"de", {nullptr, nullptr, nullptr, "ru_RU.UTF-8"}, "ru"},
        {"ru_RU.UTF-8", {nullptr, nullptr, nullptr, "en_US"}, "en"},
        {"russian", {}, "et"},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(std::string("setting \"") + c.setting + "\", LANGUAGE " +
                     (c.environment.language ? c.environment.language : "(none)") + ", LANG " +
                     (c.environment.lang ? c.environment.lang : "(none)"));
        EXPECT_STREQ(chooseLanguage(c.setting, c.environment), c.expected);
    }
}

}  // namespace
