// Timers: ticks on the virtual clock, KillTimer, replacement, Sleep, and the records.
#include "tests/platform/fixture.h"

namespace {

using TimerTest = PlatformTest;

TEST_F(TimerTest, HundredMillisecondTimerTicksSevenTimesIn700ms)
{
    // The window procedure logs what it receives, so the ticks below are counted from message_log
    // rather than from a callback.
    HWND w = make_main();
    headless_run_until_idle();
    ASSERT_EQ(SetTimer(w, 1, 100, nullptr), 1u);
    // Ticks are due at 100, 200 and so on, so 699 ms holds six of them and the next millisecond
    // brings the seventh.
    headless_advance_ms(699);
    EXPECT_EQ(logged({WM_TIMER}).size(), 6u);
    headless_advance_ms(1);
    EXPECT_EQ(logged({WM_TIMER}).size(), 7u);
    EXPECT_TRUE(KillTimer(w, 1));
    headless_advance_ms(1000);
    EXPECT_EQ(logged({WM_TIMER}).size(), 7u);
    EXPECT_EQ(message_log.back(), (Logged{w, WM_TIMER, 1}));
}

TEST_F(TimerTest, ALateTimerFiresOnceNotOncePerMissedPeriod)
{
    HWND w = make_main();
    headless_run_until_idle();
    SetTimer(w, 1, 100, nullptr);
    // The clock jumps with no message handled on the way, so several periods are already over when
    // the idle run looks at the timer.
    headless_set_now_ms(1000);  // the program was busy for a second
    headless_run_until_idle();
    EXPECT_EQ(logged({WM_TIMER}).size(), 1u);
    // The next tick comes a full period after the late one: at 1099 there is still one, at 1100
    // there are two.
    headless_advance_ms(99);
    EXPECT_EQ(logged({WM_TIMER}).size(), 1u);
    headless_advance_ms(1);
    EXPECT_EQ(logged({WM_TIMER}).size(), 2u);
}

TEST_F(TimerTest, SettingTheSameIdAgainRestartsIt)
{
    HWND w = make_main();
    headless_run_until_idle();
    SetTimer(w, 3, 100, nullptr);
    headless_advance_ms(80);
    SetTimer(w, 3, 100, nullptr);
    headless_advance_ms(80);
    // 160 ms after the first call nothing has fired, because the second call moved the due time
    // from 100 to 180.
    EXPECT_TRUE(logged({WM_TIMER}).empty());
    headless_advance_ms(20);
    EXPECT_EQ(logged({WM_TIMER}), (std::vector<Logged>{{w, WM_TIMER, 3}}));
}

TEST_F(TimerTest, TwoTimersFireInDueOrder)
{
    HWND w = make_main();
    headless_run_until_idle();
    SetTimer(w, 1, 300, nullptr);
    SetTimer(w, 2, 100, nullptr);
    headless_advance_ms(300);
    std::vector<WPARAM> ids;
    for (const Logged &l : logged({WM_TIMER}))
        ids.push_back(l.wparam);
    // Timer 2 is due at 100, 200 and 300 and timer 1 at 300; in that tie timer 1 is expected
    // first.
    EXPECT_EQ(ids, (std::vector<WPARAM>{2, 2, 1, 2}));
}

TEST_F(TimerTest, DestroyingTheWindowStopsItsTimers)
{
    HWND w = make_main();
    SetTimer(w, 1, 100, nullptr);
    DestroyWindow(w);
    headless_advance_ms(500);
    EXPECT_TRUE(logged({WM_TIMER}).empty());
    // The timer went with its window, so there is nothing left to kill.
    EXPECT_FALSE(KillTimer(w, 1));
}

TEST_F(TimerTest, FailuresAndRecords)
{
    HWND w = make_main();
    // Clearing the records makes index 0 below the first SetTimer call of this test.
    headless_clear_records();
    EXPECT_EQ(SetTimer(nullptr, 1, 100, nullptr), 0u);
    EXPECT_EQ(SetTimer(w, 1, 100, nullptr), 1u);
    EXPECT_FALSE(KillTimer(w, 2));
    EXPECT_TRUE(KillTimer(w, 1));
    const auto &t = headless_records().timers;
    // Failed calls are recorded too, in call order: the null window, the good set, the unknown id
    // 2, then the good kill.
    ASSERT_EQ(t.size(), 4u);
    EXPECT_FALSE(t[0].ok);
    EXPECT_TRUE(t[1].set);
    EXPECT_EQ(t[1].period_ms, 100u);
    EXPECT_EQ(t[1].window, w);
    EXPECT_FALSE(t[2].ok);
    EXPECT_FALSE(t[3].set);
    EXPECT_TRUE(t[3].ok);
}

TEST_F(TimerTest, SleepMovesTheClockAndTickCountFollows)
{
    DWORD before = GetTickCount();
    Sleep(500);
    EXPECT_EQ(GetTickCount() - before, 500u);
}

void CALLBACK_tick(HWND, UINT, UINT_PTR id, DWORD)
{
    // The null window marks a tick that came through this procedure; one delivered to the window
    // would be logged with its handle.
    message_log.push_back({nullptr, WM_TIMER, id});
}

TEST_F(TimerTest, ATimerProcedureIsCalledInsteadOfTheWindow)
{
    HWND w = make_main();
    headless_run_until_idle();
    SetTimer(w, 4, 50, CALLBACK_tick);
    headless_advance_ms(50);
    EXPECT_EQ(logged({WM_TIMER}), (std::vector<Logged>{{nullptr, WM_TIMER, 4}}));
    // a WM_TIMER posted by hand with some address is not a call
    PostMessageW(w, WM_TIMER, 9, 0x1234);
    headless_run_until_idle();
    // The count stays at one, so the posted message reached neither the address 0x1234 nor the
    // window's log.
    EXPECT_EQ(logged({WM_TIMER}).size(), 1u);
}

}  // namespace
