// Message boxes: modal, dismissed by their OK soft key, the action key or Back,
// other windows served meanwhile, text broken into lines, seen by tests.
#include <gtest/gtest.h>

#include <functional>

#include "platform/platform_setup.h"
#include "platform/screen_geometry.h"
#include "platform/shell/msgbox_record.h"
#include "platform/user/window_object.h"
#include "tests/platform/shell_fixture.h"

using namespace shell_fixture;

namespace {

class MessageBoxTest : public ShellTest {
protected:
    // Runs fn each time the box's loop would wait, with the number of the call.
    void on_idle(std::function<void(int)> fn)
    {
        idle_calls = 0;
        headless_set_idle_hook([this, fn](uint64_t) {
            fn(++idle_calls);
            return true;
        });
    }
    int idle_calls = 0;
};

TEST_F(MessageBoxTest, KeysThatDismissIt)
{
    struct Case {
        const char *keys;
        int waits;
    };  // waits: how many times the box waited for a key
    // clang-format off
    const Case cases[] = {
        {"F1", 1},               // the OK soft key
        {"Enter", 1},            // the action key
        {"Back", 1},
        {"F2 F1", 2},            // there is no right soft key: F2 does nothing
        {"Down 5 F1", 3},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        std::vector<std::string> keys = key_names(c.keys);
        HWND box_seen = nullptr;
        on_idle([&](int call) {
            box_seen = current_message_box();
            EXPECT_EQ(topmost_window(), box_seen);
            ASSERT_LE(call, static_cast<int>(keys.size())) << "the box should have gone";
            headless_key_press(key_code(keys[call - 1]));
        });
        EXPECT_EQ(MessageBoxW(owner, u"Text", u"Caption", MB_OK), IDOK);
        EXPECT_EQ(idle_calls, c.waits);
        EXPECT_FALSE(IsWindow(box_seen));
        EXPECT_EQ(current_message_box(), nullptr);
        EXPECT_EQ(topmost_window(), owner);
        EXPECT_EQ(GetFocus(), owner);
        EXPECT_TRUE(IsWindowEnabled(owner));
        // the keys were the box's: none reached the owner as a key down
        EXPECT_TRUE(received_of(WM_KEYDOWN).empty());
        headless_set_idle_hook(nullptr);
    }
}

TEST_F(MessageBoxTest, OtherWindowsKeepTheirMessagesMeanwhile)
{
    SetTimer(owner, 7, 100, nullptr);
    PostMessageW(owner, WM_APP, 1, 2);
    InvalidateRect(owner, nullptr, TRUE);
    on_idle([&](int call) {
        if (call == 1) {
            EXPECT_FALSE(IsWindowEnabled(owner));  // modal: the owner takes no input
            headless_set_now_ms(headless_now_ms() + 100);
        } else {
            headless_key_press(VK_TSOFT1);
        }
    });
    EXPECT_EQ(MessageBoxW(owner, u"Wait", u"Caption", MB_OK), IDOK);
    EXPECT_EQ(received_of(WM_APP).size(), 1u);
    EXPECT_GE(received_of(WM_TIMER).size(), 1u);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(owner, &update, FALSE)) << "the owner was painted under the box";
    KillTimer(owner, 7);
}

TEST_F(MessageBoxTest, WorksWithoutAnOwnerAndRecordsEveryBox)
{
    on_idle([&](int) { headless_key_press(VK_RETURN); });
    EXPECT_EQ(MessageBoxW(nullptr, u"First", u"Ошибка", MB_OK), IDOK);
    EXPECT_EQ(MessageBoxW(owner, u"Second", nullptr, MB_ICONINFORMATION), IDOK);
    ASSERT_EQ(message_box_records().size(), 2u);
    EXPECT_EQ(message_box_records()[0].owner, nullptr);
    EXPECT_EQ(message_box_records()[0].text, u"First");
    EXPECT_EQ(message_box_records()[0].caption, u"Ошибка");
    EXPECT_EQ(message_box_records()[1].owner, owner);
    EXPECT_EQ(message_box_records()[1].type, static_cast<UINT>(MB_ICONINFORMATION));
    clear_message_box_records();
    EXPECT_TRUE(message_box_records().empty());
}

TEST_F(MessageBoxTest, AutoDismissAnswersAtOnce)
{
    set_message_box_auto_dismiss(true);
    // no idle hook: a box that waited would stop the test
    EXPECT_EQ(MessageBoxW(owner, u"Ошибка записи в Registry", u"Ошибка", MB_OK), IDOK);
    ASSERT_EQ(message_box_records().size(), 1u);
    EXPECT_EQ(message_box_records()[0].text, u"Ошибка записи в Registry");
    headless_reset();  // a reset forgets the records and the switch
    EXPECT_TRUE(message_box_records().empty());
}

TEST_F(MessageBoxTest, AQuitEndsTheBoxAndReachesTheOuterLoop)
{
    on_idle([&](int) { PostQuitMessage(3); });
    EXPECT_EQ(MessageBoxW(owner, u"Text", u"Caption", MB_OK), IDOK);
    headless_set_idle_hook(nullptr);
    MSG msg{};
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 3u);
}

// The end of the session (a termination signal, the display gone) leaves nobody
// to press OK: the box up ends with the owner closed, a box asked for later is
// not shown, and the error texts go to standard error and are counted for the
// exit status; an information box is no failure.
TEST_F(MessageBoxTest, TheEndOfTheSessionAnswersNoBox)
{
    on_idle([&](int call) {
        ASSERT_EQ(call, 1) << "the box waited again after the end";
        headless_end_session();
    });
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxW(owner, u"Файл x.txt\n\rне записан", u"Ошибка", MB_OK), IDOK);
    EXPECT_FALSE(IsWindow(owner)) << "the end closes the main window";
    headless_set_idle_hook([](uint64_t) -> bool {
        ADD_FAILURE() << "a box waited after the end";
        return false;
    });
    EXPECT_EQ(MessageBoxW(nullptr, u"Ошибка записи в Registry", u"Ошибка", MB_OK), IDOK);
    EXPECT_EQ(MessageBoxW(nullptr, u"About", u"О программе", MB_ICONINFORMATION), IDOK);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "Ошибка: Файл x.txt не записан\nОшибка: Ошибка записи в Registry\n");
    EXPECT_EQ(unanswered_message_boxes(), 2);
    EXPECT_EQ(message_box_records().size(), 3u);
    headless_set_idle_hook(nullptr);
    headless_reset();
    EXPECT_EQ(unanswered_message_boxes(), 0);
}

// The bands of rows holding text in the client area, top to bottom.
std::vector<std::pair<int, int>> ink_bands()
{
    std::vector<std::pair<int, int>> bands;
    bool inside = false;
    for (int y = client_top; y < client_top + client_height; ++y) {
        bool ink = false;
        for (int x = 0; x < screen_width && !ink; ++x)
            ink = headless_pixel(x, y) != 0xFFFFFF;
        if (ink && !inside)
            bands.push_back({y, y});
        if (ink)
            bands.back().second = y;
        inside = ink;
    }
    return bands;
}

TEST_F(MessageBoxTest, TextBreaksAtLineEndsAndWrapsToTheScreen)
{
    struct Case {
        const char16_t *text;
        size_t lines;
    };
    // capitals: no descender or accent splits or joins the bands of ink
    // clang-format off
    const Case cases[] = {
        {u"ONE\n\rTWO\n\rTHREE", 3},  // the calculator's LF CR
        {u"ONE\r\nTWO", 2},
        {u"ONE\nTWO", 2},
        {u"ONE\n\rTWO\n\r", 2},       // a break at the end adds no line of ink
        {u"ONE TWO THREE FOUR FIVE SIX SEVEN EIGHT NINE TEN", 3},  // wrapped at spaces
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::u16string(c.text)));
        SetUp();
        std::vector<std::pair<int, int>> bands;
        on_idle([&](int) {
            bands = ink_bands();
            headless_key_press(VK_TSOFT1);
        });
        MessageBoxW(owner, c.text, u"Caption", MB_OK);
        EXPECT_EQ(bands.size(), c.lines);
        headless_set_idle_hook(nullptr);
    }
}

TEST_F(MessageBoxTest, AnEmptyLineLeavesAGap)
{
    std::vector<std::pair<int, int>> bands;
    on_idle([&](int) {
        bands = ink_bands();
        headless_key_press(VK_TSOFT1);
    });
    MessageBoxW(owner, u"ENGINEERING\n\rCALCULATOR\n\rWM2003\n\r\n\rAUTHOR", u"О программе",
                MB_ICONINFORMATION);
    ASSERT_EQ(bands.size(), 4u);
    int step = bands[1].first - bands[0].first;
    EXPECT_GT(bands[3].first - bands[2].first, step + step / 2);  // one line left empty
}

// Not a check: the about box as a person sees it, for a look at the capture.
TEST_F(MessageBoxTest, CaptureOfTheAboutBox)
{
    on_idle([&](int) {
        EXPECT_TRUE(headless_capture_png(::testing::TempDir() + "message_box.png"));
        headless_key_press(VK_TSOFT1);
    });
    MessageBoxW(owner,
                u"Инженерный калькулятор\n\rс поддержкой скинов\n\rдля смартфона с "
                u"WM2003\n\r\n\rАвтор\n\rМосква, 2005",
                u"О программе", MB_ICONINFORMATION);
}

}  // namespace
