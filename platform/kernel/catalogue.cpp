// The catalogue: which language the program speaks, chosen once from the
// host's list of the user's languages, and its texts for the source texts.
// (The translated copies of menu and dialog templates are user/'s:
// template_texts.cpp.)
#include "platform/kernel/catalogue.h"

#include <cctype>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/host.h"
#include "platform/kernel/resource.h"
#include "platform/reset_hook.h"

namespace {

struct Chosen {
    bool done = false;
    const Catalogue *catalogue = nullptr;
    std::unordered_map<std::u16string_view, LPCWSTR> texts;
};
Chosen chosen;

void reset_catalogue() { chosen = Chosen{}; }
[[maybe_unused]] const int reset_added = add_reset_hook(reset_catalogue);

// "en_US.UTF-8" and "en-us" both give "en_US"; "de_DE@euro" gives "de_DE".
std::string tag_of(std::string_view word)
{
    std::string tag;
    for (char c : word) {
        if (c == '.' || c == '@')
            break;
        tag += c == '-' ? '_' : c;
    }
    size_t bar = tag.find('_');
    for (size_t i = 0; i < tag.size(); i++)
        tag[i] = static_cast<char>(i < bar ? std::tolower(static_cast<unsigned char>(tag[i]))
                                           : std::toupper(static_cast<unsigned char>(tag[i])));
    return tag;
}

std::string language_part(const std::string &tag) { return tag.substr(0, tag.find('_')); }

// The program's catalogues, numbered from 1 among its resources.
std::vector<const Catalogue *> program_catalogues()
{
    std::vector<const Catalogue *> found;
    DWORD error = GetLastError();  // looking is no call of the program's: keep its error
    for (WORD id = 1;; id++) {
        HRSRC r = FindResourceW(nullptr, MAKEINTRESOURCEW(id), RT_CATALOGUE);
        if (!r)
            break;
        found.push_back(static_cast<const Catalogue *>(LockResource(LoadResource(nullptr, r))));
    }
    SetLastError(error);
    return found;
}

const Chosen &choose()
{
    if (chosen.done)
        return chosen;
    chosen.done = true;
    chosen.catalogue = host_handed_over() ? catalogue_for(host().languages()) : nullptr;
    if (chosen.catalogue)
        for (size_t i = 0; i < chosen.catalogue->count; i++)
            chosen.texts.emplace(chosen.catalogue->entries[i].source,
                                 chosen.catalogue->entries[i].text);
    return chosen;
}

}  // namespace

const Catalogue *catalogue_for(std::string_view languages)
{
    std::vector<const Catalogue *> catalogues = program_catalogues();
    while (!languages.empty()) {
        size_t colon = languages.find(':');
        std::string tag = tag_of(languages.substr(0, colon));
        languages = colon == std::string_view::npos ? "" : languages.substr(colon + 1);
        if (tag.empty())
            continue;
        if (language_part(tag) == catalogue_source_language)
            return nullptr;
        for (bool whole : {true, false})  // "pt_BR" before "pt"
            for (const Catalogue *c : catalogues)
                if (whole ? tag_of(c->language) == tag : tag_of(c->language) == language_part(tag))
                    return c;
    }
    return nullptr;
}

LPCWSTR translated_text(LPCWSTR source)
{
    const Chosen &c = choose();
    if (!c.catalogue || !source)
        return source;
    auto found = c.texts.find(source);
    return found == c.texts.end() ? source : found->second;
}

std::string catalogue_language()
{
    const Chosen &c = choose();
    return c.catalogue ? c.catalogue->language : catalogue_source_language;
}

bool catalogue_chosen() { return choose().catalogue != nullptr; }
