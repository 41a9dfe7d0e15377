// The message queue: order of posted, paint, timer and input messages, sending,
// translation into characters, quitting, and a nested modal loop.
#include "tests/platform/fixture.h"

#include "platform/host.h"
#include "platform/user/message_loop.h"

namespace {

using MessageTest = PlatformTest;

// Drives the message queue through the headless host and compares the messages that reach the
// logging window procedure with an expected sequence. Tests queue posts, timers or keys, and then
// either headless_run_until_idle pumps them or the test runs its own GetMessageW loop. A handler
// in on_message runs inside the delivery of a message, so it can post, send, quit or start a
// nested loop at that point, while message_log keeps what arrived. Many tests first drain the
// queue after creating a window, so that its own messages do not mix with theirs. The clock
// belongs to the host, which makes timer results exact numbers.
TEST_F(MessageTest, PostedMessagesComeInOrderBeforePaintAndTimer)
{
    HWND w = make_main();
    SetTimer(w, 1, 100, nullptr);
    headless_advance_ms(100);  // the timer is due now; the window wants a paint too
    // Drops what creating the window logged, so the expected list can start with the first post.
    message_log.clear();
    InvalidateRect(w, nullptr, TRUE);
    // By 200 the 100 ms period has run out twice, yet the list below holds a single WM_TIMER:
    // missed periods do not pile up.
    headless_set_now_ms(200);
    PostMessageW(w, WM_APP + 1, 1, 0);
    PostMessageW(w, WM_APP + 2, 2, 0);
    PostMessageW(w, WM_APP + 3, 3, 0);
    headless_run_until_idle();
    // The paint was asked for before the posts but comes after them, and the timer comes last
    // although it was due first. The 1 beside WM_TIMER is the timer's id, passed as wParam.
    const std::vector<Logged> expected = {
        {w, WM_APP + 1, 1}, {w, WM_APP + 2, 2}, {w, WM_APP + 3, 3},
        {w, WM_PAINT, 0},   {w, WM_TIMER, 1},
    };
    EXPECT_EQ(message_log, expected);
}

// A post only queues, while a send calls the window procedure inside the call. WM_APP + 2
// therefore lands between the two handler entries, and WM_APP + 1, though posted before it, waits
// until the pump runs again.
TEST_F(MessageTest, MessagePostedByAHandlerWaitsUntilItReturns)
{
    HWND w = make_main();
    headless_run_until_idle();
    std::vector<std::string> order;
    // The send below enters this same lambda a second time while the WM_APP call is still on the
    // stack.
    on_message = [&](HWND window, UINT m, WPARAM, LPARAM, bool *) -> LRESULT {
        if (m == WM_APP) {
            PostMessageW(window, WM_APP + 1, 0, 0);
            order.push_back("handler start");
            SendMessageW(window, WM_APP + 2, 0, 0);  // a sent message runs at once
            order.push_back("handler end");
        }
        if (m == WM_APP + 1)
            order.push_back("posted");
        if (m == WM_APP + 2)
            order.push_back("sent");
        return 0;
    };
    PostMessageW(w, WM_APP, 0, 0);
    headless_run_until_idle();
    EXPECT_EQ(order, (std::vector<std::string>{"handler start", "sent", "handler end", "posted"}));
}

// The WM_APP handler does not return until its own loop ends, so the later messages can only be
// delivered by that nested loop.
TEST_F(MessageTest, NestedModalLoopStillReceivesPostedAndTimerMessages)
{
    HWND main = make_main();
    headless_run_until_idle();
    SetTimer(main, 7, 100, nullptr);
    bool modal_done = false;
    on_message = [&](HWND window, UINT m, WPARAM, LPARAM, bool *) -> LRESULT {
        if (m == WM_APP) {  // a modal loop, as a dialog runs one
            PostMessageW(window, WM_APP + 1, 0, 0);
            // The flag is tested before pumping. Once the third timer message has set it, the loop
            // must not pump again, or it would wait for a fourth.
            while (!modal_done && pump_one_message()) {}
        }
        // The log already holds the message being handled, so the count is 3 during the third tick
        // and not after it.
        if (m == WM_TIMER && logged({WM_TIMER}).size() == 3)
            modal_done = true;
        return 0;
    };
    // The modal loop waits in the host; the clock moves on when nothing else happens.
    PostMessageW(main, WM_APP, 0, 0);
    headless_run_until_idle();
    EXPECT_TRUE(modal_done);
    EXPECT_EQ(logged({WM_APP + 1}).size(), 1u);
    EXPECT_EQ(logged({WM_TIMER}).size(), 3u);
    // Three periods of 100 ms from a clock at 0. The still running timer does not make the outer
    // runner wait for a tick at 400.
    EXPECT_EQ(headless_now_ms(), 300u);
}

// The quit is posted inside the handler, so the nested loop meets it first. That loop has to end
// and leave the quit for the outer GetMessageW, which would otherwise have nothing left to end it.
TEST_F(MessageTest, ModalLoopEndsOnQuitAndPassesItOn)
{
    HWND main = make_main();
    bool inner_ended = false;
    on_message = [&](HWND window, UINT m, WPARAM, LPARAM, bool *) -> LRESULT {
        if (m == WM_APP) {
            PostQuitMessage(5);
            while (pump_one_message()) {}
            inner_ended = true;
        }
        return 0;
    };
    PostMessageW(main, WM_APP, 0, 0);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0))
        DispatchMessageW(&msg);
    EXPECT_TRUE(inner_ended);
    // GetMessageW returns 0 for WM_QUIT but still fills msg, so the exit code can be read after
    // the loop.
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(MessageTest, GetMessageLoopWithIdleHookRunsLikeAProgram)
{
    // WinMain's loop: the idle hook presses keys, then closes the window.
    HWND main = make_main();
    on_message = [&](HWND window, UINT m, WPARAM, LPARAM, bool *) -> LRESULT {
        if (m == WM_DESTROY)
            PostQuitMessage(0);
        return 0;
    };
    int step = 0;
    // Called when the wait has nothing to deliver. Returning true says that something was supplied
    // and the wait should look again, so each step is drained before the next one starts.
    headless_set_idle_hook([&](uint64_t) {
        if (step == 0)
            headless_key_press('5');
        else if (step == 1)
            headless_close();
        else
            return false;
        step++;
        return true;
    });
    MSG msg;
    // TranslateMessage makes the WM_CHAR out of the key down and has to see the message before it
    // is dispatched. The close needs no code here: default handling destroys the window, and
    // WM_DESTROY posts the quit.
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    EXPECT_FALSE(IsWindow(main));
    const std::vector<Logged> expected = {
        {main, WM_KEYDOWN, '5'}, {main, WM_CHAR, '5'},  {main, WM_KEYUP, '5'},
        {main, WM_CLOSE, 0},     {main, WM_DESTROY, 0},
    };
    EXPECT_EQ(logged({WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_CLOSE, WM_DESTROY}), expected);
}

// With no hook and no timer nothing could ever end this wait. The process must stop with a message
// instead of hanging; EXPECT_DEATH runs the block in a child process and looks for the text in its
// error output.
TEST_F(MessageTest, AnEndlessWaitWithoutIdleHookFailsLoudly)
{
    make_main();
    EXPECT_DEATH(
        {
            MSG msg;
            while (GetMessageW(&msg, nullptr, 0, 0))
                DispatchMessageW(&msg);
        },
        "waits for input");
}

// A timer that a loop's filter leaves out stays due; the loop must still wait
// for what it can take instead of turning round without end.
TEST_F(MessageTest, AFilteredLoopWaitsPastATimerItCannotTake)
{
    HWND main = make_main(u"Main");
    HWND other = make_main(u"Other");
    headless_run_until_idle();
    SetTimer(other, 1, 100, nullptr);
    headless_set_now_ms(200);  // the other window's timer is due and stays due
    std::vector<uint64_t> waits;
    // The hook receives the time until which the host would wait. It notes that time and posts to
    // main, so that the filtered GetMessageW can return.
    headless_set_idle_hook([&](uint64_t deadline) {
        waits.push_back(deadline);
        PostMessageW(main, WM_APP, 0, 0);
        return true;
    });
    MSG msg;
    ASSERT_TRUE(GetMessageW(&msg, main, 0, 0));
    EXPECT_EQ(msg.hwnd, main);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP));
    EXPECT_EQ(waits, std::vector<uint64_t>{host_forever});  // no timer of main to wake it
    waits.clear();
    SetTimer(main, 2, 300, nullptr);  // main's own timer, due at 500, is what it waits for
    ASSERT_TRUE(GetMessageW(&msg, main, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP));
    // 200 + 300 gives 500. The other window's timer, due since 100, must not shorten the wait.
    EXPECT_EQ(waits, std::vector<uint64_t>{500});
}

// The second peek returns the same message because the first left it queued, and the third finds
// nothing because the second removed it. Draining first matters, since these peeks have no filter
// and would also return a paint.
TEST_F(MessageTest, PeekWithoutRemoveLeavesTheMessage)
{
    HWND w = make_main();
    headless_run_until_idle();
    PostMessageW(w, WM_APP, 9, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP));
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 9u);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

// Both messages are queued before the window goes, so the one for w must be lost without holding
// up the one behind it.
TEST_F(MessageTest, MessagesForADestroyedWindowAreDropped)
{
    HWND w = make_main();
    HWND other = make_main(u"Other");
    headless_run_until_idle();
    PostMessageW(w, WM_APP, 0, 0);
    PostMessageW(other, WM_APP, 0, 0);
    DestroyWindow(w);
    message_log.clear();
    headless_run_until_idle();
    EXPECT_EQ(logged({WM_APP}), (std::vector<Logged>{{other, WM_APP, 0}}));
}

TEST_F(MessageTest, BadHandlesFailWithoutCrashing)
{
    HWND stale = make_main();
    DestroyWindow(stale);
    // Cleared first, so the code read below must come from the failed post.
    SetLastError(0);
    EXPECT_FALSE(PostMessageW(stale, WM_APP, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(SendMessageW(stale, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(PeekMessageW(nullptr, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(DispatchMessageW(nullptr), 0);
    EXPECT_FALSE(TranslateMessage(nullptr));
    EXPECT_TRUE(PostMessageW(nullptr, WM_APP, 0, 0));  // a message for the thread itself
}

TEST_F(MessageTest, PostedMessagesAreRecorded)
{
    HWND w = make_main();
    // Forgets earlier records, so indexes 0 and 1 are the two posts below.
    headless_clear_records();
    PostMessageW(w, WM_APP, 0, 0);
    PostMessageW(w, WM_APP + 1, 2, 3);
    const auto &posted = headless_records().posted;
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].message, static_cast<UINT>(WM_APP + 1));
    EXPECT_EQ(posted[1].wparam, 2u);
    EXPECT_EQ(posted[1].lparam, 3);
}

// One row of the key table: the keys held down around the press, the key itself and the character
// it should type.
struct CharCase {
    std::vector<unsigned> held;
    unsigned key;
    WCHAR expected;  // 0: no WM_CHAR
};

TEST_F(MessageTest, TranslateMessageTypesTheKeysThatType)
{
    const CharCase cases[] = {
        {{}, '7', u'7'},        {{}, 'Q', u'q'},       {{VK_SHIFT}, 'Q', u'Q'},
        {{VK_CONTROL}, 'C', 0},  // a shortcut, not a letter
        {{}, VK_TSTAR, u'*'},   {{}, VK_TPOUND, u'#'}, {{}, VK_BACK, 8},
        {{}, VK_RETURN, 13},    {{}, VK_SPACE, u' '},  {{}, VK_LEFT, 0},
        {{}, VK_TTALK, 0},
    };
    HWND w = make_main();
    headless_run_until_idle();
    for (const CharCase &c : cases) {
        SCOPED_TRACE(c.key);
        message_log.clear();
        for (unsigned vk : c.held)
            headless_key_down(vk);
        headless_key_press(c.key);
        for (unsigned vk : c.held)
            headless_key_up(vk);
        // The queue runs only after the held keys are up again. Shift with Q must still give a
        // capital, so the modifiers count as they stood when the key went down.
        headless_run_until_idle();
        std::vector<Logged> chars = logged({WM_CHAR});
        if (c.expected) {
            EXPECT_EQ(chars, (std::vector<Logged>{{w, WM_CHAR, c.expected}}));
        } else {
            EXPECT_TRUE(chars.empty());
        }
    }
}

// A host whose layout types another character with a key (a Cyrillic letter on
// the key A) hands it with the key: that is the character, for that press only.
TEST_F(MessageTest, TranslateMessageTypesTheLayoutsCharacterOfAKey)
{
    HWND w = make_main();
    headless_run_until_idle();
    headless_key_down('A', u'ф');
    headless_key_up('A');
    headless_key_down(VK_TPOUND, u'№');
    headless_key_up(VK_TPOUND);
    // The same key without a character of its own types a plain a, which shows that the earlier
    // one did not stick.
    headless_key_press('A');
    headless_key_down(VK_CONTROL);
    headless_key_down('C', u'с');  // a shortcut still
    headless_run_until_idle();
    // Four key downs can type but only three characters arrive, as Control suppresses the last
    // even though it brought its own character.
    EXPECT_EQ(logged({WM_CHAR}),
              (std::vector<Logged>{{w, WM_CHAR, u'ф'}, {w, WM_CHAR, u'№'}, {w, WM_CHAR, u'a'}}));
}

TEST_F(MessageTest, CharacterComesRightAfterItsKeyDown)
{
    HWND w = make_main();
    headless_run_until_idle();
    // Both key downs are queued before anything is pumped. The character of the first must
    // overtake the second key down, or the order would be 1, 2 and then both characters.
    headless_key_down('1');
    headless_key_down('2');
    headless_run_until_idle();
    const std::vector<Logged> expected = {
        {w, WM_KEYDOWN, '1'}, {w, WM_CHAR, '1'}, {w, WM_KEYDOWN, '2'}, {w, WM_CHAR, '2'}};
    EXPECT_EQ(logged({WM_KEYDOWN, WM_CHAR}), expected);
}

TEST_F(MessageTest, TypedTextArrivesAsCharacters)
{
    HWND w = make_main();
    headless_run_until_idle();
    headless_type(u"Жx");
    headless_run_until_idle();
    // WM_KEYDOWN is in the filter to show that typed text brings no key messages with it.
    EXPECT_EQ(logged({WM_CHAR, WM_KEYDOWN}),
              (std::vector<Logged>{{w, WM_CHAR, u'Ж'}, {w, WM_CHAR, u'x'}}));
}

}  // namespace
