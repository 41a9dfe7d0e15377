// The SDL host's own tests. Run as "--child FOLDER OP NAME" the program is the
// other process of the single-instance tests: it does one call and exits 0
// when the call said yes, 1 when it said no. FOLDER "-" lets the host choose
// its folder as a start of the program does; OP "hold" takes the lock and
// publishes the window class NAME, then waits to be killed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <unistd.h>

#include "platform/host.h"
#include "platform/host/sdl/host_sdl.h"

static int run_child(const std::string &folder, const std::string &op, const std::string &name)
{
    if (folder != "-")
        set_instance_folder(folder);
    bool yes = false;
    if (op == "lock")
        yes = host_instance_lock(name);
    else if (op == "find")
        yes = host_find_other_window(name);
    else if (op == "raise")
        yes = host_raise_other_window(name);
    else if (op == "hold" && host_instance_lock(name)) {
        host_publish_window_class(name, true);
        sleep(20);  // the test ends it sooner
        return 0;
    } else if (op == "exit")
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
