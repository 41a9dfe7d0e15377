// Timers of a window: SetTimer, KillTimer, and WM_TIMER made when the queue is
// empty; Sleep and GetTickCount on the host's clock. Ticks do not pile up: a
// late timer fires once and its next tick is one period after it was taken.
// Not imitated: timers without a window (a TIMERPROC is called by DispatchMessageW).
#include <algorithm>
#include <vector>

#include "platform/host.h"
#include "platform/platform_setup.h"
#include "platform/reset_hook.h"
#include "platform/user/queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"
#include "platform/user/window_object.h"

namespace {

const UINT minimum_period_ms = 10;  // USER_TIMER_MINIMUM of the real system

struct Timer {
    HWND window;
    UINT_PTR id;
    UINT period_ms;
    TIMERPROC proc;
    uint64_t due_ms;
    uint64_t order;  // timers due at the same moment fire in the order they were set
};

std::vector<Timer> timers;
uint64_t next_order = 0;

void record(const TimerRecord &call)
{
    if (platform_keeps_records())
        platform_records().timers.push_back(call);
}

}  // namespace

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT period_ms, TIMERPROC proc)
{
    if (!window_object(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        record({window, id, period_ms, true, false});
        return 0;
    }
    UINT period = std::max(period_ms, minimum_period_ms);
    std::erase_if(timers, [&](const Timer &t) { return t.window == window && t.id == id; });
    timers.push_back({window, id, period, proc, host().now_ms() + period, next_order++});
    record({window, id, period_ms, true, true});
    return id ? id : 1;
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    size_t removed =
        std::erase_if(timers, [&](const Timer &t) { return t.window == window && t.id == id; });
    record({window, id, 0, false, removed != 0});
    if (!removed) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

void Sleep(DWORD ms) { host().sleep_ms(ms); }

DWORD GetTickCount() { return static_cast<DWORD>(host().now_ms()); }

uint64_t next_timer_due(HWND window)
{
    uint64_t due = host_forever;
    for (const Timer &t : timers)
        if (!window || is_window_or_child(window, t.window))
            due = std::min(due, t.due_ms);
    return due;
}

bool take_due_timer(HWND window, MSG *msg, bool remove)
{
    uint64_t now = host().now_ms();
    Timer *best = nullptr;
    for (Timer &t : timers) {
        if (t.due_ms > now || (window && !is_window_or_child(window, t.window)))
            continue;
        if (!best || t.due_ms < best->due_ms || (t.due_ms == best->due_ms && t.order < best->order))
            best = &t;
    }
    if (!best)
        return false;
    *msg = MSG{};
    msg->hwnd = best->window;
    msg->message = WM_TIMER;
    msg->wParam = best->id;
    msg->lParam = reinterpret_cast<LPARAM>(best->proc);
    msg->time = static_cast<DWORD>(now);
    if (remove) {
        best->due_ms = now + best->period_ms;
        best->order = next_order++;
    }
    return true;
}

TIMERPROC timer_proc_of(HWND window, UINT_PTR id)
{
    for (const Timer &t : timers)
        if (t.window == window && t.id == id)
            return t.proc;
    return nullptr;
}

void kill_window_timers(HWND window)
{
    std::erase_if(timers, [&](const Timer &t) { return t.window == window; });
}

static void reset_timers()
{
    timers.clear();
    next_order = 0;
}
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_timers);
