// Not a Windows call: the program's texts in the user's language. The texts
// the program is written with (its resources, and the few it builds itself)
// are the source and the fallback; a catalogue, compiled in from po/<language>.po,
// holds what each of them reads in one other language. The resource calls
// (LoadStringW, menu and dialog templates) hand out the chosen language's text,
// so the program's own code names its texts once, in the source language.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/translated_text.h"
#include "platform/types.h"

struct CatalogueEntry {
    LPCWSTR source;  // the text as the program is written
    LPCWSTR text;    // what it reads in the catalogue's language
};
// One language's catalogue, a resource of type ResourceCatalogue (resource.h).
struct Catalogue {
    const char *language;  // "en", or language and territory: "pt_BR"
    const CatalogueEntry *entries;
    size_t count;
};

// The source language: a list that names it first gets the program's own texts.
inline constexpr char catalogue_source_language[] = "ru";

// For hosts and tests. The language in use ("en"; the source language when
// no catalogue matches), choosing it first if need be.
std::string catalogue_language();
// The catalogue of the program's resources that a list of languages in
// preference order chooses: "en_US.UTF-8:ru" as gettext's LANGUAGE takes it,
// or "en-GB:en" as a browser's. Null for the source language or no match.
const Catalogue *catalogue_for(std::string_view languages);
// Whether a catalogue other than the source language's is in use.
bool catalogue_chosen();
// For the resource calls: a menu or dialog template with its texts in the
// chosen language (a copy kept until the layer's reset), or data as it is.
// Defined beside the templates' own code (user/template_texts.cpp), which
// knows their layout.
const void *translated_template(WORD type, const void *data, DWORD size);
