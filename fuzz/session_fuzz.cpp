// Whole sessions through the real main window: any sequence of phone keys,
// soft keys, menu commands, dialog keys (the same keys, once a command opened
// a dialog), typed text, clipboard texts and time steps, from any of the four
// representations. After every step the entry line must be terminated within
// its cells; the sanitizers watch the rest.
#include <cstdint>
#include <deque>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "platform/host/headless/headless.h"
#include "program_run.h"
#include "session_steps.h"

namespace {

// A command reaches the main window even while a dialog it opened is still up,
// as a posted message would, so each may open one more dialog over the others.
// Past this many open at once (as counted from the steps: a command opens
// one, Back or a soft key may end one), nesting only slows a run down, and
// the step is Back instead. Commands after the dialogs ended are never held back.
const unsigned most_open_dialogs = 12;

bool may_end_a_dialog(const char *word)
{
    return std::string(word) == "back" || std::string(word) == "soft1" ||
           std::string(word) == "soft2";
}

// Lists for the list dialogs to edit: without them those dialogs open empty
// and their "Ok" compares and saves nothing.
const char constants_file[] =
    "; constants\n1,2,3,4,5,6\nc=299792458\nh=6.62607015e-34\nG=6.674300e-11\n"
    "Na=6.02214076e23\nk=1.380649e-23\n\xC7\xE5\xEC\xEB\xFF=9.80665\n";
const char currencies_file[] = "; rates\n1,2,3\nRUB=1\nUSD=89.6883\nEUR=99.191900\nNUL=0\n";

void write_program_file(const char *name, const char *text)
{
    std::ofstream(headless_program_folder() + name, std::ios::binary) << text;
}

// Texts put on the clipboard at the show step of the given number.
std::deque<std::pair<size_t, std::string>> clipboard_texts;
size_t shows_seen = 0;

void check_line()
{
    for (int k = 0; k < entry_line_cells; ++k)
        if (calc_state.entry_line[k] == 0)
            return;
    fuzz_finding("the entry line has no terminator within its cells");
}

KeyStep word_step(const char *word)
{
    KeyStep step;
    parse_key_word(word, &step);
    return step;
}

// The steps of an input, as session_steps.h tells; a check after each.
std::vector<KeyStep> read_session(const uint8_t *data, size_t size)
{
    std::vector<KeyStep> steps;
    KeyStep show;
    show.kind = StepKind::Show;
    size_t at = 0;
    KeyStep start;
    start.kind = StepKind::Command;
    start.command = IDM_DECIMAL + (size ? data[at++] % 4 : 0);
    steps.push_back(start);
    size_t shows = 0;
    unsigned open_dialogs = 0;
    while (at < size) {
        unsigned op = data[at++] % session::step_count;
        KeyStep step;
        if (op < session::key_count) {
            step = word_step(session::keys[op]);
            if (may_end_a_dialog(session::keys[op]) && open_dialogs > 0)
                --open_dialogs;
        } else if (op < session::wait_step) {
            if (open_dialogs >= most_open_dialogs) {
                step = word_step("back");
                --open_dialogs;
            } else {
                step.kind = StepKind::Command;
                step.command = session::commands[op - session::first_command];
                ++open_dialogs;
            }
        } else if (op == session::wait_step) {
            step.kind = StepKind::Wait;
            step.ms = at < size ? 10u * data[at++] : 0;
        } else {
            size_t n = at < size ? data[at++] % (session::longest_text + 1) : 0;
            std::string bytes;
            for (; n && at < size; --n)
                bytes += char(data[at++]);
            if (op == session::text_step) {
                step.kind = StepKind::Text;
                for (char c : bytes)
                    step.text += session::text_char(uint8_t(c));
            } else {
                clipboard_texts.emplace_back(shows++, bytes);
                step = show;  // its hook puts the text on the clipboard
            }
        }
        steps.push_back(step);
        steps.push_back(show);
        ++shows;
    }
    return steps;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fresh_start();
    write_program_file("constant.txt", constants_file);
    write_program_file("currency.txt", currencies_file);
    clipboard_texts.clear();
    shows_seen = 0;
    std::vector<KeyStep> steps = read_session(data, size);
    KeyScriptHooks hooks;
    hooks.on_show = [](const std::string &) {
        check_line();
        if (!clipboard_texts.empty() && clipboard_texts.front().first == shows_seen) {
            headless_set_clipboard(clipboard_texts.front().second);
            clipboard_texts.pop_front();
        }
        ++shows_seen;
    };
    run_key_script(steps, hooks);
    return 0;
}
