// Plays a key script into the calculator through the headless host's idle hook:
// the program runs exactly as it does on the desktop, and whenever its loop
// would wait for input the next step is fed in. Time moves only through wait=.
#include "tools/keys/key_script.h"

#include <cstdlib>

#include "app/clipboard.h"
#include "app/key_dispatch.h"
#include "app/regions.h"
#include "engine/engine.h"
#include "platform/host/desktop/pc_keys.h"
#include "platform/host/headless/headless.h"
#include "platform/utf.h"
#include "res/command_names.h"
#include "res/resource_ids.h"
#include "skin/skin.h"

namespace {

// A decimal number of at most max; false for anything else.
bool parse_number(const std::string &text, uint64_t max, uint64_t *out)
{
    if (text.empty() || text.size() > 19)
        return false;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (uint64_t)(c - '0');
    }
    if (value > max)
        return false;
    *out = value;
    return true;
}

bool starts_with(const std::string &word, const char *prefix, std::string *rest)
{
    std::string p(prefix);
    if (word.compare(0, p.size(), p) != 0)
        return false;
    *rest = word.substr(p.size());
    return true;
}

// cmd=: a command's number, or the name it has in the table of command names.
bool parse_command(const std::string &text, unsigned *command)
{
    uint64_t n = 0;
    if (parse_number(text, 0xFFFF, &n)) {
        *command = (unsigned)n;
        return true;
    }
    *command = command_named(text.c_str());
    return *command != 0;
}

// Types text as the desktop hosts take it from the PC keyboard (pc_keys.h): a
// character of the keyboard's table presses its key, a Latin letter its letter
// key (with Shift for a capital), anything else comes as the character alone.
void type_text(std::u16string_view text)
{
    for (const char16_t &ch : text) {
        bool capital = ch >= u'A' && ch <= u'Z';
        char32_t latin = capital || (ch >= u'a' && ch <= u'z') ? ch : 0;
        unsigned key = pc_key_of_typing(latin, std::u16string_view(&ch, 1), false, false).key;
        if (!key) {
            headless_type(std::u16string_view(&ch, 1));
            continue;
        }
        if (capital)
            headless_key_down(VK_SHIFT);
        headless_key_press(key);
        if (capital)
            headless_key_up(VK_SHIFT);
    }
}

// Tries to close whatever is open in front of the main window, at most this
// many times, before the end of a script gives up on a clean exit.
const int exit_attempts = 8;

struct Player {
    const std::vector<KeyStep> &steps;
    const KeyScriptHooks &hooks;
    KeyScriptRun &run;
    size_t next = 0;
    bool waiting = false;  // inside a wait= step
    uint64_t wait_until = 0;
    int exit_tries = 0;

    void finish_script()
    {
        run.completed = true;
        run.final_line = entry_line_utf8();
        if (hooks.before_exit)
            hooks.before_exit();
    }

    bool ask_to_exit()
    {
        if (exit_tries >= exit_attempts)
            return false;
        if (exit_tries > 0)
            headless_key_press(VK_RETURN);  // a message box or dialog is in front
        ++exit_tries;
        if (main_window)
            PostMessageW(main_window, WM_COMMAND, IDM_EXIT, 0);
        return true;
    }

    void start(const KeyStep &step)
    {
        switch (step.kind) {
        case StepKind::Key: headless_key_press(step.key); break;
        case StepKind::Wait:
            waiting = true;
            wait_until = headless_now_ms() + step.ms;
            break;
        case StepKind::Command:
            if (main_window)
                PostMessageW(main_window, WM_COMMAND, step.command, 0);
            break;
        case StepKind::Text: type_text(step.text); break;
        case StepKind::Show:
            run.shown.push_back(entry_line_utf8());
            if (hooks.on_show)
                hooks.on_show(run.shown.back());
            break;
        }
    }

    // The loop would wait until deadline_ms (host_forever when no timer runs).
    bool on_idle(uint64_t deadline_ms)
    {
        if (waiting) {
            if (deadline_ms <= wait_until) {  // a timer falls inside the wait: fire it
                headless_set_now_ms(deadline_ms);
                return true;
            }
            headless_set_now_ms(wait_until);
            waiting = false;
        }
        if (next < steps.size()) {
            start(steps[next++]);
            return true;
        }
        if (!run.completed)
            finish_script();
        return ask_to_exit();
    }
};

}  // namespace

bool parse_key_word(const std::string &word, KeyStep *step, std::string *error)
{
    std::string rest;
    uint64_t n = 0;
    *step = KeyStep{};
    if (unsigned key = headless_key_named(word)) {
        step->kind = StepKind::Key;
        step->key = key;
        return true;
    }
    if (word == "show") {
        step->kind = StepKind::Show;
        return true;
    }
    if (starts_with(word, "wait=", &rest) && parse_number(rest, UINT32_MAX, &n)) {
        step->kind = StepKind::Wait;
        step->ms = n;
        return true;
    }
    if (starts_with(word, "cmd=", &rest)) {
        unsigned command = 0;
        if (parse_command(rest, &command)) {
            step->kind = StepKind::Command;
            step->command = command;
            return true;
        }
        if (error)
            *error =
                "unknown command: " + rest + " (cmd= takes a number or a name such as IDM_HEX)";
        return false;
    }
    if (starts_with(word, "text=", &rest) && wide_from_utf8_exact(rest, &step->text)) {
        step->kind = StepKind::Text;
        return true;
    }
    if (error)
        *error = "unknown key: " + word;
    return false;
}

std::string entry_line_utf8()
{
    std::u16string_view line(calc_state.entry_line, entry_line_cells);
    return utf8_from_wide(line.substr(0, line.find(u'\0')));
}

KeyScriptRun run_key_script(const std::vector<KeyStep> &steps, const KeyScriptHooks &hooks)
{
    KeyScriptRun run;
    Player player{steps, hooks, run};
    headless_set_idle_hook([&player](uint64_t deadline) { return player.on_idle(deadline); });
    static WCHAR no_command_line[] = u"";
    run.exit_code =
        WinMain(instance_from_resources(&program_resources), nullptr, no_command_line, SW_SHOW);
    headless_set_idle_hook(nullptr);
    // a script may itself end the program with its last step (cmd=1)
    if (!run.completed && player.next >= steps.size())
        player.finish_script();
    if (!run.completed)
        run.final_line = entry_line_utf8();
    return run;
}
