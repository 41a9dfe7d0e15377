// A fresh start of the calculator for each fuzz input: a fuzzer calls WinMain
// many times in one process, so whatever a run left behind is put back first.
#include "program_run.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "app/clipboard.h"
#include "app/key_dispatch.h"
#include "app/regions.h"
#include "engine/engine.h"
#include "platform/host/headless/headless.h"
#include "platform/shell/msgbox_record.h"
#include "skin/skin.h"

void fresh_start()
{
    headless_reset();
    set_message_box_auto_dismiss(true);
}

void fuzz_finding(const char *what)
{
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::abort();
}

KeyScriptRun run_program(const std::string &words, const KeyScriptHooks &hooks)
{
    std::vector<KeyStep> steps;
    std::istringstream in(words);
    std::string word;
    while (in >> word) {
        KeyStep step;
        if (parse_key_word(word, &step))
            steps.push_back(step);
    }
    return run_key_script(steps, hooks);
}
