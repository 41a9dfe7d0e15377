// Not a Windows call: tests and the key-script driver run WinMain many times in
// one process. Each module, of the layer and of the program alike, adds the
// hook that puts its globals back to their first values, and the layer's reset
// (platform_reset) runs them all. Returns 1, so a module adds its hook from a
// static initialiser:
//     [[maybe_unused]] const int reset_added = add_reset_hook(reset_calc_state);
#pragma once

int add_reset_hook(void (*hook)());
