// A save cut short at any moment: a child process rewrites a list file over and
// over and is killed at random moments; every time, the file holds the old
// list or the new one, whole, and what a start then loads is one of them.
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <random>

#include "list_fixture.h"

namespace {

// Two lists of different lengths, so a file cut anywhere is neither.
Items list_a() { return {{"Alpha", 1.5}, {"Beta", 2.5}, {"Gamma", -3}}; }

Items list_b()
{
    Items items;
    for (int i = 0; i < 40; ++i)
        items.emplace_back("Item " + std::to_string(i), i * 0.25);
    return items;
}

// The child: saves one list, then the other, until it is killed.
[[noreturn]] void rewrite_forever()
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that failed
    for (long n = 0; n < 1000000; ++n) {
        set_items(constant_list, n % 2 ? list_a() : list_b());
        save_item_list(constant_kind, constant_list);
    }
    _exit(0);
}

class CrashSafetyTest : public ListTest {};

TEST_F(CrashSafetyTest, KilledSaveLeavesTheOldOrTheNewList)
{
    // the bytes each list is saved as
    write("constant.txt", "; kept\n1\nX=0\n");
    reload_item_list(constant_kind, constant_list);
    set_items(constant_list, list_b());
    ASSERT_TRUE(save_item_list(constant_kind, constant_list));
    const std::string bytes_b = read("constant.txt");
    set_items(constant_list, list_a());
    ASSERT_TRUE(save_item_list(constant_kind, constant_list));
    const std::string bytes_a = read("constant.txt");
    free_item_list(constant_list);

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delay_us(0, 4000);
    const int kills = 300;
    int saw_a = 0, saw_b = 0;
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        fflush(nullptr);  // nothing buffered is written twice by the child
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            rewrite_forever();
        usleep((useconds_t)delay_us(random));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        std::string now = read("constant.txt");
        ASSERT_TRUE(now == bytes_a || now == bytes_b) << "a torn list file:\n" << now;
        (now == bytes_a ? saw_a : saw_b)++;
        reload_item_list(constant_kind, constant_list);
        EXPECT_EQ(items_of(constant_list), now == bytes_a ? list_a() : list_b());
    }
    // the kills fell at many moments of the rewriting, not all before it began
    EXPECT_GT(saw_a, 0);
    EXPECT_GT(saw_b, 0);
}

}  // namespace
