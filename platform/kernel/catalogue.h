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

// A text the program shows, in the user's language: the catalogue's text when
// the chosen catalogue has one, else source itself. The language is the first
// of the host's list (HostRecord::languages) that the program's resources hold
// a catalogue for, or the source language; chosen at the first text asked for.
LPCWSTR translated_text(LPCWSTR source);
// Marks a text of a table the program translates where it shows it: the
// catalogue tool collects the texts of translated_text() and of this.
#define TRANSLATABLE(text) text

// For hosts and tests. The language in use ("en"; the source language when
// no catalogue matches), choosing it first if need be.
std::string catalogue_language();
// The catalogue of the program's resources that a list of languages in
// preference order chooses: "en_US.UTF-8:ru" as gettext's LANGUAGE takes it,
// or "en-GB:en" as a browser's. Null for the source language or no match.
const Catalogue *catalogue_for(std::string_view languages);
// For the resource calls: a menu or dialog template with its texts in the
// chosen language (a copy kept until the layer's reset), or data as it is.
const void *translated_template(WORD type, const void *data, DWORD size);
