// What the fuzz targets share: a fresh start of the calculator in this process
// for every input (the headless host and the program's own globals as a new
// process would have them), and a run of the whole program with a key script.
#pragma once

#include <string>

#include "tools/keys/key_script.h"

// Resets the headless host (fresh program and configuration folders, empty
// clipboard) and every global the program keeps between runs; message boxes
// answer themselves, so no input waits on one.
void fresh_start();
// Ends the run as a finding: says what went wrong, then aborts for the fuzzer.
[[noreturn]] void fuzz_finding(const char *what);
// WinMain with the space-separated key words, ended through "Выход".
KeyScriptRun run_program(const std::string &words, const KeyScriptHooks &hooks = {});
