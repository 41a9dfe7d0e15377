// The host record a program hands the layer: a record lacking a call is
// refused at the hand-over, and the layer's calls reach the record in use.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/host/host_functions.h"
#include "platform/kernel/resource.h"
#include "tests/platform/fixture.h"

namespace {

// Checks the hand-over of a host record through platform_use_host, and which record the layer
// calls afterwards. The refusal and hand-over tests start from a complete test_record, or an empty
// one, and tell the record in use by what GetTickCount returns: 4242 comes from fixed_clock,
// another value from the headless clock. The later tests keep the headless calls and look at what
// windows cause in the host: its icon, and the hiding of the program. A test may leave its own
// record in use, because the fixture hands the headless calls back after each one.
uint64_t fixed_clock() { return 4242; }

// The headless host's calls, under another name, so that a test sees which
// record the layer calls.
HostRecord test_record() { return host_record("test", headless_set_icon); }

class HostRecordTest : public PlatformTest {
protected:
    // The host goes back before the base class tears down, so that teardown already runs on the
    // headless calls.
    void TearDown() override
    {
        ASSERT_TRUE(platform_use_host(headless_record));  // the other tests' host again
        PlatformTest::TearDown();
    }
    // Static, so it outlives the fixture object that handed it over.
    static inline const HostRecord headless_record = test_record();
};

// The name must be spelled as the refusal message spells it, and remove must clear that same call.
struct MissingCall {
    const char *name;
    std::function<void(HostRecord &)> remove;
};

TEST_F(HostRecordTest, ARecordLackingACallIsRefusedByName)
{
    // Kept by hand: a call added to HostRecord is not covered here until it has a row.
    const MissingCall cases[] = {
        {"now_ms", [](HostRecord &r) { r.now_ms = nullptr; }},
        {"wait_input", [](HostRecord &r) { r.wait_input = nullptr; }},
        {"sleep_ms", [](HostRecord &r) { r.sleep_ms = nullptr; }},
        {"present", [](HostRecord &r) { r.present = nullptr; }},
        {"set_title", [](HostRecord &r) { r.set_title = nullptr; }},
        {"set_icon", [](HostRecord &r) { r.set_icon = nullptr; }},
        {"clipboard_set", [](HostRecord &r) { r.clipboard_set = nullptr; }},
        {"clipboard_get", [](HostRecord &r) { r.clipboard_get = nullptr; }},
        {"instance_lock", [](HostRecord &r) { r.instance_lock = nullptr; }},
        {"publish_window_class", [](HostRecord &r) { r.publish_window_class = nullptr; }},
        {"find_other_window", [](HostRecord &r) { r.find_other_window = nullptr; }},
        {"raise_other_window", [](HostRecord &r) { r.raise_other_window = nullptr; }},
        {"raise_window", [](HostRecord &r) { r.raise_window = nullptr; }},
        {"set_status", [](HostRecord &r) { r.set_status = nullptr; }},
        {"set_key_help", [](HostRecord &r) { r.set_key_help = nullptr; }},
        {"languages", [](HostRecord &r) { r.languages = nullptr; }},
        {"tape_changed", [](HostRecord &r) { r.tape_changed = nullptr; }},
    };
    for (const MissingCall &c : cases) {
        static HostRecord lacking;
        // Built afresh on each pass; otherwise the calls removed by earlier rows would still be
        // missing and the refusal could be due to them.
        lacking = test_record();
        // Set before the removal: the other way round, the now_ms row would get its clock back and
        // the record would be complete.
        lacking.now_ms = fixed_clock;
        c.remove(lacking);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(platform_use_host(lacking)) << c.name;
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("the test host lacks the call " + std::string(c.name)),
                  std::string::npos)
            << said;
        // The layer goes on with the host it had: the headless clock, not the refused one.
        headless_set_now_ms(700);
        EXPECT_EQ(GetTickCount(), 700u) << c.name;
    }
}

TEST_F(HostRecordTest, EveryMissingCallIsNamedAtOnce)
{
    // Value-initialised, so it has no name either, and the message says "(unnamed)".
    HostRecord empty{};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform_use_host(empty));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the (unnamed) host lacks the call now_ms"), std::string::npos) << said;
    // A second name in the same output shows that the check does not stop at the first missing
    // call.
    EXPECT_NE(said.find("lacks the call set_key_help"), std::string::npos) << said;
}

TEST_F(HostRecordTest, TheLayerCallsTheRecordHandedOver)
{
    // Static because the record is still in use when this function returns, until TearDown
    // replaces it.
    static HostRecord own;
    own = test_record();
    own.now_ms = fixed_clock;
    ASSERT_TRUE(platform_use_host(own));
    EXPECT_EQ(GetTickCount(), 4242u);
}

// An icon group and the resources that hold it.
const BYTE icon_group_bytes[6] = {0, 0, 1, 0, 0, 0};
// 7 is the id that LoadIconW is asked for and headless_icon_group reports; 6 is the length of the
// bytes.
const ResourceEntry icon_entries[] = {{ResourceGroupIcon, 7, icon_group_bytes, 6}};
const ResourceTable icon_resources = {icon_entries, 1, nullptr};

// Each call needs a class name of its own: registering a name twice fails, and the window would
// then carry the earlier class's icon. The result of the registration shows only through the
// window, which callers check for null.
HWND make_window_of(const WCHAR *class_name, HICON icon, HWND owner)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = class_name;
    wc.hIcon = icon;
    RegisterClassW(&wc);
    return CreateWindowExW(0, class_name, u"", 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, owner, nullptr, nullptr, nullptr);
}

TEST_F(HostRecordTest, TheMainWindowsClassIconIsTheDesktopWindowsIcon)
{
    HINSTANCE module = instance_from_resources(&icon_resources);
    HICON icon = LoadIconW(module, MAKEINTRESOURCEW(7));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIconW(module, MAKEINTRESOURCEW(7)), icon);  // shared, as resource icons are
    // The table has no entry 8, so the load fails instead of falling back to icon 7.
    EXPECT_EQ(LoadIconW(module, MAKEINTRESOURCEW(8)), nullptr);

    HWND main = make_window_of(u"WithIcon", icon, nullptr);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(headless_icon_group(), 7);
    // Later windows (a dialog of another class's icon) leave the desktop's icon alone.
    static const BYTE other_group[6] = {0, 0, 1, 0, 0, 0};
    static const ResourceEntry other_entries[] = {{ResourceGroupIcon, 9, other_group, 6}};
    static const ResourceTable other = {other_entries, 1, nullptr};
    HICON other_icon = LoadIconW(instance_from_resources(&other), MAKEINTRESOURCEW(9));
    ASSERT_NE(make_window_of(u"OwnedWithIcon", other_icon, main), nullptr);
    // This one has no owner, just like the first window, so it is coming later, not being owned,
    // that keeps its icon 9 from the desktop.
    ASSERT_NE(make_window_of(u"SecondWithIcon", other_icon, nullptr), nullptr);
    EXPECT_EQ(headless_icon_group(), 7);
}

TEST_F(HostRecordTest, AMainWindowWithoutClassIconGivesTheHostNone)
{
    ASSERT_NE(make_window_of(u"NoIcon", nullptr, nullptr), nullptr);
    EXPECT_EQ(headless_icon_group(), 0);
}

TEST_F(HostRecordTest, HidingReachesTheMainWindowBehindADialog)
{
    std::vector<HWND> heard;
    on_message = [&](HWND w, UINT m, WPARAM, LPARAM, bool *) {
        // Keeps the receiving window, so the comparison below fails if the dialog hears the
        // message too or the main window hears it twice.
        if (m == WM_HIBERNATE)
            heard.push_back(w);
        return 0;
    };
    HWND main = make_main();
    HWND dialog = CreateWindowExW(0, logged_class, u"Dialog", 0, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, main, nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    headless_hide();
    headless_run_until_idle();
    EXPECT_EQ(heard, std::vector<HWND>{main});
    EXPECT_TRUE(IsWindow(main));  // out of sight, the program keeps running
}

TEST_F(HostRecordTest, HidingBeforeAnyWindowIsDropped)
{
    headless_hide();
    headless_run_until_idle();
    // The request was taken off the queue, not kept for a window made later.
    EXPECT_EQ(headless_pending_input(), 0u);
}

}  // namespace
