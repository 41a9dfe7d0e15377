// Key scripts: the words of calculator-keys (digits, * and #, the navigation,
// action, Talk, Back and soft keys, wait=MS, cmd=ID or cmd=NAME (a main menu
// command by its number or its name in res/command_names.cpp), text=STRING, show), read
// into steps and played into the complete calculator through WinMain on the
// headless host, one step each time its message loop goes idle.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class StepKind { Key, Wait, Command, Text, Show };

struct KeyStep {
    StepKind kind;
    unsigned key = 0;      // Key: virtual-key code, pressed and released
    uint64_t ms = 0;       // Wait: the clock moves this far
    unsigned command = 0;  // Command: WM_COMMAND identifier
    std::u16string text;   // Text: typed into the focused window
};

// The step of one word; false for a word that is none, with what is wrong in
// *error when error is given.
bool parse_key_word(const std::string &word, KeyStep *step, std::string *error = nullptr);

struct KeyScriptRun {
    std::vector<std::string> shown;  // the entry line at each show, UTF-8
    std::string final_line;          // the entry line after the last step
    int exit_code = 0;               // what WinMain returned
    bool completed = false;          // every step ran before the program ended
};

struct KeyScriptHooks {
    std::function<void(const std::string &line)> on_show;  // at each show
    std::function<void()> before_exit;                     // after the last step
};

// Runs WinMain with the steps on the headless host as it stands (the caller
// has reset it and set the folders). After the last step, before_exit runs
// (the driver prints the line and writes its capture there), then the program
// is ended through its menu command "Выход", so it saves its settings as at a
// normal exit.
KeyScriptRun run_key_script(const std::vector<KeyStep> &steps, const KeyScriptHooks &hooks = {});

// The entry line exactly as stored, UTF-8.
std::string entry_line_utf8();
