// The words that name phone keys in key scripts and end-to-end runs, so that
// every program driven by words on the headless host reads them alike.

#include "platform/host/headless/headless.h"
#include "platform/host_input.h"
#include "platform/virtual_keys.h"

namespace {

struct NamedKey {
    const char *word;
    unsigned key;
};

// clang-format off
// word      key
const NamedKey named_keys[] = {
    {"*",       VK_TSTAR},
    {"#",       VK_TPOUND},
    {"left",    VK_TLEFT},
    {"up",      VK_TUP},
    {"right",   VK_TRIGHT},
    {"down",    VK_TDOWN},
    {"enter",   VK_TACTION},
    {"talk",    VK_TTALK},
    {"back",    VK_TBACK},
    {"soft1",   VK_TSOFT1},
    {"soft2",   VK_TSOFT2},
    // the PC keyboard's own, where a dialog tells them from the phone's
    {"escape",  host_key_escape},
    {"pc-enter", host_key_enter},
    {"tab",     VK_TAB},
};
// clang-format on

}  // namespace

unsigned headless_key_named(std::string_view word)
{
    if (word.size() == 1 && word[0] >= '0' && word[0] <= '9')
        return static_cast<unsigned>(word[0]);  // digit keys are their characters
    for (const NamedKey &k : named_keys)
        if (word == k.word)
            return k.key;
    return 0;
}
