// The user's languages as gettext reads them from the environment, for the
// hosts (free of the layer's types, so the Win32 host's files can use it).
#pragma once

#include <initializer_list>
#include <string>

// The locale for messages is the first set of LC_ALL, LC_MESSAGES, LANG; in
// the C locale ("C", "C.*", "POSIX", or nothing set) no catalogue is used and
// LANGUAGE is ignored; otherwise LANGUAGE, when set, is the list, else that
// locale. get reads a variable (getenv).
inline std::string gettext_language_list(const char *(*get)(const char *name))
{
    auto value = [get](const char *name) {
        const char *v = get(name);
        return std::string(v ? v : "");
    };
    std::string locale;
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (locale = value(name); !locale.empty())
            break;
    if (locale.empty() || locale == "C" || locale.rfind("C.", 0) == 0 || locale == "POSIX")
        return "";
    std::string language = value("LANGUAGE");
    return language.empty() ? locale : language;
}

// Whether the environment names a locale at all (a program on Windows then
// follows it, as gettext does there, before the system's language).
inline bool environment_names_locale(const char *(*get)(const char *name))
{
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char *v = get(name); v && *v)
            return true;
    return false;
}
