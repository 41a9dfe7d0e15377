// The headless host behind platform/host.h: virtual clock, input queue,
// framebuffer, clipboard and the pretend other process; and the test-facing
// calls of headless.h that drive them.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/host/headless/headless.h"
#include "platform/host/host_functions.h"
#include "platform/host_loop.h"
#include "platform/kept_queue.h"
#include "platform/utf.h"

namespace {

// Plays the platform's host from one record in memory: the host_ functions the layer calls read
// and write it, and the headless_ functions a test calls fill it and look into it. Injected input
// of every kind waits in one queue, and host_wait_input hands it out one item a call. Time is a
// plain number that moves when a wait reaches its deadline, when the program sleeps or when a test
// sets it on, so no real time passes. headless_reset swaps the whole record for a new one, and has
// to come before a test that needs the folders empty.
struct HostState {
    uint64_t clock_ms = 0;
    KeptQueue<HostInput> input;  // injected, in arrival order
    Surface frame;
    std::vector<HostRect> last_changed;  // of the last present
    unsigned presents = 0;
    std::string title;
    std::u16string status;  // kept as given: converted when a test reads them
    std::map<unsigned, std::u16string> key_help;
    std::string languages;  // none: the C locale, as the tests run
    unsigned tape_changes = 0;
    // No value means the clipboard holds no text, which is not the same as holding an empty one.
    std::optional<std::string> clipboard;
    std::set<std::string> locks_held;  // by this process
    std::set<std::string> locks_elsewhere;
    std::set<std::string> published;
    std::set<std::string> windows_elsewhere;
    std::vector<std::string> raise_requests;
    unsigned raises = 0;
    WORD icon_group = 0;
    HeadlessIdleHook idle_hook;
};

HostState state;
std::string temp_root;  // one per test process, emptied by every reset

void remove_temp_root()
{
    // The error_code form does not throw when a file can't be removed; an exception leaving an
    // exit handler would end the process abnormally.
    if (!temp_root.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(temp_root, ignored);
    }
}

const std::string &temp_folder()
{
    if (temp_root.empty()) {
        // mkdtemp writes the folder's real name over the six X in place, so the pattern has to be
        // a writable string.
        std::string tmp = std::filesystem::temp_directory_path().string() + "/calc-headless-XXXXXX";
        if (!mkdtemp(tmp.data())) {
            perror("headless host: no temporary folder");
            abort();
        }
        temp_root = tmp;
        // Registered once, as later calls find temp_root set. temp_root was constructed before
        // this, so the handler runs before its destructor and can still read it.
        atexit(remove_temp_root);
    }
    return temp_root;
}

void push(HostInputKind kind, unsigned key, char16_t ch) { state.input.push_back({kind, key, ch}); }

}  // namespace

// ---- host.h ------------------------------------------------------------------------

uint64_t host_now_ms() { return state.clock_ms; }

// True with an item in *out, or false when there is none: either the deadline is reached or the
// idle hook did something for the loop to look at. Waiting input wins over a deadline already
// past, and the hook is asked only when the queue is empty and the deadline lies ahead.
bool host_wait_input(HostInput *out, uint64_t deadline_ms)
{
    auto take = [&] {
        *out = state.input.front();
        state.input.pop_front();
        return true;
    };
    if (!state.input.empty())
        return take();
    if (deadline_ms <= state.clock_ms)
        return false;
    if (state.idle_hook) {
        HeadlessIdleHook hook = state.idle_hook;  // the hook may replace itself
        bool acted = hook(deadline_ms);
        // Checked before the hook's answer, so input it queued is delivered even if it returned
        // false.
        if (!state.input.empty())
            return take();
        if (acted)
            return false;  // the loop looks at the queue again
    }
    // Has to stand before the clock is set: an endless wait has no time that the clock could jump
    // to.
    if (deadline_ms == host_forever) {
        fprintf(stderr,
                "headless host: the program waits for input that nothing will send "
                "(no idle hook, or the hook has nothing left to do)\n");
        abort();
    }
    // The wait is over at once: at clock 100 with a deadline of 700, the clock now reads 700.
    state.clock_ms = deadline_ms;
    return false;
}

// Returns at once and dispatches nothing; a timer that falls due meanwhile waits for the loop.
void host_sleep_ms(uint32_t ms) { state.clock_ms += ms; }

// pixels is the whole frame, width pixels to a row, even when only parts changed. The rectangles
// are copied as given, without clipping, so they must lie inside the frame.
void host_present(const uint32_t *pixels, int width, int height, const HostRect *changed, int count)
{
    state.last_changed.clear();
    // A new size makes the old frame useless as a base, so everything is copied, as when changed
    // is null. A count of 0 with a changed that is not null copies nothing, yet counts as a
    // present.
    if (state.frame.width != width || state.frame.height != height || !changed) {
        state.frame.resize(width, height);
        std::copy(pixels, pixels + static_cast<size_t>(width) * height, state.frame.pixels.begin());
        state.last_changed.push_back(HostRect{0, 0, width, height});
    } else {
        for (int i = 0; i < count; ++i) {
            const HostRect &r = changed[i];
            // Source and target use the same place: in a frame 176 wide, a rectangle at x 10, y 2
            // starts at pixel 2 * 176 + 10 = 362.
            for (int y = r.y; y < r.y + r.h; ++y)
                std::copy_n(pixels + static_cast<size_t>(y) * width + r.x, r.w,
                            state.frame.row(y) + r.x);
            state.last_changed.push_back(r);
        }
    }
    state.presents++;
}

void host_set_title(const std::string &title) { state.title = title; }
void host_set_status(const std::u16string &text) { state.status = text; }
void host_set_key_help(unsigned vk, const std::u16string &text) { state.key_help[vk] = text; }
std::string host_languages() { return state.languages; }
// No column to draw: a test reads the tape from the layer (headless_tape_lines).
void host_tape_changed() { state.tape_changes++; }
void headless_set_icon(HMODULE module, WORD group_id) { state.icon_group = group_id; }

bool host_clipboard_set(const std::string &text)
{
    state.clipboard = text;
    return true;
}

// Without text, *text is left as it was.
bool host_clipboard_get(std::string *text)
{
    if (!state.clipboard)
        return false;
    *text = *state.clipboard;
    return true;
}

// Refused only while the pretend process holds the name. Asking again for a lock this process has
// succeeds too, and the lock stays until the reset.
bool host_instance_lock(const std::string &name)
{
    if (state.locks_elsewhere.count(name))
        return false;
    state.locks_held.insert(name);
    return true;
}

void host_publish_window_class(const std::string &class_name, bool shown)
{
    if (shown)
        state.published.insert(class_name);
    else
        state.published.erase(class_name);
}

bool host_find_other_window(const std::string &class_name)
{
    return state.windows_elsewhere.count(class_name) != 0;
}

bool host_raise_other_window(const std::string &class_name)
{
    // Recorded even when no such window exists, so a test sees the attempt as well as its result.
    state.raise_requests.push_back(class_name);
    return state.windows_elsewhere.count(class_name) != 0;
}

void host_raise_window() { state.raises++; }

// ---- headless.h --------------------------------------------------------------------

void headless_reset()
{
    // Before the new state and the two paths set below, since it forgets what the layer held.
    platform_reset();
    state = HostState{};
    namespace fs = std::filesystem;
    const std::string &root = temp_folder();
    std::error_code ignored;
    // Only the contents go; the root folder keeps its name for the whole process.
    for (const fs::directory_entry &e : fs::directory_iterator(root, ignored))
        fs::remove_all(e.path(), ignored);
    fs::create_directories(root + "/program", ignored);
    fs::create_directories(root + "/config", ignored);
    platform_set_module_path(root + "/program/calculator");
    platform_set_config_home(root + "/config");
}

WORD headless_icon_group() { return state.icon_group; }

void headless_set_languages(const std::string &languages) { state.languages = languages; }

std::string headless_program_folder() { return temp_folder() + "/program/"; }
std::string headless_config_home() { return temp_folder() + "/config"; }

void headless_key_down(unsigned vk, char16_t typed) { push(HostKeyDown, vk, typed); }
void headless_key_up(unsigned vk) { push(HostKeyUp, vk, 0); }
void headless_key_press(unsigned vk)
{
    headless_key_down(vk);
    headless_key_up(vk);
}
void headless_type(std::u16string_view text)
{
    // One entry for each UTF-16 unit: a character beyond U+FFFF arrives as two, its high surrogate
    // first.
    for (char16_t c : text)
        push(HostChar, 0, c);
}
void headless_close() { push(HostClose, 0, 0); }
void headless_end_session() { push(HostEnd, 0, 0); }
void headless_hide() { push(HostHide, 0, 0); }

void headless_pointer(HostInputKind kind, int x, int y)
{
    HostInput in{kind, 0, 0};
    in.x = x;
    in.y = y;
    state.input.push_back(in);
}

void headless_wheel(int notches, int x, int y)
{
    // The signed count travels in the unsigned key field: -1 is stored as the largest unsigned
    // value, and turns back into -1 when read as an int.
    HostInput in{HostPointerWheel, static_cast<unsigned>(notches), 0};
    in.x = x;
    in.y = y;
    state.input.push_back(in);
}

void headless_click(int x, int y)
{
    headless_pointer(HostPointerDown, x, y);
    headless_pointer(HostPointerUp, x, y);
}
void headless_raise() { push(HostRaise, 0, 0); }
size_t headless_pending_input() { return state.input.size(); }

void headless_run_until_idle() { pump_until_idle(); }

// From clock 1000, advancing 700 gives target 1700: a timer due at 1300, then 1600, then 1900 runs
// at the first two times, and the clock ends at 1700.
void headless_advance_ms(uint64_t ms)
{
    uint64_t target = state.clock_ms + ms;
    // What already waits runs at the present time first, as it may start or stop timers that the
    // loop then has to see.
    pump_until_idle();
    // The due time is asked for anew each turn, because handlers may change the timers.
    for (uint64_t due = next_timer_due(); due <= target; due = next_timer_due()) {
        // A timer already overdue runs at the present time, without turning the clock back.
        if (due > state.clock_ms)
            state.clock_ms = due;
        pump_until_idle();
    }
    state.clock_ms = target;
    // Runs what is left once more, now with the clock at the target.
    pump_until_idle();
}

uint64_t headless_now_ms() { return state.clock_ms; }
void headless_set_idle_hook(HeadlessIdleHook hook) { state.idle_hook = std::move(hook); }
void headless_set_now_ms(uint64_t ms)
{
    if (ms > state.clock_ms)
        state.clock_ms = ms;
}
bool headless_quit(int *exit_code) { return quit_requested(exit_code); }

const Surface &headless_screen() { return state.frame; }
const std::vector<HostRect> &headless_last_present_rects() { return state.last_changed; }

unsigned headless_present_count() { return state.presents; }
uint32_t headless_pixel(int x, int y)
{
    const Surface &f = state.frame;
    if (x < 0 || y < 0 || x >= f.width || y >= f.height)
        return 0;
    return f.row(y)[x];
}
std::string headless_title() { return state.title; }
std::string headless_status() { return utf8_from_wide(state.status); }

std::string headless_key_help(unsigned vk)
{
    auto found = state.key_help.find(vk);
    return found == state.key_help.end() ? std::string() : utf8_from_wide(found->second);
}

// Read from the layer at the moment of the call, so it does not depend on host_tape_changed having
// been called.
std::vector<std::string> headless_tape_lines()
{
    std::vector<std::string> lines;
    for (int i = 0; i < desktop_tape_count(); ++i)
        lines.push_back(utf8_from_wide(desktop_tape_line(i)));
    return lines;
}
int headless_tape_selected() { return desktop_tape_selected(); }
std::string headless_tape_clear_label() { return utf8_from_wide(desktop_tape_clear_label()); }
unsigned headless_tape_change_count() { return state.tape_changes; }
void headless_tape_pick(int line) { push(HostTapePick, static_cast<unsigned>(line), 0); }
void headless_tape_clear() { push(HostTapeClear, 0, 0); }

// The same slot the program copies to, so the later of the two writes is what a paste finds.
void headless_set_clipboard(const std::string &text) { state.clipboard = text; }
void headless_clear_clipboard() { state.clipboard.reset(); }
bool headless_clipboard(std::string *text) { return host_clipboard_get(text); }

const PlatformRecords &headless_records() { return platform_records(); }
void headless_clear_records() { platform_records() = PlatformRecords{}; }

void headless_fail_next_file_call(unsigned skip)
{
    platform_fail_next(PlatformFault::FileCall, skip);
}
void headless_fail_next_registry_call(unsigned skip)
{
    platform_fail_next(PlatformFault::RegistryCall, skip);
}
void headless_fail_next_registry_rename() { platform_fail_next(PlatformFault::AtomicRename); }

// Leaves locks_held alone: a lock this process already took stays its own, and only later requests
// are refused.
void headless_set_lock_held_elsewhere(const std::string &name, bool held)
{
    if (held)
        state.locks_elsewhere.insert(name);
    else
        state.locks_elsewhere.erase(name);
}
// Independent of the locks, so a test can also pretend a process that holds the lock but has no
// window.
void headless_set_window_elsewhere(const std::string &class_name, bool exists)
{
    if (exists)
        state.windows_elsewhere.insert(class_name);
    else
        state.windows_elsewhere.erase(class_name);
}
const std::vector<std::string> &headless_raise_requests() { return state.raise_requests; }
unsigned headless_raise_count() { return state.raises; }
bool headless_class_published(const std::string &class_name)
{
    return state.published.count(class_name) != 0;
}
bool headless_lock_held(const std::string &name) { return state.locks_held.count(name) != 0; }
