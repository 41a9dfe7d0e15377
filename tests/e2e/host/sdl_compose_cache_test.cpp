// Where libX11 is told to keep the parsed Compose table: our cache folder,
// unless the user has chosen one or libX11 would keep none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/sdl/host_sdl.h"

namespace {

TEST(ComposeCache, OursOnlyWhereNobodyHasChosen)
{
    char made[] = "/tmp/compose-cache-test-XXXXXX";
    ASSERT_NE(mkdtemp(made), nullptr);
    const std::string with_own = made;  // a home with libX11's own ~/.compose-cache
    ASSERT_EQ(mkdir((with_own + "/.compose-cache").c_str(), 0700), 0);
    struct Case {
        const char *name, *xcomposecache, *cache_home, *home;
        bool privileged;
        std::string expected;
    };
    const Case cases[] = {
        {"cache home", nullptr, "/c", "/h", false, "/c/calculator/compose"},
        {"home only", nullptr, nullptr, "/h", false, "/h/.cache/calculator/compose"},
        {"relative cache home", nullptr, "c", "/h", false, "/h/.cache/calculator/compose"},
        {"the user's setting", "/mine", "/c", "/h", false, ""},
        {"the user's empty setting", "", "/c", "/h", false, ""},
        {"libX11's own folder", nullptr, "/c", with_own.c_str(), false, ""},
        {"root or set-id", nullptr, "/c", "/h", true, ""},
        {"no folder known", nullptr, nullptr, nullptr, false, ""},
        {"relative home", nullptr, nullptr, "h", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compose_cache_folder(c.xcomposecache, c.cache_home, c.home, c.privileged),
                  c.expected);
    }
    rmdir((with_own + "/.compose-cache").c_str());
    rmdir(made);
}

}  // namespace
