// The texts the layer draws, as a host that mirrors them hears of them: where
// each lies on which surface, and where that surface shows on the screen.
#include "tests/platform/fixture.h"

#include <string>
#include <vector>

#include "platform/drawn_text.h"
#include "platform/screen_geometry.h"

namespace {

// Records what the drawn-text observer reports and checks it against where the text should lie.
// The fixture installs hear as the observer, each report becomes a Heard entry in the shared list,
// and the tests draw through device contexts and read the list back. An area is in the coordinates
// of its surface, so a test that wants the place on the screen also asks surface_place_on_screen.
// Setup drawing is reported too, so the list is cleared before the drawing under test.
struct Heard {
    const void *surface;
    RECT area;
    std::u16string text;
};
std::vector<Heard> heard;

// Copies the text into a string, so an entry does not depend on the caller's buffer after the
// call. A negative count means the text ends at its terminator; otherwise exactly count units are
// taken.
void hear(const DrawnText &d)
{
    std::u16string text = d.count < 0 ? std::u16string(d.text) : std::u16string(d.text, d.count);
    heard.push_back(Heard{d.surface, d.area, text});
}

class DrawnTextTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        heard.clear();
        set_drawn_text_observer(hear);
    }
    void TearDown() override
    {
        // Unhooked before the base teardown, so nothing drawn there is recorded.
        set_drawn_text_observer(nullptr);
        PlatformTest::TearDown();
    }
    // A child of a shown main window, with nothing heard yet.
    HWND shown_child(RECT r)
    {
        HWND child = make_child(make_main(), 1, r);
        headless_run_until_idle();
        heard.clear();
        return child;
    }
    // Returns the first match or null. The pointer goes into heard, so another report or a clear
    // can invalidate it.
    static const Heard *find(const std::u16string &text)
    {
        for (const Heard &h : heard)
            if (h.text == text)
                return &h;
        return nullptr;
    }
};

SIZE extent_in(HDC dc, const char16_t *text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, text, static_cast<int>(std::u16string(text).size()), &size);
    return size;
}

TEST_F(DrawnTextTest, AWindowsTextIsHeardWhereItsLinesLieAndItsSurfaceShowsAtTheWindow)
{
    HWND child = shown_child(RECT{10, 20, 110, 60});
    HDC dc = GetDC(child);
    SIZE size = extent_in(dc, u"12.5");
    RECT r{0, 0, 100, 40};
    ASSERT_GT(DrawTextW(dc, u"12.5", -1, &r, DT_SINGLELINE | DT_RIGHT | DT_TOP), 0);
    ReleaseDC(child, dc);

    ASSERT_EQ(heard.size(), 1u);
    // the child's client area lies at (10, 20) of its root's surface
    EXPECT_EQ(heard[0].area.right, 110);
    // DT_RIGHT puts the text's right edge at 100 in the child, 110 on the surface, so the left
    // edge is one text width before it.
    EXPECT_EQ(heard[0].area.left, 110 - size.cx);
    EXPECT_EQ(heard[0].area.top, 20);
    EXPECT_EQ(heard[0].area.bottom, 20 + size.cy);
    int x = -1, y = -1;
    ASSERT_TRUE(surface_place_on_screen(heard[0].surface, &x, &y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, client_top);

    DestroyWindow(GetParent(child));
    EXPECT_FALSE(surface_place_on_screen(heard[0].surface, &x, &y));  // its window is gone
}

TEST_F(DrawnTextTest, TextIsHeardCutToTheWindowItIsDrawnIn)
{
    HWND child = shown_child(RECT{10, 20, 40, 60});
    HDC dc = GetDC(child);
    RECT r{0, 0, 200, 40};  // wider than the child: only its 30 pixels show
    DrawTextW(dc, u"1 234 567 890", -1, &r, DT_SINGLELINE | DT_LEFT | DT_TOP);
    ReleaseDC(child, dc);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].area.left, 10);
    // The rectangle would reach 10 + 200 = 210, but the child ends at 10 + 30 = 40.
    EXPECT_EQ(heard[0].area.right, 40);
}

TEST_F(DrawnTextTest, MeasuringAndBitmapsAreNotOnTheScreen)
{
    make_main();
    headless_run_until_idle();
    heard.clear();
    HDC screen_dc = GetDC(nullptr);
    RECT r{0, 0, 100, 20};
    DrawTextW(screen_dc, u"7", -1, &r, DT_SINGLELINE | DT_CALCRECT);
    ReleaseDC(nullptr, screen_dc);
    EXPECT_TRUE(heard.empty());  // a measurement draws nothing

    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(memory, 50, 20);
    HGDIOBJ old = SelectObject(memory, bitmap);
    DrawTextW(memory, u"8", -1, &r, DT_SINGLELINE);
    ASSERT_EQ(heard.size(), 1u);
    int x, y;
    EXPECT_FALSE(surface_place_on_screen(heard[0].surface, &x, &y));
    // A bitmap must be out of its device context before it is deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

TEST_F(DrawnTextTest, TheTitleStripIsHeardOnTheScreensOwnSurface)
{
    make_main(u"Калькулятор");
    headless_run_until_idle();
    const Heard *title = find(u"Калькулятор");
    ASSERT_NE(title, nullptr);
    EXPECT_LT(title->area.bottom, title_strip_height + 1);
    int x = -1, y = -1;
    ASSERT_TRUE(surface_place_on_screen(title->surface, &x, &y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

}  // namespace
