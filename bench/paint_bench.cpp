// Benchmarks of what a user waits for after a key: the whole calculator runs
// through WinMain on the headless host, and each iteration is one step fed in
// when its loop goes idle, then dispatched, painted and presented as on the
// desktop. A digit repaints the display, a navigation key the keypad picture,
// and an invalidated window everything.
#include <benchmark/benchmark.h>

#include <functional>

#include "app/clipboard.h"
#include "app/key_dispatch.h"
#include "app/regions.h"
#include "engine/engine.h"
#include "platform/host/headless/headless.h"
#include "platform/winapi.h"
#include "res/resource_ids.h"
#include "skin/skin.h"
#include "tools/keys/key_script.h"

namespace {

// WinMain runs once per benchmark run in this one process: start each from
// the state a fresh process has.
void reset_program() { headless_reset(); }

// Runs the program; step(i) feeds the i-th iteration's input. Start-up and
// exit stay outside the timed part: the first KeepRunning comes at the first idle.
void run_program(benchmark::State &state, const std::function<void(unsigned)> &step)
{
    reset_program();
    unsigned i = 0;
    bool exiting = false;
    headless_set_idle_hook([&](uint64_t) {
        if (exiting)
            return false;
        if (!state.KeepRunning()) {
            exiting = true;
            PostMessageW(main_window, WM_COMMAND, IDM_EXIT, 0);
            return true;
        }
        step(i++);
        return true;
    });
    static WCHAR no_command_line[] = u"";
    WinMain(instance_from_resources(&program_resources), nullptr, no_command_line, SW_SHOW);
    headless_set_idle_hook(nullptr);
    if (!exiting)
        state.SkipWithError("the program ended before the benchmark did");
}

// A digit typed: the display repaints. After the line has filled, a digit is
// refused but still repaints the whole line, so the work stays the same.
void key_press_digit(benchmark::State &state)
{
    run_program(state, [](unsigned i) { headless_key_press('1' + i % 9); });
}
BENCHMARK(key_press_digit);

// A navigation key selects a layer, Talk goes back to the digits: each
// repaints the keypad picture of the new layer.
void layer_change(benchmark::State &state)
{
    run_program(state, [](unsigned i) { headless_key_press(i % 2 ? VK_TTALK : VK_LEFT); });
}
BENCHMARK(layer_change);

// The whole window invalidated: the chrome, the display and the keypad.
void full_repaint(benchmark::State &state)
{
    run_program(state, [](unsigned) { InvalidateRect(main_window, nullptr, TRUE); });
}
BENCHMARK(full_repaint);

}  // namespace

BENCHMARK_MAIN();
