// Once the program has warmed up, the keys a user presses all day (digits,
// operators through the layers, Enter, Back, the layers themselves) make no
// heap call: the whole program runs on the headless host, as the key-script
// driver runs it, and the heap is watched between two of its "show" steps.
#include <sstream>

#include <gtest/gtest.h>

#include "key_allocations/heap_counter.h"
#include "platform/host/headless/headless.h"
#include "tools/keys/key_script.h"

namespace {

struct KeyRound {
    const char *name;
    const char *keys;  // one round, ending where it started: empty entry, digit layer
};

// clang-format off
const KeyRound rounds[] = {
    {"digits and Back",      "1 2 3 4 5 6 7 8 9 0 back back back back back back back back back back"},
    {"arithmetic",           "1 2 right 1 3 4 enter right 4 5 enter right 7 2 enter up 1"},
    {"layers",               "left right up down left down right up down down"},
    {"functions",            "2 left 8 4 down 1 3 left 7 up 1"},
    {"the point and a sign", "1 * 5 up 2 right 3 2 enter back back back back up 1"},
};
// clang-format on

std::vector<KeyStep> steps_of(const std::string &words)
{
    std::vector<KeyStep> steps;
    std::istringstream in(words);
    std::string word;
    while (in >> word) {
        KeyStep step{};
        EXPECT_TRUE(parse_key_word(word, &step)) << word;
        steps.push_back(step);
    }
    return steps;
}

class KeyAllocations : public ::testing::TestWithParam<KeyRound> {};

TEST_P(KeyAllocations, NoHeapCallPerKeyAfterWarmUp)
{
    const std::string round = GetParam().keys;
    std::string script = round + " " + round + " show show show";
    const int counted_rounds = 30;
    for (int i = 0; i < counted_rounds; ++i)
        script += " " + round;
    script += " show";

    headless_reset();
    platform_keep_records(false);  // as the desktop program runs: the records are the tests'
    int shows = 0;
    size_t calls = 0;
    KeyScriptHooks hooks;
    // The third show is where the driver's own list of shown lines last grows.
    hooks.on_show = [&](const std::string &) {
        ++shows;
        if (shows == 3) {
            heap_counting(true);
        } else if (shows == 4) {
            heap_counting(false);
            calls = heap_calls_counted();
        }
    };
    KeyScriptRun run = run_key_script(steps_of(script), hooks);
    heap_counting(false);
    ASSERT_TRUE(run.completed);
    ASSERT_EQ(shows, 4);
    EXPECT_EQ(calls, 0u) << "heap calls over " << counted_rounds << " rounds of: " << round;
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyAllocations, ::testing::ValuesIn(rounds),
                         [](const ::testing::TestParamInfo<KeyRound> &info) {
                             std::string name;
                             for (const char *c = info.param.name; *c; ++c)
                                 name += isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace
