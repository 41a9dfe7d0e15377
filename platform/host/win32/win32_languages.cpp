// The user's language on Windows: a locale the environment names first, as
// gettext takes it there (LANG=C keeps the program's own texts, as the tests
// under Wine run), else the user interface language the user chose, as an ISO
// 639 name with its country ("en-GB:en").
#include <windows.h>

#include <cstdlib>

#include "platform/host/gettext_languages.h"
#include "platform/host/host_calls.h"
#include "platform/host/win32/win32_text.h"

namespace {

const char *environment(const char *name) { return std::getenv(name); }

}  // namespace

std::string host_languages()
{
    if (environment_names_locale(environment))
        return gettext_language_list(environment);
    LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
    wchar_t language[16] = {}, country[16] = {};
    if (!GetLocaleInfoW(locale, LOCALE_SISO639LANGNAME, language, 16))
        return "";
    std::string tag = win32_utf8(language);
    if (GetLocaleInfoW(locale, LOCALE_SISO3166CTRYNAME, country, 16))
        return tag + "-" + win32_utf8(country) + ":" + tag;
    return tag;
}
