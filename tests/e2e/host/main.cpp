// The SDL host's own tests. Run as "--child FOLDER OP NAME" the program is the
// other process of the single-instance tests: it does one call and exits 0
// when the call said yes, 1 when it said no.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/host.h"
#include "platform/host/sdl/host_sdl.h"

static int run_child(const std::string &folder, const std::string &op, const std::string &name)
{
    set_instance_folder(folder);
    bool yes = false;
    if (op == "lock")
        yes = host_instance_lock(name);
    else if (op == "find")
        yes = host_find_other_window(name);
    else if (op == "raise")
        yes = host_raise_other_window(name);
    else if (op == "exit")
        yes = true;
    else
        return 2;
    return yes ? 0 : 1;
}

int main(int argc, char **argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0)
        return run_child(argv[2], argv[3], argv[4]);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
