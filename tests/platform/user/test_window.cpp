// Windows: creation and destruction, classes, text, slots and subclassing,
// painting and invalidation, focus, finding windows and the composed screen.
#include "tests/platform/fixture.h"

#include <cstdio>

#include "platform/screen_geometry.h"
#include "platform/user/window_object.h"

namespace {

using WindowTest = PlatformTest;

// Checks windows of the fixture's logging class by what they report back: the message log, the
// window tree, update rectangles, focus, and the pixels of the composed screen. make_main and
// make_child build the tree, and on_message lets a test answer a message or act in the middle of
// one. Messages that creation, destruction, focus changes and UpdateWindow send arrive during the
// call itself, so those tests read the log at once, while posted messages, keys and ordinary
// paints need headless_run_until_idle first. Tests that compare paints or destruction usually
// clear the log after building their windows.
TEST_F(WindowTest, CreationSendsCreateAndDefaultWindowsGetTheClientArea)
{
    CREATESTRUCTW seen{};
    // Has to be in place before the window is made, because WM_CREATE is sent inside
    // CreateWindowExW. The structure is copied, as the pointer in lParam is good only during the
    // message.
    on_message = [&](HWND, UINT m, WPARAM, LPARAM l, bool *) -> LRESULT {
        if (m == WM_CREATE)
            seen = *reinterpret_cast<CREATESTRUCTW *>(l);
        return 0;
    };
    int param = 0;
    HWND w =
        CreateWindowExW(0, u"loggedwindow", u"Title", WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, &param);
    ASSERT_NE(w, nullptr);  // class names ignore case
    EXPECT_EQ(seen.lpCreateParams, &param);
    // The handler already sees real sizes: the CW_USEDEFAULT values are resolved before WM_CREATE
    // goes out.
    EXPECT_EQ(seen.cx, screen_width);
    EXPECT_EQ(seen.cy, client_height);
    RECT client, screen_rect;
    GetClientRect(w, &client);
    GetWindowRect(w, &screen_rect);
    EXPECT_EQ(client.right, screen_width);
    EXPECT_EQ(client.bottom, client_height);
    // The window rectangle is in screen coordinates and so starts below the title strip, while the
    // client rectangle starts at 0.
    EXPECT_EQ(screen_rect.top, client_top);
    EXPECT_FALSE(IsWindowVisible(w));
}

TEST_F(WindowTest, CreateResultMinusOneFailsTheCreation)
{
    on_message = [](HWND, UINT m, WPARAM, LPARAM, bool *handled) -> LRESULT {
        *handled = m == WM_CREATE;
        // Returned for each message, but it counts only where handled is set, which is for
        // WM_CREATE alone. WM_DESTROY still gets default handling.
        return -1;
    };
    HWND w = CreateWindowExW(0, logged_class, u"", 0, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr,
                             nullptr, nullptr, nullptr);
    EXPECT_EQ(w, nullptr);
    // The two are WM_CREATE and WM_DESTROY. The creation returned null, so the log is the one
    // place left to find the handle the window had.
    ASSERT_EQ(message_log.size(), 2u);
    EXPECT_FALSE(IsWindow(message_log[0].window));
    EXPECT_EQ(logged({WM_DESTROY}).size(), 1u);  // the half-made window is destroyed
    EXPECT_TRUE(top_level_windows().empty());
}

TEST_F(WindowTest, CreationFailures)
{
    SetLastError(0);
    EXPECT_EQ(
        CreateWindowExW(0, u"NoSuchClass", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    EXPECT_EQ(CreateWindowExW(0, logged_class, u"", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                              nullptr),
              nullptr);  // a child needs a parent
    WNDCLASSW again{};
    again.lpfnWndProc = logging_proc;
    // Differs from the fixture's class only in case, which makes it the same class and the
    // registration a duplicate.
    again.lpszClassName = u"LOGGEDWINDOW";
    EXPECT_EQ(RegisterClassW(&again), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    EXPECT_EQ(RegisterClassW(nullptr), 0);
}

// A long-running process that registers and unregisters classes again and
// again goes past the 0x4000 class numbers; numbers are then reused, never 0
// and never one a registered class still holds.
TEST_F(WindowTest, ClassNumbersAreReusedAfterUnregistering)
{
    WNDCLASSW kept{};
    kept.lpfnWndProc = DefWindowProcW;
    kept.lpszClassName = u"Kept";
    ATOM kept_atom = RegisterClassW(&kept);
    ASSERT_NE(kept_atom, 0);
    WNDCLASSW passing{};
    passing.lpfnWndProc = DefWindowProcW;
    passing.lpszClassName = u"Passing";
    // 0x4000 + 2 is 16386 rounds, two more than there are numbers. The counter must wrap and come
    // past the number that Kept holds, which the check against kept_atom would catch.
    for (int round = 0; round < 0x4000 + 2; ++round) {
        ATOM atom = RegisterClassW(&passing);
        ASSERT_NE(atom, 0) << "round " << round;
        ASSERT_NE(atom, kept_atom) << "round " << round;
        ASSERT_TRUE(UnregisterClassW(u"Passing", nullptr)) << "round " << round;
    }
    // After the wrap the name must still lead to the class registered at the start.
    HWND window =
        CreateWindowExW(0, u"Kept", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(window, nullptr);
    DestroyWindow(window);
}

TEST_F(WindowTest, DestroyTellsTheParentFirstThenItsChildren)
{
    HWND main = make_main();
    HWND a = make_child(main, 1, {0, 0, 10, 10});
    HWND a1 = make_child(a, 2, {0, 0, 5, 5});
    HWND b = make_child(main, 3, {10, 0, 20, 10});
    message_log.clear();
    EXPECT_TRUE(DestroyWindow(main));
    // Depth first, with each parent before its children: a1 follows its parent a and comes before
    // a's sibling b.
    const std::vector<Logged> expected = {
        {main, WM_DESTROY, 0}, {a, WM_DESTROY, 0}, {a1, WM_DESTROY, 0}, {b, WM_DESTROY, 0}};
    EXPECT_EQ(logged({WM_DESTROY}), expected);
    for (HWND h : {main, a, a1, b})
        EXPECT_FALSE(IsWindow(h));
    // The handle is stale by now, so a second destroy has to fail with an error code.
    EXPECT_FALSE(DestroyWindow(main));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

// The close is sent, not posted, so no pumping is needed. No handler takes it, and the default
// procedure destroys the window.
TEST_F(WindowTest, CloseRequestDestroysTheWindowByDefault)
{
    HWND main = make_main();
    SendMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(main));
}

// The window disappears while its own message is still being dispatched, so the code that called
// the handler must not rely on the window once the handler returns. Setting handled keeps default
// processing away from the dead handle.
TEST_F(WindowTest, DestroyingInsideTheWindowsOwnHandlerIsSafe)
{
    HWND main = make_main();
    on_message = [](HWND w, UINT m, WPARAM, LPARAM, bool *handled) -> LRESULT {
        if (m == WM_APP) {
            DestroyWindow(w);
            *handled = true;
        }
        return 0;
    };
    PostMessageW(main, WM_APP, 0, 0);
    headless_run_until_idle();
    EXPECT_FALSE(IsWindow(main));
}

// A window that goes away when it loses the focus (as a popup does) may be
// gone by the time hiding it has handed the focus on.
TEST_F(WindowTest, HidingAWindowThatDestroysItselfOnLosingTheFocusIsSafe)
{
    HWND main = make_main(u"Main");
    HWND popup = make_main(u"Popup");
    HWND child = make_child(main, 1, {0, 0, 10, 10});
    on_message = [&](HWND w, UINT m, WPARAM, LPARAM, bool *) -> LRESULT {
        // Runs inside ShowWindow: hiding moves the focus, which sends WM_KILLFOCUS, which destroys
        // the window that ShowWindow is still working on.
        if (m == WM_KILLFOCUS && (w == popup || w == child))
            DestroyWindow(w);
        return 0;
    };
    SetFocus(popup);
    // TRUE reports that the window was visible before the call, and must be returned even though
    // the window no longer exists.
    EXPECT_TRUE(ShowWindow(popup, SW_HIDE));
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_EQ(GetActiveWindow(), main);
    // The same again for a child, where the focus goes back to its parent instead of to another
    // top-level window.
    SetFocus(child);
    EXPECT_TRUE(ShowWindow(child, SW_HIDE));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(GetFocus(), main);
}

TEST_F(WindowTest, WindowTextCountIncludesTheTerminator)
{
    // count is the buffer size in characters with the terminator, result the number copied without
    // it. For Hello a count of 5 leaves room for four letters, so the result is 4 and the text
    // Hell.
    struct Case {
        int count;
        int result;
        std::u16string text;
    };
    const Case cases[] = {
        {20, 5, u"Hello"},
        {6, 5, u"Hello"},
        {5, 4, u"Hell"},
        {1, 0, u""},
    };
    HWND main = make_main(u"Hello");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        WCHAR buffer[32];
        // Filled with a visible character, so a missing terminator would show up as extra text in
        // the comparison.
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(GetWindowTextW(main, buffer, c.count), c.result);
        EXPECT_EQ(std::u16string(buffer), c.text);
    }
    WCHAR untouched[4] = {u'#', 0};
    // A count of 0 leaves no room even for the terminator, so the buffer must stay as it was.
    EXPECT_EQ(GetWindowTextW(main, untouched, 0), 0);
    EXPECT_EQ(untouched[0], u'#');
    EXPECT_TRUE(SetWindowTextW(main, u"Calc - blue"));
    EXPECT_EQ(GetWindowTextLengthW(main), 11);
    EXPECT_EQ(headless_title(), "Calc - blue");
    EXPECT_EQ(GetWindowTextW(reinterpret_cast<HWND>(0x1234), untouched, 4), 0);
    HWND box = CreateWindowExW(0, logged_class, u"Ошибка", WS_POPUP, CW_USEDEFAULT, 0,
                               CW_USEDEFAULT, 0, nullptr, nullptr, nullptr, nullptr);
    SetWindowTextW(box, u"Still an error");
    EXPECT_EQ(headless_title(), "Calc - blue");  // only the main window names the desktop window
}

// Turns a typed star or hash into a full stop and hands everything on to the previous procedure.
// It finds that procedure in GWL_USERDATA, so the slot must be filled before this procedure is
// installed.
LRESULT replacement_proc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    // The calculator's way: the previous procedure waits in GWL_USERDATA.
    auto previous = reinterpret_cast<WNDPROC>(GetWindowLongW(w, GWL_USERDATA));
    if (m == WM_CHAR && (wp == '*' || wp == '#'))
        wp = '.';
    return CallWindowProcW(previous, w, m, wp, lp);
}

TEST_F(WindowTest, SubclassingKeepsThePreviousProcedureInUserData)
{
    HWND main = make_main();
    headless_run_until_idle();
    EXPECT_EQ(GetWindowLongW(main, GWL_USERDATA), 0);
    // A slot can rightly hold 0, so a return of 0 does not prove a failure. Clearing the error
    // first lets the checks below tell the two apart.
    SetLastError(0);
    LONG_PTR old = GetWindowLongW(main, GWL_WNDPROC);
    // Stored before the procedure is swapped. In the other order, a message arriving in between
    // would make replacement_proc call a null pointer.
    SetWindowLongW(main, GWL_USERDATA, old);
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_EQ(SetWindowLongW(main, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(replacement_proc)), old);
    EXPECT_EQ(GetLastError(), 0u);
    EXPECT_EQ(GetWindowLongW(main, GWL_USERDATA), reinterpret_cast<LONG_PTR>(logging_proc));
    headless_key_press(VK_TSTAR);
    headless_key_press('4');
    headless_run_until_idle();
    // The star key types a star, replacement_proc changes it, and the logging procedure behind it
    // sees the full stop. The 4 passes unchanged.
    EXPECT_EQ(logged({WM_CHAR}), (std::vector<Logged>{{main, WM_CHAR, '.'}, {main, WM_CHAR, '4'}}));
    // a pointer-wide slot: the whole value comes back
    LONG_PTR wide = static_cast<LONG_PTR>(0x123456789ABCDEF0ull);
    // The value has bits set above the low 32, so a slot of 32 bits would lose half of it.
    SetWindowLongW(main, GWL_USERDATA, wide);
    EXPECT_EQ(GetWindowLongW(main, GWL_USERDATA), wide);
}

TEST_F(WindowTest, SlotsOfAnUnknownWindowFail)
{
    SetLastError(0);
    EXPECT_EQ(GetWindowLongW(nullptr, GWL_USERDATA), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(SetWindowLongW(reinterpret_cast<HWND>(0x55), GWL_WNDPROC, 1), 0);
    // Both the procedure and the window are null, and the call must return 0 without jumping
    // anywhere.
    EXPECT_EQ(CallWindowProcW(nullptr, nullptr, WM_APP, 0, 0), 0);
}

TEST_F(WindowTest, InvalidationReachesChildrenItOverlapsAndPaintsParentsFirst)
{
    HWND main = make_main();
    HWND top = make_child(main, 1, {0, 0, 176, 40});
    HWND bottom = make_child(main, 2, {0, 100, 176, 160});
    headless_run_until_idle();
    message_log.clear();
    // Rows 0 to 50 overlap the first child at 0 to 40 but not the second, which starts at 100, so
    // only main and top are painted.
    RECT display{0, 0, 176, 50};
    InvalidateRect(main, &display, TRUE);
    headless_run_until_idle();
    EXPECT_EQ(logged({WM_PAINT}), (std::vector<Logged>{{main, WM_PAINT, 0}, {top, WM_PAINT, 0}}));
    (void)bottom;
    // The record keeps the rectangle as it was asked for. It is not marked whole, because a
    // rectangle was given instead of null.
    const InvalidateRecord &r = headless_records().invalidated.back();
    EXPECT_EQ(r.window, main);
    EXPECT_EQ(r.rect.bottom, 50);
    EXPECT_TRUE(r.erase);
    EXPECT_FALSE(r.whole);
}

TEST_F(WindowTest, BeginPaintGivesTheUnionOfWhatWasInvalidatedAndErasesIt)
{
    HWND main = make_main();
    headless_run_until_idle();
    // The union takes the outermost edges: left 10 and bottom 20 from a, top 5 and right 40 from
    // b. One of the two calls asks for erasing, and that is enough for both.
    RECT a{10, 10, 20, 20}, b{30, 5, 40, 15};
    InvalidateRect(main, &a, FALSE);
    InvalidateRect(main, &b, TRUE);
    PAINTSTRUCT ps;
    RECT seen{};
    bool erase_asked = false;
    on_message = [&](HWND w, UINT m, WPARAM, LPARAM, bool *handled) -> LRESULT {
        if (m == WM_ERASEBKGND)
            erase_asked = true;
        if (m == WM_PAINT) {
            // Sends WM_ERASEBKGND, which enters this handler again before the call returns. It is
            // left unhandled there, so the class brush fills the background and fErase comes back
            // false.
            BeginPaint(w, &ps);
            seen = ps.rcPaint;
            EndPaint(w, &ps);
            *handled = true;
        }
        return 0;
    };
    headless_run_until_idle();
    EXPECT_EQ(seen.left, 10);
    EXPECT_EQ(seen.top, 5);
    EXPECT_EQ(seen.right, 40);
    EXPECT_EQ(seen.bottom, 20);
    EXPECT_TRUE(erase_asked);
    EXPECT_FALSE(ps.fErase);  // the class brush did it
    // BeginPaint has emptied the update region. Without that the window would be asked to paint
    // again and again.
    EXPECT_FALSE(GetUpdateRect(main, nullptr, FALSE));
}

TEST_F(WindowTest, HidingAChildRepaintsWhatItCovered)
{
    HWND main = make_main();
    HWND edit = make_child(main, 1, {0, 100, 176, 120});
    headless_run_until_idle();
    // The queue is not run after this, so the parent's update rectangle can still be read before a
    // paint clears it.
    ShowWindow(edit, SW_HIDE);
    RECT r;
    ASSERT_TRUE(GetUpdateRect(main, &r, FALSE));
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.bottom, 120);
    EXPECT_FALSE(IsWindowVisible(edit));
}

// The paint left over from creation is still pending here, which UpdateWindow needs in order to
// send anything. WM_PAINT arrives within the call, and no pump runs before the checks.
TEST_F(WindowTest, UpdateWindowPaintsAtOnce)
{
    HWND main = make_main();
    message_log.clear();
    EXPECT_TRUE(UpdateWindow(main));
    EXPECT_EQ(logged({WM_PAINT}), (std::vector<Logged>{{main, WM_PAINT, 0}}));
    EXPECT_FALSE(GetUpdateRect(main, nullptr, FALSE));
}

TEST_F(WindowTest, TheScreenShowsTheTopmostWindowBelowTheTitleStrip)
{
    HWND main = make_main();
    on_message = [](HWND w, UINT m, WPARAM, LPARAM, bool *handled) -> LRESULT {
        if (m == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(w, &ps);
            HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
            // Right and bottom are exclusive, so pixel 3 is the last red one and pixel 4 shows the
            // background. On the screen both coordinates move down by client_top.
            RECT r{0, 0, 4, 4};
            FillRect(dc, &r, red);
            DeleteObject(red);
            EndPaint(w, &ps);
            *handled = true;
        }
        return 0;
    };
    InvalidateRect(main, nullptr, TRUE);
    headless_run_until_idle();
    ASSERT_EQ(headless_screen().width, screen_width);
    ASSERT_EQ(headless_screen().height, screen_height);
    // headless_pixel gives red in the high byte, unlike the COLORREF made by RGB, where red is the
    // low byte.
    EXPECT_EQ(headless_pixel(0, client_top), 0xFF0000u);
    EXPECT_EQ(headless_pixel(3, client_top + 3), 0xFF0000u);
    EXPECT_EQ(headless_pixel(4, client_top + 4), 0xFFFFFFu);
    unsigned frames = headless_present_count();
    headless_run_until_idle();
    EXPECT_EQ(headless_present_count(), frames);  // nothing changed, nothing presented
    std::string path = headless_program_folder() + "screen.png";
    EXPECT_TRUE(headless_capture_png(path));
    FILE *f = fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char magic[8] = {};
    EXPECT_EQ(fread(magic, 1, 8, f), 8u);
    fclose(f);
    // The second byte of the PNG signature is the letter P.
    EXPECT_EQ(magic[1], 'P');
}

TEST_F(WindowTest, FocusMovesWithKillAndSetFocusAndGoesBackToTheParentOnHide)
{
    HWND main = make_main();
    HWND edit = make_child(main, 1, {0, 0, 10, 10});
    headless_run_until_idle();
    EXPECT_EQ(GetFocus(), main);  // showing activated it
    message_log.clear();
    EXPECT_EQ(SetFocus(edit), main);
    // Each message names the other window: the one losing the focus is told who gets it, and the
    // one gaining it who had it.
    EXPECT_EQ(logged({WM_KILLFOCUS, WM_SETFOCUS}),
              (std::vector<Logged>{{main, WM_KILLFOCUS, reinterpret_cast<WPARAM>(edit)},
                                   {edit, WM_SETFOCUS, reinterpret_cast<WPARAM>(main)}}));
    headless_key_press('1');
    headless_run_until_idle();
    EXPECT_EQ(logged({WM_KEYDOWN}), (std::vector<Logged>{{edit, WM_KEYDOWN, '1'}}));
    // Hiding and destroying take different paths, so both are checked to give the focus back to
    // the parent.
    ShowWindow(edit, SW_HIDE);
    EXPECT_EQ(GetFocus(), main);
    SetFocus(edit);
    DestroyWindow(edit);
    EXPECT_EQ(GetFocus(), main);
    EXPECT_EQ(SetFocus(reinterpret_cast<HWND>(0x99)), nullptr);
}

TEST_F(WindowTest, ClosingADialogGivesTheOwnerBackTheScreenAndTheKeys)
{
    HWND main = make_main();
    // For a popup the parent argument names an owner. The dialog is not clipped to main as a child
    // would be, but stays in front of it and is destroyed with it.
    HWND dialog = CreateWindowExW(0, logged_class, u"Dialog", WS_POPUP | WS_VISIBLE, CW_USEDEFAULT,
                                  0, CW_USEDEFAULT, 0, main, nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetParent(dialog), main);  // the owner
    EXPECT_EQ(topmost_window(), dialog);
    EXPECT_EQ(GetActiveWindow(), dialog);
    SetForegroundWindow(main);  // owned windows stay in front of their owner
    EXPECT_EQ(topmost_window(), dialog);
    DestroyWindow(dialog);
    EXPECT_EQ(topmost_window(), main);
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(GetFocus(), main);
}

// Owned windows go before their owner gets WM_DESTROY, the reverse of children, which are told
// after their parent.
TEST_F(WindowTest, DestroyingTheOwnerDestroysItsOwnedWindowsFirst)
{
    HWND main = make_main();
    HWND dialog = CreateWindowExW(0, logged_class, u"Dialog", WS_POPUP, 0, 0, 50, 50, main, nullptr,
                                  nullptr, nullptr);
    message_log.clear();
    DestroyWindow(main);
    EXPECT_EQ(logged({WM_DESTROY}),
              (std::vector<Logged>{{dialog, WM_DESTROY, 0}, {main, WM_DESTROY, 0}}));
}

TEST_F(WindowTest, ChildrenInCreationOrderAndTheirIds)
{
    HWND main = make_main();
    HWND a = make_child(main, 11, {0, 0, 1, 1});
    HWND b = make_child(main, 12, {0, 0, 1, 1});
    EXPECT_EQ(GetWindow(main, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
    EXPECT_EQ(GetDlgCtrlID(b), 12);
    EXPECT_EQ(GetParent(b), main);
    // The new window sits at 2, 3 inside b, and b at 0, 0 inside main, so the sum of the offsets
    // is 2, 3.
    POINT p = window_offset_in_root(make_child(b, 13, {2, 3, 4, 5}));
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, 3);
}

TEST_F(WindowTest, FindWindowLooksHereThenInTheOtherProcess)
{
    HWND main = make_main(u"Vaze Dido");
    // A null title matches whatever title the window has; a given title must match too.
    EXPECT_EQ(FindWindowW(logged_class, nullptr), main);
    EXPECT_EQ(FindWindowW(logged_class, u"Vaze Dido"), main);
    EXPECT_EQ(FindWindowW(logged_class, u"Other"), nullptr);
    EXPECT_TRUE(headless_class_published("LoggedWindow"));

    EXPECT_EQ(FindWindowW(u"MirovelCalc", nullptr), nullptr);
    // Plays a second process that has a window of this class, which FindWindowW then represents by
    // a handle of its own.
    headless_set_window_elsewhere("MirovelCalc", true);
    HWND other = FindWindowW(u"MirovelCalc", nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(IsWindow(other));
    // the low bit asks for the owned windows too; it is not part of the handle
    HWND with_owned = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(other) | 1);
    EXPECT_TRUE(SetForegroundWindow(with_owned));
    EXPECT_EQ(headless_raise_requests(), (std::vector<std::string>{"MirovelCalc"}));
    headless_set_window_elsewhere("MirovelCalc", false);
    EXPECT_FALSE(SetForegroundWindow(other));  // that process is gone

    // Read just before the call, as earlier steps may have raised the window already.
    unsigned raises = headless_raise_count();
    EXPECT_TRUE(SetForegroundWindow(main));
    EXPECT_EQ(headless_raise_count(), raises + 1);
    DestroyWindow(main);
    // The class stays published only as long as there is a window of it to be found.
    EXPECT_FALSE(headless_class_published("LoggedWindow"));
}

TEST_F(WindowTest, MoveWindowResizesAndRepaints)
{
    HWND main = make_main();
    HWND child = make_child(main, 1, {0, 0, 10, 10});
    headless_run_until_idle();
    // Takes a width and a height, not a right and bottom edge: the child now covers 20 to 60
    // across and 30 to 80 down.
    EXPECT_TRUE(MoveWindow(child, 20, 30, 40, 50, TRUE));
    RECT r;
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.top, client_top + 30);
    GetClientRect(child, &r);
    EXPECT_EQ(r.right, 40);
    EXPECT_TRUE(GetUpdateRect(main, &r, FALSE));  // where it was
    EXPECT_TRUE(GetUpdateRect(child, &r, FALSE));
}

TEST_F(WindowTest, EnableWindowReportsThePreviousState)
{
    HWND main = make_main();
    // The return value says whether the window was disabled before the call, so the first call
    // gives false and the second gives true.
    EXPECT_FALSE(EnableWindow(main, FALSE));
    EXPECT_FALSE(IsWindowEnabled(main));
    EXPECT_TRUE(EnableWindow(main, TRUE));
    EXPECT_TRUE(IsWindowEnabled(main));
}

}  // namespace
