// The user's languages in the browser: navigator.languages, best first.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/host/host_calls.h"

namespace {

EM_JS(char *, page_languages, (), {
    const list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                   : [navigator.language || ""];
    return stringToNewUTF8(list.join(":"));
});

}  // namespace

std::string host_languages()
{
    char *list = page_languages();
    std::string languages = list ? list : "";
    std::free(list);
    return languages;
}
