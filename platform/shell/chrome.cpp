// The shell's screen chrome: the title strip, the soft-key strip with the two
// labels of the topmost window's menu bar, and the keys the shell takes before
// they become messages (soft keys, keys of an open popup, a taken-over Back).
// Not imitated: the status icons of the title strip, soft-key images.
#include <map>

#include "platform/gdi/text_render.h"
#include "platform/recycler.h"
#include "platform/reset_hook.h"
#include "platform/screen_geometry.h"
#include "platform/shell/frame_tape_input.h"
#include "platform/shell/menu_popup.h"
#include "platform/shell/menubar.h"
#include "platform/shell/menubar_object.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/shell_hooks.h"
#include "platform/user/window_object.h"

namespace {

const TextFont strip_font{12, true};
const int strip_padding = 4;  // pixels between a label and the screen edge
const uint32_t colour_strip = 0x1C3C78;
const uint32_t colour_strip_text = 0xFFFFFF;
const uint32_t colour_strip_disabled = 0x8090B0;
const uint32_t colour_label_open = 0xFFFFFF;  // the soft key whose popup is open
const uint32_t colour_label_open_text = 0x1C3C78;
const uint32_t colour_strip_divider = 0x5070A8;

// Keys whose press the shell took, so that their release is the shell's too.
enum class Taker { Popup, SoftKey, BackHotkey, Swallowed };
struct TakenKey {
    Taker taker;
    HWND owner;  // BackHotkey: the window that got the press
};
// its nodes recycled: a key press takes and gives back an entry
std::map<unsigned, TakenKey, std::less<unsigned>,
         RecyclingAllocator<std::pair<const unsigned, TakenKey>>>
    taken_keys;
bool pointer_taken = false;  // the shell took the last press, so its release is the shell's too

void reset_chrome()
{
    popup_close();
    taken_keys.clear();
    pointer_taken = false;
}

[[maybe_unused]] const int reset_added = add_reset_hook(reset_chrome);

int soft_key_index(unsigned vk)
{
    if (vk == VK_TSOFT1)
        return 0;
    if (vk == VK_TSOFT2)
        return 1;
    return -1;
}

HWND topmost_bar() { return menu_bar_of(topmost_window()); }

// A popup left open on a window that is no longer on top is closed.
void close_stale_popup()
{
    if (popup_is_open() && popup_bar() != topmost_bar())
        popup_close();
}

// A soft key on the topmost window: the same key again closes its popup, a
// drop-down button opens its popup, a plain one posts its command. False when
// the window has no menu bar, so the key goes on as an ordinary key.
bool press_soft_key(int index)
{
    HWND bar = topmost_bar();
    MenuBarState *state = menu_bar_state(bar);
    if (!state)
        return false;
    bool was_open = popup_bar() == bar && popup_button() == index;
    popup_close();
    if (was_open || index >= static_cast<int>(state->buttons.size()))
        return true;
    const MenuBarButton &button = state->buttons[index];
    if (!(button.state & TBSTATE_ENABLED))
        return true;
    if ((button.style & TBSTYLE_DROPDOWN) && button.popup) {
        popup_open(bar, index);
        return true;
    }
    PostMessageW(state->owner, WM_COMMAND, MAKEWPARAM(button.command, 0), 0);
    return true;
}

void post_back_hotkey(HWND owner, bool release)
{
    if (IsWindow(owner))
        PostMessageW(owner, WM_HOTKEY, 0, MAKELPARAM(release ? MOD_KEYUP : 0, VK_TBACK));
}

bool back_key_down(bool repeat)
{
    MenuBarState *state = menu_bar_state(topmost_bar());
    if (!state)
        return false;
    auto found = state->key_overrides.find(VK_TBACK);
    WORD flags = found == state->key_overrides.end() ? 0 : found->second;
    if (flags & SHMBOF_NOTIFY) {
        // auto-repeat is passed on as further presses, as the real shell does
        post_back_hotkey(state->owner, false);
        if (!repeat)
            taken_keys[VK_TBACK] = TakenKey{Taker::BackHotkey, state->owner};
        return true;
    }
    if (flags & SHMBOF_NODEFAULT) {
        taken_keys[VK_TBACK] = TakenKey{Taker::Swallowed, nullptr};
        return true;
    }
    return false;
}

// The PC keyboard's Escape cancels a dialog (the dialog manager makes it
// IDCANCEL) instead of being the Back key the dialog's menu bar took over.
bool desktop_escape_in_dialog(const HostInput &input)
{
    return input.key == VK_ESCAPE && input.scan == host_scan_escape &&
           is_dialog_window(topmost_window());
}

bool key_down(const HostInput &input)
{
    unsigned vk = input.key;
    auto previous = taken_keys.find(vk);
    bool repeat = previous != taken_keys.end();
    int soft = soft_key_index(vk);
    close_stale_popup();
    if (soft >= 0) {
        if (repeat && previous->second.taker == Taker::SoftKey)
            return true;  // holding a soft key does not open and close its popup
        if (!press_soft_key(soft))
            return false;
        taken_keys[vk] = TakenKey{Taker::SoftKey, nullptr};
        return true;
    }
    if (popup_is_open()) {
        popup_key(vk);
        taken_keys[vk] = TakenKey{Taker::Popup, nullptr};
        return true;
    }
    if (desktop_escape_in_dialog(input))
        return false;
    if (vk == VK_TBACK && (!repeat || previous->second.taker == Taker::BackHotkey))
        return back_key_down(repeat);
    return repeat && previous->second.taker != Taker::BackHotkey;
}

bool key_up(unsigned vk)
{
    auto found = taken_keys.find(vk);
    if (found == taken_keys.end())
        return popup_is_open();
    TakenKey taken = found->second;
    taken_keys.erase(found);
    if (taken.taker == Taker::BackHotkey)
        post_back_hotkey(taken.owner, true);
    return true;
}

// The soft key under a point of the soft-key strip, as its label is drawn; -1 elsewhere.
int soft_key_at(int x, int y)
{
    if (y < screen_height - softkey_strip_height || y >= screen_height || x < 0 ||
        x >= screen_width)
        return -1;
    return x < screen_width / 2 ? 0 : 1;
}

// A finger where the phone's shell draws: the soft-key labels act as the soft
// keys, an open popup takes the pointer, a press outside it closes it.
bool pointer_input(const HostInput &input)
{
    close_stale_popup();
    switch (input.kind) {
    case HostPointerMove: return popup_pointer_move(input.x, input.y) || popup_is_open();
    case HostPointerDown: {
        int soft = soft_key_at(input.x, input.y);
        pointer_taken = true;
        if (soft >= 0 && topmost_bar()) {
            press_soft_key(soft);
            return true;
        }
        if (popup_pointer_press(input.x, input.y))
            return true;
        if (popup_is_open()) {
            popup_close();  // the press only closes it, as on the desktop
            return true;
        }
        pointer_taken = false;
        return false;
    }
    case HostPointerUp: {
        bool taken = pointer_taken;
        pointer_taken = false;
        return taken;
    }
    default: return false;
    }
}

void fill(Surface &s, int left, int top, int right, int bottom, uint32_t colour)
{
    left = left < 0 ? 0 : left;
    top = top < 0 ? 0 : top;
    right = right > s.width ? s.width : right;
    bottom = bottom > s.height ? s.height : bottom;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            s.row(y)[x] = colour;
}

void draw_title_strip(Surface &screen, HWND topmost)
{
    fill(screen, 0, 0, screen.width, title_strip_height, colour_strip);
    WindowObject *window = window_object(topmost);
    if (!window || window->text.empty())
        return;
    RECT strip{0, 0, screen.width, title_strip_height};
    draw_text(screen, strip,
              RECT{strip_padding, 0, screen.width - strip_padding, title_strip_height},
              window->text.c_str(), static_cast<int>(window->text.size()), strip_font,
              colour_strip_text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, false, 0);
}

void draw_label(Surface &screen, const MenuBarButton &button, bool open, RECT cell, UINT align)
{
    uint32_t text = colour_strip_text;
    if (open) {
        fill(screen, cell.left, cell.top, cell.right, cell.bottom, colour_label_open);
        text = colour_label_open_text;
    } else if (!(button.state & TBSTATE_ENABLED)) {
        text = colour_strip_disabled;
    }
    RECT inner{cell.left + strip_padding, cell.top, cell.right - strip_padding, cell.bottom};
    draw_text(screen, cell, inner, button.text.c_str(), static_cast<int>(button.text.size()),
              strip_font, text, align | DT_VCENTER | DT_SINGLELINE, false,
              0);  // labels keep their '&' prefixes
}

void draw_softkey_strip(Surface &screen, HWND topmost)
{
    int top = screen.height - softkey_strip_height;
    int middle = screen.width / 2;
    fill(screen, 0, top, screen.width, screen.height, colour_strip);
    MenuBarState *state = menu_bar_state(menu_bar_of(topmost));
    if (!state)
        return;
    fill(screen, middle, top + 4, middle + 1, screen.height - 4, colour_strip_divider);
    const RECT cells[2] = {RECT{0, top, middle, screen.height},
                           RECT{middle + 1, top, screen.width, screen.height}};
    const UINT aligns[2] = {DT_LEFT, DT_RIGHT};
    for (size_t i = 0; i < state->buttons.size() && i < 2; ++i)
        draw_label(screen, state->buttons[i],
                   popup_bar() == menu_bar_of(topmost) && popup_button() == static_cast<int>(i),
                   cells[i], aligns[i]);
}

}  // namespace

bool shell_filter_input(const HostInput &input)
{
    if (tape_filter_input(input))
        return true;
    switch (input.kind) {
    case HostKeyDown: return key_down(input);
    case HostKeyUp: return key_up(input.key);
    case HostChar: return popup_is_open();  // an open popup takes every key
    case HostPointerMove:
    case HostPointerDown:
    case HostPointerUp: return pointer_input(input);
    default: return false;
    }
}

bool shell_press_soft_key(int index) { return press_soft_key(index); }

void shell_draw_chrome(Surface &screen, HWND topmost)
{
    if (popup_is_open() && popup_bar() != menu_bar_of(topmost))
        popup_close();
    draw_title_strip(screen, topmost);
    draw_softkey_strip(screen, topmost);
    popup_draw(screen);
}
