// The Windows program's languages: a locale the environment names comes first,
// as gettext takes it there; without one, the user's display language with its
// country, whose language chooses the catalogue and the shipped lists.
#include <windows.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/host/gettext_languages.h"
#include "platform/host/host_calls.h"

namespace {

void set_environment(const char *name, const char *value) { _putenv_s(name, value); }

TEST(WindowsLanguages, TheEnvironmentsLocaleElseTheDisplayLanguage)
{
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
        set_environment(name, "");
    std::string shown = host_languages();
    std::vector<std::string> languages = list_languages(shown);
    ASSERT_EQ(languages.size(), 2u) << shown;  // "en-US:en": with its country, then without
    EXPECT_EQ(shown.substr(0, shown.find('-')), languages[1]) << shown;
    switch (PRIMARYLANGID(GetUserDefaultUILanguage())) {
    case LANG_ENGLISH: EXPECT_EQ(languages[0], "en") << shown; break;
    case LANG_RUSSIAN: EXPECT_EQ(languages[0], "ru") << shown; break;
    default: break;  // another display language: its own name
    }

    set_environment("LANG", "en_GB.UTF-8");
    EXPECT_EQ(host_languages(), "en_GB.UTF-8");
    set_environment("LC_ALL", "C.UTF-8");  // the program's own texts, as the tests run
    EXPECT_EQ(host_languages(), "");
    set_environment("LC_ALL", "");
    set_environment("LANG", "");
}

}  // namespace
