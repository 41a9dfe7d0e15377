// The one seam between the platform layer and the outside world: a record of
// the calls the layer makes of its host. Each program's main hands the layer
// one record (SDL2 for the desktop, the browser's page, headless for tests and
// the key-script tools); a record with a call missing is refused at start.
// Every call is made on the program's one thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host_input.h"
#include "platform/types.h"

struct HostRecord {
    const char *name;  // for messages: "SDL", "headless", ...
    // Milliseconds on a clock that only moves forward (virtual on the headless host).
    uint64_t (*now_ms)();
    // Takes the next input event. Waits until one arrives or the clock reaches
    // deadline_ms (host_forever: no deadline); false when the deadline came first.
    // An idle program spends its time here and uses no CPU.
    bool (*wait_input)(HostInput *out, uint64_t deadline_ms);
    // Lets ms pass (Sleep). The headless host only advances its clock.
    void (*sleep_ms)(uint32_t ms);
    // Shows a frame of the phone screen: width x height pixels, 0x00RRGGBB, rows
    // top-down. Called only when something changed; changed lists the count
    // rectangles outside which the frame is the one shown before (null: any of
    // it may have changed).
    void (*present)(const uint32_t *pixels, int width, int height, const HostRect *changed,
                    int count);
    // The title of the desktop window (UTF-8), and its icon: an icon group of a
    // module's resources (the main window's class icon).
    void (*set_title)(const std::string &title);
    void (*set_icon)(HMODULE module, WORD group_id);
    // The system clipboard as UTF-8 text. get: false when it holds no text.
    bool (*clipboard_set)(const std::string &text);
    bool (*clipboard_get)(std::string *text);
    // A per-user lock named name, held until the process ends. False when another
    // process holds it (or it cannot be made).
    bool (*instance_lock)(const std::string &name);
    // This process has (shown = true) or no longer has a top-level window of the
    // class, so that other processes of the same user can find it.
    void (*publish_window_class)(const std::string &class_name, bool shown);
    // Another running process of this user has published a window of the class.
    bool (*find_other_window)(const std::string &class_name);
    // Asks that process to raise its window (it receives HostRaise). False when
    // no such process answers.
    bool (*raise_other_window)(const std::string &class_name);
    // Brings this program's own window to the front.
    void (*raise_window)();
    // The desktop frame around the phone screen: the status line under the
    // screen, and the tooltip of the drawn key that presses phone key vk. Called
    // only when a text changed; a host without a frame keeps them for tests.
    void (*set_status)(const std::u16string &text);
    void (*set_key_help)(unsigned vk, const std::u16string &text);
    // The user's languages, best first, colon-separated ("en_US.UTF-8:ru",
    // "en-GB:en"); empty when none is set (the C locale).
    std::string (*languages)();
    // The tape beside the screen changed: its lines, the line selected or the
    // label of its "clear" control (desktop_tape_* below say what it holds now).
    // A click on a line or on "clear" comes back as HostTapePick or HostTapeClear.
    void (*tape_changed)();
};

// Makes host the one the layer calls from now on, before anything else runs.
// A record with a call missing is refused: false, with a message on stderr
// naming the host and the call, and the layer keeps the host it had.
bool platform_use_host(const HostRecord &host);
// Whether a host was handed over (the desktop frame's drawing runs in tests without one).
bool host_handed_over();
// The host in use, for the layer's families. A layer call before any host was
// handed over stops the program with a message.
const HostRecord &host();

// Asked by a host, not called on it: what the program said the status line
// adds after the name of a PC key that presses nothing (empty: such a key
// shows nothing; set_desktop_unused_key_text).
std::u16string desktop_unused_key_text();
// Asked by a host: the desktop frame's tape, the oldest line first; "" for a
// line that is not there; the selected line, -1 for none.
int desktop_tape_count();
std::u16string_view desktop_tape_line(int i);
int desktop_tape_selected();
std::u16string_view desktop_tape_clear_label();
