// The user's languages in the browser: navigator.languages, best first.
#include <emscripten.h>

#include <string>
#include <vector>

#include "platform/host/host_calls.h"

namespace {

// The list's UTF-8 bytes with their terminator, kept on the page for the copy.
EM_JS(int, page_languages_size, (), {
    const list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                   : [navigator.language || ""];
    Module.pageLanguages = list.join(":");
    return new TextEncoder().encode(Module.pageLanguages).length + 1;
});
EM_JS(void, page_languages_copy_out, (char *buffer, int size),
      { stringToUTF8(Module.pageLanguages, buffer, size); });

}  // namespace

std::string host_languages()
{
    std::vector<char> buffer(static_cast<size_t>(page_languages_size()));
    page_languages_copy_out(buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}
