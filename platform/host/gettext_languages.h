// The user's languages as gettext reads them from the environment, for the
// hosts (free of the layer's types, so the Win32 host's files can use it).
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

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

// The language of each tag of such a list, in order, lower case:
// "en_US.UTF-8:de-AT" gives "en", "de"; empty tags are left out.
inline std::vector<std::string> list_languages(const std::string &list)
{
    std::vector<std::string> languages;
    for (size_t at = 0; at <= list.size();) {
        size_t end = list.find(':', at);
        if (end == std::string::npos)
            end = list.size();
        std::string tag = list.substr(at, end - at);
        std::string language = tag.substr(0, tag.find_first_of("_-.@"));
        for (char &c : language)
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (!language.empty())
            languages.push_back(language);
        at = end + 1;
    }
    return languages;
}
