// Message boxes: MessageBoxW as a full-screen modal window, caption in the
// title strip, text wrapped to the screen, an "OK" soft key. A nested loop runs
// while it is up, so other windows keep their posted, timer and paint messages.
// Not imitated: icons, buttons other than OK (every box answers IDOK).
#include <cstdio>
#include <memory>

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/platform_setup.h"
#include "platform/reset_hook.h"
#include "platform/screen_geometry.h"
#include "platform/shell/menubar_object.h"
#include "platform/shell/msgbox.h"
#include "platform/shell/msgbox_record.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/message_loop.h"
#include "platform/user/window.h"
#include "platform/user/window_object.h"
#include "platform/utf.h"

namespace {

const WCHAR box_class[] = u"msgbox_worker";
const int text_margin = 4;   // pixels around the text
const int scroll_step = 14;  // pixels per Up/Down when the text is taller than the screen

struct BoxState {
    std::u16string text;  // line breaks made plain '\n'
    bool done = false;
    int scroll = 0;
    int text_height = 0;
};

struct Records {
    std::vector<MessageBoxRecord> shown;
    bool auto_dismiss = false;
    std::vector<HWND> open_boxes;
    int unanswered = 0;  // error boxes the end of the session cut short
};

Records &records()
{
    static Records r;
    return r;
}

void reset_message_boxes() { records() = Records{}; }
[[maybe_unused]] const int reset_added = add_reset_hook(reset_message_boxes);

BoxState *box_state(HWND box)
{
    WindowObject *object = window_object(box);
    return object && object->family_state ? static_cast<BoxState *>(object->family_state.get())
                                          : nullptr;
}

// The calculator separates lines with LF CR; CR LF and a lone CR are breaks too.
std::u16string plain_lines(LPCWSTR text)
{
    std::u16string out;
    for (const WCHAR *p = text; p && *p; ++p) {
        bool pair = (p[0] == u'\n' && p[1] == u'\r') || (p[0] == u'\r' && p[1] == u'\n');
        out += (*p == u'\r') ? u'\n' : *p;
        if (pair)
            ++p;
    }
    return out;
}

RECT text_rect(HWND box, int scroll)
{
    RECT client{};
    GetClientRect(box, &client);
    return RECT{text_margin, text_margin - scroll, client.right - text_margin,
                client.bottom + scroll_step * 1000};
}

void on_paint(HWND box, BoxState *state)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(box, &paint);
    RECT client{};
    GetClientRect(box, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, 0x000000);
    SetBkMode(dc, TRANSPARENT);
    RECT rect = text_rect(box, state->scroll);
    DrawTextW(dc, state->text.c_str(), -1, &rect, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    EndPaint(box, &paint);
}

void scroll_by(HWND box, BoxState *state, int step)
{
    RECT client{};
    GetClientRect(box, &client);
    int most = state->text_height + 2 * text_margin - client.bottom;
    int scroll = state->scroll + step;
    scroll = scroll > most ? most : scroll;
    scroll = scroll < 0 ? 0 : scroll;
    if (scroll != state->scroll) {
        state->scroll = scroll;
        InvalidateRect(box, nullptr, TRUE);
    }
}

LRESULT box_proc(HWND box, UINT message, WPARAM wparam, LPARAM lparam)
{
    BoxState *state = box_state(box);
    if (!state)
        return DefWindowProcW(box, message, wparam, lparam);
    switch (message) {
    case WM_PAINT: on_paint(box, state); return 0;
    case WM_COMMAND:  // the OK soft key
        if (LOWORD(wparam) == IDOK)
            state->done = true;
        return 0;
    case WM_KEYDOWN:
        if (wparam == VK_TACTION || wparam == VK_TBACK)
            state->done = true;
        else if (wparam == VK_UP || wparam == VK_DOWN)
            scroll_by(box, state, wparam == VK_UP ? -scroll_step : scroll_step);
        return 0;
    default: return DefWindowProcW(box, message, wparam, lparam);
    }
}

HWND create_box(HWND owner, LPCWSTR text, LPCWSTR caption)
{
    if (!ensure_layer_class(box_class, box_proc))
        return nullptr;
    HWND box = CreateWindowExW(0, box_class, caption ? caption : u"Error", WS_POPUP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, nullptr,
                               nullptr);
    WindowObject *object = window_object(box);
    if (!object)
        return nullptr;
    auto state = std::make_shared<BoxState>();
    state->text = plain_lines(text);
    object->family_state = state;
    RECT measure = text_rect(box, 0);
    if (HDC dc = GetDC(box)) {
        state->text_height = DrawTextW(dc, state->text.c_str(), -1, &measure,
                                       DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
        ReleaseDC(box, dc);
    }
    MenuBarButton ok;
    ok.command = IDOK;
    ok.text = u"OK";
    create_menu_bar(box, {ok}, nullptr);
    return box;
}

// Nobody is left to read the box: its text goes to standard error, and an
// error (not an information box) makes the program's exit status a failure.
void left_unanswered(LPCWSTR text, LPCWSTR caption, UINT type)
{
    const UINT icon_bits = 0xF0;  // the icon is a number in these bits, not flags
    if ((type & icon_bits) == MB_ICONINFORMATION)
        return;
    std::u16string line = plain_lines(text);
    for (char16_t &c : line)
        if (c == u'\n')
            c = u' ';
    std::fprintf(stderr, "%s: %s\n", utf8_from_wide(caption ? caption : u"Error").c_str(),
                 utf8_from_wide(line.c_str()).c_str());
    ++records().unanswered;
}

}  // namespace

int unanswered_message_boxes() { return records().unanswered; }

const std::vector<MessageBoxRecord> &message_box_records() { return records().shown; }
void clear_message_box_records() { records().shown.clear(); }
void set_message_box_auto_dismiss(bool on) { records().auto_dismiss = on; }
HWND current_message_box()
{
    return records().open_boxes.empty() ? nullptr : records().open_boxes.back();
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    owner = IsWindow(owner) ? window_root(owner) : nullptr;
    records().shown.push_back(
        MessageBoxRecord{owner, text ? text : u"", caption ? caption : u"", type});
    if (records().auto_dismiss)
        return IDOK;
    if (session_ending()) {
        left_unanswered(text, caption, type);
        return IDOK;
    }
    HWND box = create_box(owner, text, caption);
    if (!box)
        return 0;  // as the real call answers when it cannot show the box
    HWND previous_focus = GetFocus();
    bool disabled_owner = owner && IsWindowEnabled(owner);
    if (disabled_owner)
        EnableWindow(owner, FALSE);  // modal: the owner takes no input while the box is up
    ShowWindow(box, SW_SHOW);
    SetFocus(box);
    records().open_boxes.push_back(box);
    bool answered = false;
    while (!session_ending()) {
        BoxState *state = box_state(box);
        if (!state || (answered = state->done))
            break;
        if (!pump_one_message())
            break;  // WM_QUIT: posted again for the outer loop; the box ends
    }
    if (!answered && session_ending())
        left_unanswered(text, caption, type);
    records().open_boxes.pop_back();
    if (disabled_owner)
        EnableWindow(owner, TRUE);
    DestroyWindow(box);
    if (IsWindow(previous_focus))
        SetFocus(previous_focus);
    return IDOK;
}
