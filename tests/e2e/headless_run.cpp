// Runs a program on the headless host, presses the named phone keys one after
// another as a user would, and saves the screen it ends with as a PNG, for
// comparing with the desktop window after the same keys. It takes the words
// of calculator-keys, so that the scripts drive either:
//     <program>-headless --png OUT.png [KEY...]
// KEY: 0-9 * # left up right down enter back talk soft1 soft2.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/host/headless/headless.h"
#include "platform/user/input.h"
#include "platform/winapi.h"

namespace {

// Timers due within this time run before the next key, as they would while
// the user's hand moves; the whole run lets at most settle_limit_ms pass.
const uint64_t key_gap_ms = 1000;
const uint64_t settle_limit_ms = 10000;

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3 || std::strcmp(argv[1], "--png") != 0) {
        std::fprintf(stderr, "usage: %s --png OUT.png [KEY...]\n", argv[0]);
        return 2;
    }
    std::vector<unsigned> keys;
    for (int i = 3; i < argc; ++i) {
        unsigned vk = headless_key_named(argv[i]);
        if (!vk) {
            std::fprintf(stderr, "unknown key %s\n", argv[i]);
            return 2;
        }
        keys.push_back(vk);
    }
    const std::string out = argv[2];
    headless_reset();
    size_t next = 0;
    bool captured = false, saved = false;
    headless_set_idle_hook([&](uint64_t deadline_ms) {
        uint64_t now = headless_now_ms();
        if (deadline_ms != host_forever && deadline_ms - now <= key_gap_ms &&
            now < settle_limit_ms) {
            headless_set_now_ms(deadline_ms);
            return true;
        }
        if (next < keys.size()) {
            headless_key_press(keys[next++]);
            return true;
        }
        if (!captured) {  // what the screen shows now is what a user would see
            captured = true;
            saved = headless_capture_png(out);
            headless_close();
            return true;
        }
        return false;
    });
    char16_t command_line[] = u"";
    int code = WinMain(instance_from_resources(&program_resources), nullptr, command_line, SW_SHOW);
    if (!saved) {
        std::fprintf(stderr, "no screen was captured\n");
        return 1;
    }
    return code;
}
