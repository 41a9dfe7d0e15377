// The window's picture: the nearest-neighbour blit, and what reaches the
// window after each frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/host.h"
#include "platform/host/sdl/host_sdl.h"
#include "platform/screen_geometry.h"

namespace {

// The 3 x 2 picture at scale 3 covers columns 1 to 9 and rows 2 to 7 of the 12 x 9 target, so
// background is left on all four sides and a block drawn too far shows up.
TEST(ScaleFrame, EveryPixelBecomesAWholeBlock)
{
    const uint32_t src[] = {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112};
    Surface dest;
    dest.resize(12, 9, 0xFFFFFF);
    scale_frame(src, 3, 2, 3, dest, 1, 2);
    for (int y = 0; y < dest.height; ++y)
        for (int x = 0; x < dest.width; ++x) {
            bool inside = x >= 1 && x < 10 && y >= 2 && y < 8;
            // The division must truncate before the multiplication to pick the source row. At x 5,
            // y 6 it gives row 1, column 1, so src[4], 0x0D0E0F.
            uint32_t expected = inside ? src[(y - 2) / 3 * 3 + (x - 1) / 3] : 0xFFFFFF;
            ASSERT_EQ(dest.row(y)[x], expected) << "at " << x << "," << y;
        }
}

TEST(ScaleFrame, StopsAtTheEdgesOfTheTarget)
{
    const uint32_t src[] = {1, 2, 3, 4};
    Surface dest;
    dest.resize(5, 5, 0);
    scale_frame(src, 2, 2, 3, dest, 0, 0);  // a 6 x 6 picture into 5 x 5: whole blocks only
    EXPECT_EQ(dest.row(0)[0], 1u);
    EXPECT_EQ(dest.row(2)[2], 1u);
    // The second block needs columns 3 to 5, but the target ends at column 4, so none of it is
    // drawn.
    EXPECT_EQ(dest.row(0)[3], 0u);
    EXPECT_EQ(dest.row(3)[0], 0u);
}

class Presented : public testing::Test {
protected:
    // One host serves the whole suite, so the window and its last picture carry over between
    // tests; each test presents its own frame first.
    static void SetUpTestSuite()
    {
        // SDL reads this hint when video starts, so it has to come before the host does. The dummy
        // driver needs no display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_TRUE(sdl_host_start());
    }
    static void TearDownTestSuite() { sdl_host_stop(); }

    // The window's screen area against the frame, block by block.
    static void expect_window_shows(const std::vector<uint32_t> &frame)
    {
        SDL_Surface *s = SDL_GetWindowSurface(host_window());
        ASSERT_NE(s, nullptr);
        const FrameLayout f = frame_layout();
        const int scale = f.scale;
        ASSERT_GE(scale, 1);
        ASSERT_GE(s->w, f.screen_x + screen_width * scale);
        ASSERT_GE(s->h, f.screen_y + screen_height * scale);
        std::vector<uint32_t> row(s->w);
        for (int y = 0; y < screen_height * scale; ++y) {
            // Each row is converted to one known format, so the comparison does not depend on the
            // window's own; the mask below drops the unused top byte.
            SDL_ConvertPixels(s->w, 1, s->format->format,
                              static_cast<uint8_t *>(s->pixels) + (f.screen_y + y) * s->pitch,
                              s->pitch, SDL_PIXELFORMAT_RGB888, row.data(), s->w * 4);
            for (int x = 0; x < screen_width * scale; ++x)
                ASSERT_EQ(row[f.screen_x + x] & 0xFFFFFF,
                          frame[y / scale * screen_width + x / scale])
                    << "at " << x << "," << y;
        }
    }
};

TEST_F(Presented, TheWindowShowsEachFrameScaled)
{
    std::vector<uint32_t> frame(screen_width * screen_height);
    // Red follows the column, green the row and blue both, so a shifted picture or swapped
    // channels fail. At x 40, y 100 they are 24, 44 and 76.
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x)
            frame[y * screen_width + x] = static_cast<uint32_t>(
                ((x * 7) & 0xFF) << 16 | ((y * 3) & 0xFF) << 8 | ((x ^ y) & 0xFF));
    host_present(frame.data(), screen_width, screen_height);
    ASSERT_NE(host_window(), nullptr);
    expect_window_shows(frame);

    // A frame that differs in a few rows, at the top, the middle and the bottom.
    for (int y : {0, 100, 101, screen_height - 1})
        for (int x = 0; x < screen_width; ++x)
            frame[y * screen_width + x] = 0x00123456;
    // The check after this covers the whole frame, so it catches both changed rows left stale and
    // unchanged rows damaged.
    host_present(frame.data(), screen_width, screen_height);
    expect_window_shows(frame);
}

TEST_F(Presented, TheKeypadIsDrawnBesideOrUnderTheScreen)
{
    std::vector<uint32_t> frame(screen_width * screen_height, 0x00FFFFFF);
    host_present(frame.data(), screen_width, screen_height);
    SDL_Surface *s = SDL_GetWindowSurface(host_window());
    ASSERT_NE(s, nullptr);
    const FrameLayout f = frame_layout();
    const int scale = f.scale;
    // Some pixel in every band of the keypad differs from the white screen.
    for (int band = 0; band < keypad_height; band += 20) {
        // Bands are counted in unscaled rows, and only the first window row of each is searched.
        int y = f.keypad_y + band * scale;
        bool drawn = false;
        for (int x = f.keypad_x; x < f.keypad_x + screen_width * scale && !drawn; ++x) {
            uint32_t p = static_cast<uint32_t *>(
                static_cast<void *>(static_cast<uint8_t *>(s->pixels) + y * s->pitch))[x];
            drawn = (p & 0xFFFFFF) != 0xFFFFFF;
        }
        EXPECT_TRUE(drawn) << "band at " << band;
    }
}

TEST_F(Presented, AFrameOfAnotherSizeIsRefused)
{
    std::vector<uint32_t> frame(screen_width * screen_height, 0x00FFFFFF);
    host_present(frame.data(), screen_width, screen_height);
    // Black against the white frame before it, so any part of it that got drawn would be seen.
    std::vector<uint32_t> wrong(10 * 10, 0);
    host_present(wrong.data(), 10, 10);
    expect_window_shows(frame);
}

TEST_F(Presented, TheTitleFollowsTheWindowText)
{
    std::vector<uint32_t> frame(screen_width * screen_height, 0x00FFFFFF);
    // Presented first so that there is a window to carry the title.
    host_present(frame.data(), screen_width, screen_height);
    host_set_title("Калькулятор");
    // SDL keeps titles as UTF-8, so the Cyrillic text must come back byte for byte.
    EXPECT_STREQ(SDL_GetWindowTitle(host_window()), "Калькулятор");
}

}  // namespace
