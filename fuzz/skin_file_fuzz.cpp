// Skin files of any content: the calculator loads one chosen in its stored
// settings, then paints every keypad layer through its own main window. Nothing
// may read outside the file's blocks. Built once for each build's way of
// putting a picture on the screen.
#include <cstdint>
#include <cstdio>

#include "engine/engine.h"
#include "platform/host/headless/headless.h"
#include "program_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fresh_start();
    std::FILE *f = std::fopen((headless_program_folder() + "fuzz.skin").c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    // chosen as the skin dialog leaves it, read back by WinMain
    wide_copy(options.skin_name, option_name_cells, u"fuzz");
    wide_copy(options.constants_file, option_name_cells, u"constant");
    save_options();
    default_options();
    // each navigation key paints its layer's picture; Talk goes back to the digits
    KeyScriptRun run = run_program("left up right down talk");
    if (!run.completed)
        fuzz_finding("the program ended before its keys did");
    return 0;
}
