// What the phone screen shows, as text, for the page's screen-reader mirror.
// Every text on the screen is drawn through DrawTextW (the calculator's) or
// draw_text (the layer's own strips, popups and controls); both tell the text
// observer this file registers (platform/drawn_text.h), and each drawing is kept by
// the surface and rectangle it covers, until another text is drawn over it. It
// is read out while a frame shows it as it was when first shown: a window or a
// popup over it hides it, and it is back when they go (windows keep their
// surfaces, so what was under a dialog is not drawn again).
// An open menu's
// levels are rows of their own; what the user has selected (the menu's item,
// the focused list's or spinner's item, the focused check box and its state)
// is marked and announced when it changes, and every check box says its state.

#include <emscripten.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/drawn_text.h"
#include "platform/host/web/web_host.h"
#include "platform/screen_geometry.h"
#include "platform/shown_windows.h"
#include "platform/surface.h"
#include "platform/translated_text.h"
#include "platform/utf.h"
#include "platform/winapi.h"

namespace {

struct ShownText {
    const void *surface;          // where it was drawn; only its address is compared later
    bool screen;                  // drawn on the screen's own surface (strips, popups)
    RECT area;                    // that surface's pixels the text's lines take
    std::u16string text;          // as a reader says it: no '&' prefixes, lines joined
    std::vector<uint32_t> under;  // the screen's pixels there when a frame first showed it
};

std::vector<ShownText> shown;
std::string last_sent;
int last_selected_row = -1;
std::string last_said;

// The rows of the screen, the selected one among them (-1: none) and what to
// say of the selection when it changed (empty: nothing new).
EM_JS(void, page_set_screen_text, (const char *text, int selected_row, const char *said),
      { Module.page.setScreenText(UTF8ToString(text), selected_row, UTF8ToString(said)); });

std::u16string spoken_text(const char16_t *text, int count, UINT format)
{
    std::u16string out;
    size_t n = count < 0 ? std::char_traits<char16_t>::length(text) : static_cast<size_t>(count);
    for (size_t i = 0; i < n; ++i) {
        char16_t c = text[i];
        if (c == u'&' && !(format & DT_NOPREFIX) && i + 1 < n)
            c = text[++i];  // "&&" is one '&', "&x" an underlined x
        out.push_back(c == u'\n' || c == u'\r' || c == u'\t' ? u' ' : c);
    }
    size_t first = out.find_first_not_of(u' ');
    if (first == std::u16string::npos)
        return std::u16string();
    return out.substr(first, out.find_last_not_of(u' ') - first + 1);
}

void keep(const DrawnText &drawn)
{
    int x, y;
    if (rect_empty(drawn.area) || !surface_place_on_screen(drawn.surface, &x, &y))
        return;  // a bitmap's text is not on the screen
    shown.erase(std::remove_if(shown.begin(), shown.end(),
                               [&](const ShownText &t) {
                                   return t.surface == drawn.surface &&
                                          !rect_empty(rect_intersect(t.area, drawn.area));
                               }),
                shown.end());
    std::u16string text = spoken_text(drawn.text, drawn.count, drawn.format);
    if (!text.empty())
        shown.push_back(ShownText{
            drawn.surface, surface_is_screen(drawn.surface), drawn.area, std::move(text), {}});
}
[[maybe_unused]] const bool observing = (set_drawn_text_observer(keep), true);

std::vector<uint32_t> pixels_under(const uint32_t *frame, const RECT &area)
{
    std::vector<uint32_t> out;
    for (int y = area.top; y < area.bottom; ++y)
        out.insert(out.end(), frame + y * screen_width + area.left,
                   frame + y * screen_width + area.right);
    return out;
}

// A text as a frame shows it: where, what a reader says, and which open menu
// level holds it (0 for none, 1 the outermost).
struct SeenText {
    RECT area;
    std::u16string text;
    int level;
};

// The texts a frame shows, top to bottom, each menu level's after the screen's
// (a submenu's rows never take in its parent's numbers beside it); a row holds
// the texts whose middles lie within its first one's height. The row holding
// the first text that is_selected takes is counted into selected_row.
template <class IsSelected>
std::u16string rows_of(std::vector<SeenText> &seen, IsSelected is_selected, int *selected_row)
{
    std::stable_sort(seen.begin(), seen.end(), [](const SeenText &a, const SeenText &b) {
        if (a.level != b.level)
            return a.level < b.level;
        return a.area.top != b.area.top ? a.area.top < b.area.top : a.area.left < b.area.left;
    });
    std::u16string all;
    int row_bottom = -1, level = -1, row = -1;
    *selected_row = -1;
    for (const SeenText &t : seen) {
        int middle = (t.area.top + t.area.bottom) / 2;
        bool same_row = t.level == level && middle < row_bottom;
        if (!all.empty())
            all += same_row ? u" " : u"\n";
        if (!same_row) {
            row_bottom = t.area.bottom;
            level = t.level;
            ++row;
        }
        all += t.text;
        if (*selected_row < 0 && is_selected(t))
            *selected_row = row;
    }
    return all;
}

// ---- what the user has selected ----------------------------------------------

struct Choice {
    RECT area{};          // where on the screen it lies: the menu level, the control
    std::u16string item;  // its text as drawn, to find its row
    std::u16string said;  // what a reader is told when it changes
};

bool is_check_box(HWND window)
{
    LONG_PTR kind = GetWindowLongW(window, GWL_STYLE) & 0x0F;
    return is_control_class(window, WC_BUTTONW) && (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX);
}

std::u16string window_text(HWND window)
{
    std::u16string text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return spoken_text(text.c_str(), -1, 0);
}

std::u16string check_state(HWND box)
{
    if (SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED)
        return translated_text(u"отмечен");
    return translated_text(u"не отмечен");
}

Choice menu_choice()
{
    int count = popup_level_count();
    if (count == 0)
        return {};
    PopupLevelView level = popup_level(count - 1);
    WCHAR text[256];
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_TYPE | MIIM_STATE;
    info.dwTypeData = text;
    info.cch = 256;
    if (level.selected < 0 ||
        !GetMenuItemInfoW(level.menu, static_cast<UINT>(level.selected), TRUE, &info))
        return {};
    std::u16string item = spoken_text(text, -1, 0);
    return Choice{level.rect, item,
                  info.fState & MF_CHECKED ? item + u", " + translated_text(u"отмечен") : item};
}

Choice control_choice()
{
    HWND focus = GetFocus();
    RECT area;
    if (!focus || !IsWindowVisible(focus) || !GetWindowRect(focus, &area))
        return {};
    if (is_listbox(focus)) {
        LRESULT i = SendMessageW(focus, LB_GETCURSEL, 0, 0);
        LRESULT length = i < 0 ? LB_ERR : SendMessageW(focus, LB_GETTEXTLEN, i, 0);
        if (length < 0)
            return {};
        std::u16string text(static_cast<size_t>(length) + 1, u'\0');
        SendMessageW(focus, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(length));
        std::u16string item = spoken_text(text.c_str(), -1, DT_NOPREFIX);
        return Choice{area, item, item};
    }
    if (is_check_box(focus)) {
        std::u16string item = window_text(focus);
        return Choice{area, item, item + u", " + check_state(focus)};
    }
    return {};
}

// The check boxes on the screen, where they are and what they say of their state.
void find_check_boxes(HWND parent, std::vector<std::pair<RECT, std::u16string>> &out)
{
    for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (!IsWindowVisible(w))
            continue;
        RECT r;
        if (is_check_box(w) && GetWindowRect(w, &r))
            out.emplace_back(r, check_state(w));
        find_check_boxes(w, out);
    }
}

bool holds_middle(const RECT &outer, const RECT &inner)
{
    int x = (inner.left + inner.right) / 2, y = (inner.top + inner.bottom) / 2;
    return x >= outer.left && x < outer.right && y >= outer.top && y < outer.bottom;
}

}  // namespace

void web_screen_text_frame(const uint32_t *frame, int width, int height)
{
    if (width != screen_width || height != screen_height)
        return;
    std::vector<std::pair<RECT, std::u16string>> boxes;
    for (HWND w : top_level_windows())
        if (IsWindowVisible(w))
            find_check_boxes(w, boxes);
    int levels = popup_level_count();
    std::vector<SeenText> seen;
    for (auto t = shown.begin(); t != shown.end();) {
        int x, y;
        if (!surface_place_on_screen(t->surface, &x, &y)) {
            t = shown.erase(t);  // its window is gone
            continue;
        }
        RECT area =
            rect_intersect(rect_offset(t->area, x, y), RECT{0, 0, screen_width, screen_height});
        if (!rect_empty(area)) {
            std::vector<uint32_t> now = pixels_under(frame, area);
            if (t->under.empty())
                t->under = now;
            if (now == t->under) {
                SeenText s{area, t->text, 0};
                for (int i = levels; i >= 1 && !s.level; --i)
                    if (t->screen && holds_middle(popup_level(i - 1).rect, area))
                        s.level = i;
                for (const auto &[box, state] : boxes)
                    if (!t->screen && holds_middle(box, area))
                        s.text += u", " + state;
                seen.push_back(std::move(s));
            }
        }
        ++t;
    }
    Choice choice = levels ? menu_choice() : control_choice();
    auto is_selected = [&](const SeenText &s) {
        return !choice.item.empty() && holds_middle(choice.area, s.area) &&
               s.text.compare(0, choice.item.size(), choice.item) == 0 &&
               (!levels || s.level == levels);
    };
    int selected_row = -1;
    std::string text = utf8_from_wide(rows_of(seen, is_selected, &selected_row));
    std::string said = utf8_from_wide(choice.said);
    if (text != last_sent || selected_row != last_selected_row || said != last_said) {
        page_set_screen_text(text.c_str(), selected_row, said == last_said ? "" : said.c_str());
        last_sent = text;
        last_selected_row = selected_row;
        last_said = said;
    }
}
