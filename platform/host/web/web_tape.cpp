// The tape of what was calculated, on the page (web/site/tape.js draws it):
// the host keeps the lines it last sent and, once the program goes idle, sends
// the page only what changed. Lines are only ever added at the bottom, lost at
// the top (a full tape) or all emptied, so what changed is a number of lines
// gone from the top and the new ones at the bottom; the 500 lines read at the
// start go over once, not once for every line added.
#include <emscripten.h>

#include <string>
#include <vector>

#include "platform/host/web/web_host.h"
#include "platform/utf.h"

namespace {

bool changed = false;
std::vector<std::u16string> sent;  // the lines the page holds, the oldest first

// The page's side: Module.page.tape (web/site/tape.js).
EM_JS(void, page_tape_drop, (int count), { Module.page.tape.drop(count); });
EM_JS(void, page_tape_add, (const char *line), { Module.page.tape.add(UTF8ToString(line)); });
EM_JS(void, page_tape_show, (int selected, const char *clear_label),
      { Module.page.tape.show(selected, UTF8ToString(clear_label)); });

// Whether the lines sent, less the first drop of them, begin the tape as it is now.
bool begins_tape(size_t drop, int count)
{
    size_t kept = sent.size() - drop;
    if (kept > static_cast<size_t>(count))
        return false;
    for (size_t i = 0; i < kept; ++i)
        if (sent[drop + i] != desktop_tape_line(static_cast<int>(i)))
            return false;
    return true;
}

}  // namespace

void host_tape_changed() { changed = true; }

void web_tape_send()
{
    if (!changed)
        return;
    changed = false;
    int count = desktop_tape_count();
    size_t drop = 0;
    while (drop < sent.size() && !begins_tape(drop, count))
        ++drop;
    if (drop > 0) {
        page_tape_drop(static_cast<int>(drop));
        sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    for (int i = static_cast<int>(sent.size()); i < count; ++i) {
        sent.emplace_back(desktop_tape_line(i));
        page_tape_add(utf8_from_wide(sent.back()).c_str());
    }
    page_tape_show(desktop_tape_selected(), utf8_from_wide(desktop_tape_clear_label()).c_str());
}
