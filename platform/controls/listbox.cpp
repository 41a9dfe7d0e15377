// The single-selection list box: items with their data, the sorted style,
// selection, LBN_SELCHANGE on a change the user makes. A list box one line
// high is the smartphone's spinner (its up-down buddy draws the arrows and
// turns Left/Right into steps); a taller one is a list that Up/Down move through.
// The sorted style orders as the phone does for a Russian user: case ignored,
// symbols before digits, digits before letters, Latin before Cyrillic, Ё
// right after Е. Not imitated: multiple selection, owner drawing, columns,
// other locales' collation.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/control_paint.h"
#include "platform/controls/controls.h"
#include "platform/controls/controls_internal.h"
#include "platform/kernel/wide_string.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"
#include "platform/user/window_object.h"

namespace {

// Keeps a list box's items, selection and scroll position, and draws them as a one-line spinner or
// a scrolling list, whichever the window's present height calls for. Messages enter at
// listbox_window_proc, which fetches the window's ListState and passes it to the helpers. Changes
// to the items or the selection end in selection_changed, which scrolls, repaints and tells the
// up-down. Steps by key or arrow go through listbox_step, the one place that sends LBN_SELCHANGE;
// a selection set by message is not reported to the parent.
const int scroll_bar_width = 4;  // pixels of the drawn scroll bar of a tall list

struct ListItem {
    std::u16string text;
    LPARAM data = 0;
};

struct ListState {
    std::vector<ListItem> items;
    int selection = -1;
    int top = 0;  // the first item shown by a tall list
    HWND updown = nullptr;
    int clicked = -1;  // the item of the last click, for a double click
    DWORD clicked_at = 0;
};

const DWORD double_click_ms = 500;  // what the real system allows by default

ListState *list_state(HWND window) { return family_state_of<ListState>(window); }

// Where a character sorts: its group first (symbols, digits, Latin, Cyrillic,
// other letters), then its place in the group, letter case folded.
unsigned collation_weight(char16_t c)
{
    enum Group : unsigned { Symbol, Digit, Latin, Cyrillic, OtherLetter };
    // The group sits above the low 16 bits, so it outweighs any place: '9' gives 0x10039 and 'a'
    // gives 0x20061. A place must therefore fit in 16 bits.
    auto weight = [](Group g, unsigned place) { return g << 16 | place; };
    if (c >= u'0' && c <= u'9')
        return weight(Digit, c);
    // Setting bit 0x20 turns a Latin capital into its small letter: 'A' 0x41 becomes 0x61.
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
        return weight(Latin, c | 0x20);
    // Places in the Russian alphabet are doubled to leave a gap between neighbours: Е is 10, Ж is
    // 12, and Ё takes 11. This test comes before the general Cyrillic range below, which would
    // otherwise catch Ё.
    if (c == u'Ё' || c == u'ё')
        return weight(Cyrillic, 2 * (u'е' - u'а') + 1);  // between Е and Ж
    if (c >= u'А' && c <= u'Я')
        return weight(Cyrillic, 2 * (c - u'А'));
    if (c >= u'а' && c <= u'я')
        return weight(Cyrillic, 2 * (c - u'а'));
    // Я has place 62, while the lowest place here is 0x500.
    if (c >= 0x0400 && c <= 0x04FF)
        return weight(Cyrillic, 0x100 + c);  // the other Cyrillic letters after Я
    // Capitals up to 0xDE fold by the same bit: 0xC0 becomes 0xE0, and adding 0x100 gives 0x1E0,
    // well past z at 0x7A. The signs × and ÷ lie inside the range but are left to the symbols.
    if (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7)  // accented Latin after z
        return weight(Latin, 0x100 + (c <= 0x00DE ? c | 0x20 : c));
    return weight(c < 0x0370 ? Symbol : OtherLetter, c);
}

// <0, 0, >0 as a sorts before, with or after b.
int collate(const std::u16string &a, const std::u16string &b)
{
    // The first pair of characters with different weights decides, so "10" sorts before "2". If
    // there is none, the shorter text goes first; texts that differ only in the case of Latin or
    // Russian letters count as equal.
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned x = collation_weight(a[i]), y = collation_weight(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// The line height is never 0, so visible_rows can divide by this.
int item_height(HWND window) { return control_line_height(window) + 2; }

int visible_rows(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    // The 2 pixels taken off are the frame's top and bottom lines: a client 52 high with items of
    // 17 shows 50 / 17 = 2 rows. The minimum of 1 keeps Page Up and Page Down moving in a very low
    // window.
    return std::max(1, static_cast<int>(client.bottom - client.top - 2) / item_height(window));
}

// Decided afresh from the current size, so resizing can turn one form into the other. With items
// of 17 pixels, a client 33 high is a spinner and one 34 high is a list.
bool is_spinner(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return client.bottom - client.top < 2 * item_height(window);
}

int count_of(const ListState &s) { return static_cast<int>(s.items.size()); }

void keep_selection_visible(HWND window, ListState &s)
{
    int rows = visible_rows(window);
    // Scrolls no further than needed: with 5 rows, top 0 and selection 7, top becomes 3 and items
    // 3 to 7 show.
    if (s.selection >= 0) {
        if (s.selection < s.top)
            s.top = s.selection;
        else if (s.selection >= s.top + rows)
            s.top = s.selection - rows + 1;
    }
    // Runs without a selection too, since deleting items can leave top too far down. With 8 items
    // and 5 rows top is at most 3; with fewer items than rows the difference is negative and top
    // becomes 0.
    s.top = std::max(0, std::min(s.top, count_of(s) - rows));
}

// Call this after items and selection have their new values: it scrolls by them, and the up-down
// may read them to grey its arrows.
void selection_changed(HWND window, ListState &s)
{
    keep_selection_visible(window, s);
    InvalidateRect(window, nullptr, TRUE);
    if (s.updown)
        updown_buddy_changed(s.updown);
}

std::u16string text_arg(LPARAM lparam)
{
    LPCWSTR text = reinterpret_cast<LPCWSTR>(lparam);
    return text ? std::u16string(text) : std::u16string();
}

// index must already lie in 0 to count, both included; the callers see to that.
LRESULT insert_at(HWND window, ListState &s, int index, LPARAM text)
{
    // The text is copied inside the try as well, so running out of memory there or in the vector
    // answers LB_ERRSPACE before the selection is touched.
    try {
        s.items.insert(s.items.begin() + index, ListItem{text_arg(text), 0});
    } catch (const std::bad_alloc &) {
        return LB_ERRSPACE;
    }
    // The selection stays with its item: with item 2 selected, inserting at 2 makes it 3, while
    // inserting at 3 leaves it. No selection (-1) is below every index and stays as it is.
    if (s.selection >= index)
        ++s.selection;
    selection_changed(window, s);
    return index;
}

LRESULT add_string(HWND window, ListState &s, LPARAM text)
{
    int index = count_of(s);
    if (GetWindowLongW(window, GWL_STYLE) & LBS_SORT) {
        // After the items that compare equal, as the real control places them.
        std::u16string key = text_arg(text);
        // A binary search, so it relies on the items already being in collate order; insert_string
        // puts an item where it is told, whatever the style. Adding "b" to "a", "B", "c" gives
        // index 2, after the equal "B".
        auto at = std::upper_bound(s.items.begin(), s.items.end(), key,
                                   [](const std::u16string &k, const ListItem &item) {
                                       return collate(k, item.text) < 0;
                                   });
        index = static_cast<int>(at - s.items.begin());
    }
    return insert_at(window, s, index, text);
}

LRESULT insert_string(HWND window, ListState &s, WPARAM wparam, LPARAM text)
{
    // -1 appends, as does an index equal to the count; anything else outside the list is refused.
    int index = static_cast<int>(wparam);
    if (index == -1)
        index = count_of(s);
    if (index < 0 || index > count_of(s))
        return LB_ERR;
    return insert_at(window, s, index, text);
}

LRESULT delete_string(HWND window, ListState &s, WPARAM wparam)
{
    int index = static_cast<int>(wparam);
    if (index < 0 || index >= count_of(s))
        return LB_ERR;
    s.items.erase(s.items.begin() + index);
    // Deleting the selected item leaves nothing selected rather than choosing a neighbour. A
    // selection further down moves up by one to stay on its item.
    if (s.selection == index)
        s.selection = -1;
    else if (s.selection > index)
        --s.selection;
    selection_changed(window, s);
    return count_of(s);
}

// An index outside the list (or -1) leaves nothing selected; -1 answers LB_ERR
// although it is no error, as the real control does.
LRESULT set_cur_sel(HWND window, ListState &s, WPARAM wparam)
{
    int index = static_cast<int>(wparam);
    bool valid = index >= 0 && index < count_of(s);
    s.selection = valid ? index : -1;
    selection_changed(window, s);
    return valid ? index : LB_ERR;
}

// The buffer's size is not passed, so the caller must provide room for the text and its closing
// zero, one more than LB_GETTEXTLEN answers.
LRESULT get_text(const ListState &s, WPARAM wparam, LPARAM buffer)
{
    int index = static_cast<int>(wparam);
    if (index < 0 || index >= count_of(s) || !buffer)
        return LB_ERR;
    const std::u16string &text = s.items[index].text;
    LPWSTR out = reinterpret_cast<LPWSTR>(buffer);
    std::copy(text.begin(), text.end(), out);
    out[text.size()] = 0;
    return static_cast<LRESULT>(text.size());
}

// Searches from the item after start round to start itself.
LRESULT find_string_exact(const ListState &s, WPARAM wparam, LPARAM text)
{
    int n = count_of(s);
    int start = static_cast<int>(wparam);
    // An unusable start counts as -1, which searches from the first item.
    if (start < -1 || start >= n)
        start = -1;
    std::u16string key = text_arg(text);
    // With 4 items and start 2 the order is 3, 0, 1, 2. An empty list never enters the loop, so
    // there is no division by zero. The whole text must match, ignoring case; this comparison is
    // separate from collate.
    for (int k = 1; k <= n; ++k) {
        int i = (start + k) % n;
        if (wide_compare_nocase(s.items[i].text.c_str(), key.c_str()) == 0)
            return i;
    }
    return LB_ERR;
}

LRESULT item_data(ListState &s, WPARAM wparam, LPARAM data, bool set)
{
    int index = static_cast<int>(wparam);
    if (index < 0 || index >= count_of(s))
        return LB_ERR;
    // The stored value is returned as it is, so data of -1 looks the same as LB_ERR to the caller.
    if (!set)
        return s.items[index].data;
    s.items[index].data = data;
    return 0;
}

// A missing up-down counts as not vertical, which lets dialog_code pass its handle unchecked.
bool updown_is_vertical(HWND updown)
{
    return updown && !(GetWindowLongW(updown, GWL_STYLE) & UDS_HORZ);
}

void on_key_down(HWND window, ListState &s, WPARAM vk)
{
    if (!IsWindowEnabled(window))
        return;
    // The spinner leaves the choice of keys to its up-down, which knows its own direction. Without
    // an up-down the keys do nothing here.
    if (is_spinner(window)) {
        if (s.updown)
            updown_arrow_key(s.updown, static_cast<UINT>(vk));
        return;
    }
    // Steps stop at the ends, so a step of the whole count is enough for Home and End: from item 3
    // of 10, -10 lands on 0 and +10 on 9.
    switch (vk) {
    case VK_UP: listbox_step(window, -1, false); break;
    case VK_DOWN: listbox_step(window, 1, false); break;
    case VK_PRIOR: listbox_step(window, -visible_rows(window), false); break;
    case VK_NEXT: listbox_step(window, visible_rows(window), false); break;
    case VK_HOME: listbox_step(window, -count_of(s), false); break;
    case VK_END: listbox_step(window, count_of(s), false); break;
    default: break;
    }
}

bool notifies(HWND window) { return GetWindowLongW(window, GWL_STYLE) & LBS_NOTIFY; }

// A click: the focus, and in a tall list the item under it; a second click
// on the same item soon after is a double click (LBN_DBLCLK).
void on_button_down(HWND window, ListState &s, LPARAM lparam)
{
    if (!IsWindowEnabled(window))
        return;
    SetFocus(window);
    if (is_spinner(window))
        return;  // its arrows turn it
    int border = (GetWindowLongW(window, GWL_STYLE) & WS_BORDER) ? 1 : 0;
    int y = static_cast<short>(HIWORD(lparam)) - border;
    int index = y < 0 ? -1 : s.top + y / item_height(window);
    if (index < 0 || index >= count_of(s))
        return;
    DWORD now = GetTickCount();
    bool twice = index == s.clicked && now - s.clicked_at <= double_click_ms;
    s.clicked = twice ? -1 : index;
    s.clicked_at = now;
    if (index != s.selection) {
        s.selection = index;
        selection_changed(window, s);
        if (notifies(window))
            notify_parent(window, LBN_SELCHANGE);
    }
    if (twice && notifies(window))
        notify_parent(window, LBN_DBLCLK);
}

// The wheel moves the selection of a list, and turns a spinner as its arrows do.
void on_wheel(HWND window, ListState &s, WPARAM wparam)
{
    int notches = static_cast<short>(HIWORD(wparam)) / WHEEL_DELTA;
    if (!IsWindowEnabled(window) || notches == 0)
        return;
    if (is_spinner(window) && s.updown)
        updown_step(s.updown, -notches);
    else if (!is_spinner(window))
        listbox_step(window, -notches, false);
}

LRESULT dialog_code(HWND window, const ListState &s)
{
    // Lists and vertical spinners keep the arrow keys from the dialog.
    if (!is_spinner(window) || updown_is_vertical(s.updown))
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    return 0;  // a horizontal spinner: Up/Down move on to the next control
}

void draw_item(ControlCanvas &canvas, const RECT &row, const std::u16string &text, bool selected)
{
    uint32_t ink = canvas.enabled ? control_text : control_disabled_text;
    if (selected && canvas.enabled) {
        canvas_fill(canvas, row, canvas.focused ? control_highlight : control_inactive_highlight);
        if (canvas.focused)
            ink = control_highlight_text;
    }
    RECT place{row.left + 2, row.top, row.right - 2, row.bottom};
    canvas_text(canvas, place, text.data(), static_cast<int>(text.size()), ink,
                DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void paint_spinner(ControlCanvas &canvas, const ListState &s, const RECT &inner)
{
    // The focused spinner is shown highlighted as a whole, as on the phone.
    if (canvas.focused && canvas.enabled)
        canvas_fill(canvas, inner, control_highlight);
    if (s.selection >= 0) {
        const std::u16string &text = s.items[s.selection].text;
        uint32_t ink = !canvas.enabled  ? control_disabled_text
                       : canvas.focused ? control_highlight_text
                                        : control_text;
        RECT place{inner.left + 2, inner.top, inner.right - 2, inner.bottom};
        canvas_text(canvas, place, text.data(), static_cast<int>(text.size()), ink,
                    DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

void paint_list(HWND window, ControlCanvas &canvas, const ListState &s, RECT inner)
{
    int h = item_height(window);
    int rows = visible_rows(window);
    // The bar appears only when the style asks for it and some items do not fit, so the count
    // divided by below is never 0.
    if ((GetWindowLongW(window, GWL_STYLE) & WS_VSCROLL) && count_of(s) > rows) {
        RECT track{inner.right - scroll_bar_width, inner.top, inner.right, inner.bottom};
        // Narrowed before the rows are drawn, so that they end where the bar begins. inner is this
        // function's own copy.
        inner.right = track.left;
        int span = track.bottom - track.top;
        // The thumb covers the share of items in view: with 20 items, 5 rows, top 10 and a track
        // of 100 pixels it runs from 50 to 75.
        int thumb_top = track.top + span * s.top / count_of(s);
        int thumb_bottom = track.top + span * std::min(count_of(s), s.top + rows) / count_of(s);
        canvas_fill(canvas, track, control_inactive_highlight);
        canvas_fill(canvas, RECT{track.left, thumb_top, track.right, thumb_bottom}, control_frame);
    }
    // One row more than fits whole is drawn, to fill the strip left at the bottom. With 40 pixels
    // inside and items of 17, rows is 2 and the third row gets the pixels from 34 to 40.
    for (int i = s.top; i < count_of(s) && i < s.top + rows + 1; ++i) {
        int y = inner.top + (i - s.top) * h;
        draw_item(canvas, RECT{inner.left, y, inner.right, std::min<LONG>(y + h, inner.bottom)},
                  s.items[i].text, i == s.selection);
    }
    if (canvas.focused && s.selection < 0)
        canvas_frame(canvas, inner,
                     control_focus_frame);  // where the focus is, without a selection
}

void paint(HWND window, ListState &s)
{
    ControlCanvas canvas;
    if (begin_control_paint(window, canvas)) {
        RECT client{};
        GetClientRect(window, &client);
        // The whole client must be filled, because WM_ERASEBKGND is answered as done without
        // drawing anything.
        canvas_fill(canvas, client, control_background);
        RECT inner = client;
        // A spinner is always boxed, like the up-down arrows beside it.
        bool spinner = is_spinner(window);
        if ((GetWindowLongW(window, GWL_STYLE) & WS_BORDER) || (spinner && s.updown)) {
            canvas_frame(canvas, client, canvas.focused ? control_focus_frame : control_frame);
            // Contents start one pixel in, so highlights and text do not cover the frame.
            inner = RECT{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
        }
        if (spinner)
            paint_spinner(canvas, s, inner);
        else
            paint_list(window, canvas, s, inner);
    }
    end_control_paint(canvas);
}

}  // namespace

bool is_listbox(HWND window) { return is_control_class(window, WC_LISTBOXW); }

// The class is checked before the state is fetched, so another kind of window is ignored here
// instead of being treated as a list.
void listbox_set_updown(HWND list, HWND updown)
{
    if (ListState *s = is_listbox(list) ? list_state(list) : nullptr)
        s->updown = updown;
}

HWND listbox_updown(HWND list)
{
    ListState *s = is_listbox(list) ? list_state(list) : nullptr;
    return s ? s->updown : nullptr;
}

bool listbox_step(HWND list, int step, bool wrap)
{
    ListState *s = is_listbox(list) ? list_state(list) : nullptr;
    if (!s || s->items.empty() || step == 0)
        return false;
    int n = count_of(*s);
    int next;
    // With no selection, stepping back with wrap starts at the last item, and any other step at
    // the first. Wrapping adds n because % keeps the sign: from item 0 of 5, step -1 gives -1,
    // then 4. Without wrap the result is held between 0 and n - 1.
    if (s->selection < 0)
        next = step > 0 || !wrap ? 0 : n - 1;  // nothing chosen yet: start at an end
    else if (wrap)
        next = ((s->selection + step) % n + n) % n;
    else
        next = std::max(0, std::min(n - 1, s->selection + step));
    // At an end, or when wrapping comes back to the same item, nothing is repainted or sent.
    if (next == s->selection)
        return false;
    s->selection = next;
    // Everything is settled before the parent hears of it, as its handler may ask for the
    // selection or change the list at once. s is not used after that call.
    selection_changed(list, *s);
    // Without LBS_NOTIFY the selection still moves, but the parent is not told.
    if (GetWindowLongW(list, GWL_STYLE) & LBS_NOTIFY)
        notify_parent(list, LBN_SELCHANGE);
    return true;
}

LRESULT listbox_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    ListState *s = list_state(window);
    if (!s)
        return 0;
    switch (message) {
    case LB_ADDSTRING: return add_string(window, *s, lparam);
    case LB_INSERTSTRING: return insert_string(window, *s, wparam, lparam);
    case LB_DELETESTRING: return delete_string(window, *s, wparam);
    case LB_RESETCONTENT:
        s->items.clear();
        s->selection = -1;
        s->top = 0;
        selection_changed(window, *s);
        return 0;
    case LB_GETCOUNT: return count_of(*s);
    case LB_GETCURSEL: return s->selection >= 0 ? s->selection : LB_ERR;
    case LB_SETCURSEL: return set_cur_sel(window, *s, wparam);
    case LB_GETTEXT: return get_text(*s, wparam, lparam);
    case LB_GETTEXTLEN: {
        int index = static_cast<int>(wparam);
        if (index < 0 || index >= count_of(*s))
            return LB_ERR;
        return static_cast<LRESULT>(s->items[index].text.size());
    }
    case LB_FINDSTRINGEXACT: return find_string_exact(*s, wparam, lparam);
    case LB_GETITEMDATA: return item_data(*s, wparam, lparam, false);
    case LB_SETITEMDATA: return item_data(*s, wparam, lparam, true);
    case WM_KEYDOWN: on_key_down(window, *s, wparam); return 0;
    case WM_LBUTTONDOWN: on_button_down(window, *s, lparam); return 0;
    case WM_MOUSEWHEEL: on_wheel(window, *s, wparam); return 0;
    case WM_GETDLGCODE: return dialog_code(window, *s);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        InvalidateRect(window, nullptr, TRUE);
        if (s->updown)
            updown_buddy_changed(s->updown);
        return 0;
    case WM_SIZE: selection_changed(window, *s); return 0;
    case WM_SETFONT:
    case WM_ERASEBKGND: return control_default_proc(window, message, wparam, lparam);
    case WM_GETFONT: {
        WindowObject *object = window_object(window);
        return reinterpret_cast<LRESULT>(object ? object->font : nullptr);
    }
    case WM_PAINT: paint(window, *s); return 0;
    default: return DefWindowProcW(window, message, wparam, lparam);
    }
}
