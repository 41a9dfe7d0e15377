// Text of any content on the clipboard, pasted into the calculator through its
// main window in each of the four representations, then copied back out. After
// each step the entry line must be a terminated line within its cells.
#include <cstdint>
#include <string>

#include "app/clipboard.h"
#include "engine/engine.h"
#include "platform/host/headless/headless.h"
#include "program_run.h"

namespace {

// Decimal, Hex, Binary, DecimalExp: choose it, paste, look; then type and copy.
const char keys[] =
    "cmd=40018 cmd=40052 show cmd=40019 cmd=40052 show cmd=40020 cmd=40052 show "
    "cmd=40021 cmd=40052 show 5 show cmd=40056 show";

void check_line(const std::string &)
{
    for (int k = 0; k < entry_line_cells; ++k)
        if (calc_state.entry_line[k] == 0)
            return;
    fuzz_finding("the entry line has no terminator within its cells");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fresh_start();
    headless_set_clipboard(std::string((const char *)data, size));
    KeyScriptHooks hooks;
    hooks.on_show = check_line;
    KeyScriptRun run = run_program(keys, hooks);
    // every paste and the copy came back: the program never stayed busy
    if (!run.completed)
        fuzz_finding("the program ended before its keys did");
    if (clipboard_busy)
        fuzz_finding("a paste or copy never finished");
    return 0;
}
