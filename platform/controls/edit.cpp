// The single-line edit control: text, caret, selection, typing, the clipboard
// shortcuts (Ctrl+C, Ctrl+V, Ctrl+X through the host clipboard), Ctrl+A, notifications
// to the parent and horizontal scrolling that keeps the caret in view.
// Not imitated: multi-line edits, undo, word moves, password characters, and
// the alignment styles (text is always drawn from the left).
//
// ES_NUMBER filters typed characters to digits, as the real control does;
// pasted and program-set text is taken unfiltered (the clipboard edit has
// ES_NUMBER and must take "123.5" or "ff").

#include <algorithm>
#include <string>

#include "platform/controls/control_paint.h"
#include "platform/controls/controls.h"
#include "platform/controls/controls_internal.h"
#include "platform/host.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_object.h"
#include "platform/utf.h"

namespace {

const size_t edit_default_limit = 30000;  // characters; what the real control allows by default
const int edit_margin = 2;                // pixels between the frame and the text

struct EditState {
    size_t caret = 0;
    size_t anchor = 0;         // the other end of the selection (== caret: none)
    size_t first_visible = 0;  // horizontal scroll: the first character drawn
    size_t limit = edit_default_limit;
    LPARAM input_mode = 0;  // EM_SETINPUTMODE: kept, keys are not remapped
};

struct Edit {
    HWND window;
    WindowObject *object;
    EditState *state;
    std::u16string &text() { return object->text; }
    size_t sel_start() const { return std::min(state->caret, state->anchor); }
    size_t sel_end() const { return std::max(state->caret, state->anchor); }
    bool has_selection() const { return state->caret != state->anchor; }
    bool can_change() const { return !(object->style & (ES_READONLY | WS_DISABLED)); }
};

bool edit_of(HWND window, Edit &edit)
{
    EditState *state = family_state_of<EditState>(window);
    if (!state)
        return false;
    edit = Edit{window, window_object(window), state};
    return true;
}

int text_area_width(const Edit &e)
{
    RECT client{};
    GetClientRect(e.window, &client);
    return std::max(1, static_cast<int>(client.right - client.left) - 2 * edit_margin);
}

// Scrolls so that the caret lies inside the text area.
void keep_caret_visible(Edit &e)
{
    EditState &s = *e.state;
    size_t length = e.text().size();
    s.caret = std::min(s.caret, length);
    s.anchor = std::min(s.anchor, length);
    if (s.first_visible > s.caret)
        s.first_visible = s.caret;
    int width = text_area_width(e);
    const char16_t *text = e.text().data();
    auto span_width = [&](size_t from, size_t to) {
        return control_text_width(e.window, text + from, static_cast<int>(to - from));
    };
    if (span_width(s.first_visible, s.caret) < width)
        return;
    // Too wide: gather characters back from the caret while they fit, each
    // measured once, so a long paste costs time in its length, not its square.
    size_t first = s.caret;
    int used = 0;
    while (first > s.first_visible) {
        size_t from = first - 1;
        if (from > s.first_visible && text[from] >= 0xDC00 && text[from] < 0xE000 &&
            text[from - 1] >= 0xD800 && text[from - 1] < 0xDC00)
            --from;  // a pair is one character
        int w = span_width(from, first);
        if (used + w >= width)
            break;
        used += w;
        first = from;
    }
    // Each width is rounded on its own, so the sum may be a pixel or so off
    // the run's: settle on the first character from which the run fits.
    while (first > s.first_visible && span_width(first - 1, s.caret) < width)
        --first;
    while (first < s.caret && span_width(first, s.caret) >= width)
        ++first;
    s.first_visible = first;
}

void changed_view(Edit &e)
{
    keep_caret_visible(e);
    InvalidateRect(e.window, nullptr, TRUE);
}

void move_caret(Edit &e, size_t to, bool extend)
{
    e.state->caret = std::min(to, e.text().size());
    if (!extend)
        e.state->anchor = e.state->caret;
    changed_view(e);
}

// Replaces the selection with insert, cut to what the text limit leaves room
// for. notify: a change the user made (EN_CHANGE to the parent).
void replace_selection(Edit &e, std::u16string insert, bool notify)
{
    size_t start = e.sel_start();
    size_t end = e.sel_end();
    size_t kept = e.text().size() - (end - start);
    size_t room = e.state->limit > kept ? e.state->limit - kept : 0;
    if (insert.size() > room)
        insert.resize(room);
    if (insert.empty() && start == end)
        return;
    e.text().replace(start, end - start, insert);
    e.state->caret = e.state->anchor = start + insert.size();
    changed_view(e);
    if (notify)
        notify_parent(e.window, EN_CHANGE);
}

void copy_selection(Edit &e)
{
    if (!e.has_selection())
        return;  // the real control leaves the clipboard alone when nothing is selected
    host().clipboard_set(
        utf8_from_wide(e.text().substr(e.sel_start(), e.sel_end() - e.sel_start())));
}

// A single-line edit takes the clipboard's text up to its first line break.
std::u16string clipboard_line()
{
    std::string utf8;
    if (!host().clipboard_get(&utf8))
        return std::u16string();
    std::u16string text = wide_from_utf8(utf8);
    size_t stop = text.find_first_of(u"\r\n");
    if (stop != std::u16string::npos)
        text.resize(stop);
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char16_t c) { return c < 0x20 && c != u'\t'; }),
        text.end());
    return text;
}

void paste(Edit &e)
{
    if (e.can_change())
        replace_selection(e, clipboard_line(), true);
}

void cut(Edit &e)
{
    if (!e.can_change() || !e.has_selection())
        return;
    copy_selection(e);
    replace_selection(e, std::u16string(), true);
}

void delete_forward(Edit &e)
{
    if (!e.can_change())
        return;
    if (!e.has_selection() && e.state->caret < e.text().size())
        e.state->anchor = e.state->caret + 1;
    replace_selection(e, std::u16string(), true);
}

void backspace(Edit &e)
{
    if (!e.can_change())
        return;
    if (!e.has_selection() && e.state->caret > 0)
        e.state->anchor = e.state->caret - 1;
    replace_selection(e, std::u16string(), true);
}

bool key_down(int vk) { return GetKeyState(vk) < 0; }

void on_key_down(Edit &e, WPARAM vk)
{
    if (e.object->style & WS_DISABLED)
        return;
    bool shift = key_down(VK_SHIFT);
    bool control = key_down(VK_CONTROL);
    switch (vk) {
    case VK_LEFT:
        if (e.has_selection() && !shift)
            move_caret(e, e.sel_start(), false);
        else
            move_caret(e, e.state->caret > 0 ? e.state->caret - 1 : 0, shift);
        break;
    case VK_RIGHT:
        if (e.has_selection() && !shift)
            move_caret(e, e.sel_end(), false);
        else
            move_caret(e, e.state->caret + 1, shift);
        break;
    case VK_HOME: move_caret(e, 0, shift); break;
    case VK_END: move_caret(e, e.text().size(), shift); break;
    case VK_DELETE:
        if (shift)
            cut(e);
        else
            delete_forward(e);
        break;
    case VK_INSERT:
        if (control)
            copy_selection(e);
        else if (shift)
            paste(e);
        break;
    case 'C':
        if (control)
            copy_selection(e);
        break;
    case 'V':
        if (control)
            paste(e);
        break;
    case 'X':
        if (control)
            cut(e);
        break;
    case 'A':
        if (control) {
            e.state->anchor = 0;
            move_caret(e, e.text().size(), true);
        }
        break;
    default: break;
    }
}

// The character boundary nearest to x pixels of the client area.
size_t caret_at(Edit &e, int x)
{
    const std::u16string &text = e.text();
    size_t at = std::min(e.state->first_visible, text.size());
    int left = edit_margin;
    while (at < text.size()) {
        size_t next = at + 1;
        if (next < text.size() && text[at] >= 0xD800 && text[at] < 0xDC00)
            ++next;  // a pair is one character
        int w = control_text_width(e.window, text.data() + at, static_cast<int>(next - at));
        if (x < left + (w + 1) / 2)
            break;
        left += w;
        at = next;
    }
    return at;
}

// A click focuses the field and puts the caret where it was; a drag selects.
void on_pointer(Edit &e, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (e.object->style & WS_DISABLED)
        return;
    size_t at = caret_at(e, static_cast<short>(LOWORD(lparam)));
    if (message == WM_LBUTTONDOWN) {
        SetFocus(e.window);
        move_caret(e, at, key_down(VK_SHIFT));
    } else if (wparam & MK_LBUTTON) {
        move_caret(e, at, true);
    }
}

void on_char(Edit &e, WPARAM code)
{
    char16_t c = static_cast<char16_t>(code);
    if (c == 8) {
        backspace(e);
        return;
    }
    // Control characters and Ctrl+letter chords are shortcuts, never text.
    if (c < 0x20 || c == 0x7F || key_down(VK_CONTROL) || !e.can_change())
        return;
    if ((e.object->style & ES_NUMBER) && (c < u'0' || c > u'9'))
        return;
    replace_selection(e, std::u16string(1, c), true);
}

LRESULT set_text(Edit &e, LPCWSTR text)
{
    e.text() = text ? std::u16string(text) : std::u16string();
    // The real edit control leaves the caret at the start after WM_SETTEXT.
    e.state->caret = e.state->anchor = e.state->first_visible = 0;
    InvalidateRect(e.window, nullptr, TRUE);
    notify_parent(e.window, EN_CHANGE);
    return TRUE;
}

LRESULT get_text(Edit &e, WPARAM count, LPWSTR buffer)
{
    if (!buffer || count == 0)
        return 0;
    size_t n = std::min(static_cast<size_t>(count) - 1, e.text().size());
    std::copy_n(e.text().data(), n, buffer);
    buffer[n] = 0;
    return static_cast<LRESULT>(n);
}

LRESULT get_sel(Edit &e, WPARAM start_out, LPARAM end_out)
{
    DWORD start = static_cast<DWORD>(e.sel_start());
    DWORD end = static_cast<DWORD>(e.sel_end());
    if (start_out)
        *reinterpret_cast<DWORD *>(start_out) = start;
    if (end_out)
        *reinterpret_cast<DWORD *>(end_out) = end;
    return MAKELONG(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
}

// EM_SETSEL: start -1 removes the selection; an end of -1 (or past the text)
// means the end of the text. The caret goes to end.
LRESULT set_sel(Edit &e, WPARAM wstart, LPARAM lend)
{
    long long start = static_cast<int>(wstart);
    long long end = static_cast<int>(lend);
    long long length = static_cast<long long>(e.text().size());
    if (start < 0) {
        e.state->anchor = e.state->caret;
    } else {
        if (end < 0 || end > length)
            end = length;
        start = std::min(start, length);
        e.state->anchor = static_cast<size_t>(start);
        e.state->caret = static_cast<size_t>(end);
    }
    changed_view(e);
    return 0;
}

void paint(Edit &e)
{
    ControlCanvas canvas;
    if (begin_control_paint(e.window, canvas)) {
        RECT client{};
        GetClientRect(e.window, &client);
        canvas_fill(canvas, client, control_background);
        canvas_frame(canvas, client, canvas.focused ? control_focus_frame : control_frame);
        RECT area{client.left + edit_margin, client.top + 1, client.right - edit_margin,
                  client.bottom - 1};
        const std::u16string &text = e.text();
        size_t first = std::min(e.state->first_visible, text.size());
        uint32_t ink = canvas.enabled ? control_text : control_disabled_text;
        // Three runs: before, inside and after the selection (shown only with the
        // focus, unless ES_NOHIDESEL).
        bool show_selection =
            e.has_selection() && (canvas.focused || (e.object->style & ES_NOHIDESEL));
        size_t a = show_selection ? std::max(first, e.sel_start()) : text.size();
        size_t b = show_selection ? std::max(first, e.sel_end()) : text.size();
        const char16_t *p = text.data();
        int x = area.left;
        auto run = [&](size_t from, size_t to, bool selected) {
            if (to <= from || x >= area.right)
                return;
            int w = control_text_width(e.window, p + from, static_cast<int>(to - from));
            RECT r{x, area.top, std::min<LONG>(area.right, x + w), area.bottom};
            if (selected)
                canvas_fill(canvas, r, control_highlight);
            RECT place{x, area.top, area.right, area.bottom};
            canvas_text(canvas, place, p + from, static_cast<int>(to - from),
                        selected ? control_highlight_text : ink,
                        DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
            x += w;
        };
        run(first, a, false);
        run(a, b, true);
        run(b, text.size(), false);
        if (canvas.focused && canvas.enabled && e.state->caret >= first) {
            int cx = area.left + control_text_width(e.window, p + first,
                                                    static_cast<int>(e.state->caret - first));
            int h = std::min<int>(control_line_height(e.window), area.bottom - area.top);
            int top = area.top + (area.bottom - area.top - h) / 2;
            canvas_fill(canvas, RECT{cx, top, cx + 1, top + h}, control_text);
        }
    }
    end_control_paint(canvas);
}

}  // namespace

LRESULT edit_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    Edit e;
    if (!edit_of(window, e))
        return 0;
    switch (message) {
    case WM_CREATE: e.state->caret = e.state->anchor = 0; return 0;
    case WM_SETTEXT: return set_text(e, reinterpret_cast<LPCWSTR>(lparam));
    case WM_GETTEXT: return get_text(e, wparam, reinterpret_cast<LPWSTR>(lparam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(e.text().size());
    case WM_KEYDOWN: on_key_down(e, wparam); return 0;
    case WM_CHAR: on_char(e, wparam); return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE: on_pointer(e, message, wparam, lparam); return 0;
    case WM_COPY: copy_selection(e); return 0;
    case WM_PASTE: paste(e); return 0;
    case WM_CUT: cut(e); return 0;
    case WM_CLEAR:
        if (e.can_change())
            replace_selection(e, std::u16string(), true);
        return 0;
    case WM_SETFOCUS:
        InvalidateRect(window, nullptr, TRUE);
        notify_parent(window, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        InvalidateRect(window, nullptr, TRUE);
        notify_parent(window, EN_KILLFOCUS);
        return 0;
    case WM_SIZE: changed_view(e); return 0;
    case WM_SETFONT:
        e.object->font = reinterpret_cast<HFONT>(wparam);
        if (lparam)
            changed_view(e);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(e.object->font);
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL;
    case WM_PAINT: paint(e); return 0;
    case EM_GETSEL: return get_sel(e, wparam, lparam);
    case EM_SETSEL: return set_sel(e, wparam, lparam);
    case EM_REPLACESEL:
        replace_selection(
            e, lparam ? std::u16string(reinterpret_cast<LPCWSTR>(lparam)) : std::u16string(), true);
        return 0;
    case EM_LIMITTEXT: e.state->limit = wparam ? static_cast<size_t>(wparam) : 0x7FFFFFFE; return 0;
    case EM_SETINPUTMODE:
        e.state->input_mode = lparam ? lparam : static_cast<LPARAM>(wparam);
        return TRUE;
    case EM_GETINPUTMODE: return e.state->input_mode;
    default: return control_default_proc(window, message, wparam, lparam);
    }
}
