// What the host is told changed after a key: a digit sends the display's
// rows, a layer key the keypad picture, neither the strips around them;
// opening a soft-key menu sends the whole screen.
#include <vector>

#include "app/app_fixture.h"
#include "platform/screen_geometry.h"

namespace {

struct DamageCase {
    const char *keys;  // the damage of the frame before the last show is looked at
    bool display, keypad, strips;
};

// clang-format off
const DamageCase damage_cases[] = {
    {"1 show 2",       true,  false, false},  // a digit: the number
    {"1 2 show back",  true,  false, false},
    {"show right",     false, true,  false},  // a layer: the keypad picture
    {"show soft2",     true,  true,  true},   // a menu opens over everything
};
// clang-format on

bool meets(const std::vector<HostRect> &rects, int top, int bottom)
{
    for (const HostRect &r : rects)
        if (r.y < bottom && r.y + r.h > top && r.w > 0)
            return true;
    return false;
}

TEST_F(AppTest, TheHostIsToldWhatAKeyChanged)
{
    for (const DamageCase &c : damage_cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        std::vector<HostRect> last;
        play(std::string(c.keys) + " show", [&] { last = headless_last_present_rects(); });
        ASSERT_FALSE(last.empty());
        int display_top = client_top + seen.client.top, keypad_top = client_top + seen.keypad_top;
        EXPECT_EQ(meets(last, display_top, keypad_top), c.display);
        EXPECT_EQ(meets(last, keypad_top + 1, client_top + seen.client.bottom), c.keypad);
        EXPECT_EQ(meets(last, 0, title_strip_height), c.strips);
        EXPECT_EQ(meets(last, screen_height - softkey_strip_height, screen_height), c.strips);
    }
}

}  // namespace
