// The soft-key popup menu: opened above the soft-key strip, driven by the
// keypad (Up/Down move, Right or action open or choose, Left or Back close a
// level, digits 1-9 choose the numbered item), drawn by the chrome.
// Not imitated: scrolling arrows (a tall popup scrolls with its selection).
#include <algorithm>
#include <vector>

#include "platform/gdi/text_render.h"
#include "platform/reset_hook.h"
#include "platform/screen_geometry.h"
#include "platform/shell/menu_popup.h"
#include "platform/shell/menubar_object.h"
#include "platform/user/input.h"
#include "platform/user/menu_object.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_object.h"

namespace {

const TextFont popup_font{12, false};
const int row_height = 16;       // pixels per item
const int separator_height = 5;  // pixels per separator
const int number_width = 12;     // column of the item numbers 1-9
const int check_width = 10;      // column of the check mark
const int arrow_width = 10;      // column of a submenu's arrow
const int text_padding = 4;      // after the text, before the arrow column
const int min_popup_width = 64;
const int cascade_overlap = 24;  // pixels of its parent that a submenu covers
const int popup_bottom = screen_height - softkey_strip_height;

const uint32_t colour_background = 0xFFFFFF;
const uint32_t colour_border = 0x000000;
const uint32_t colour_text = 0x000000;
const uint32_t colour_disabled = 0x909090;
const uint32_t colour_selected = 0x2050A0;
const uint32_t colour_selected_text = 0xFFFFFF;
const uint32_t colour_number = 0x2050A0;
const uint32_t colour_separator = 0xA0A0A0;

struct Level {
    HMENU menu = nullptr;
    int selected = 0;
    int first = 0;  // first item shown when the popup is taller than the screen
    RECT rect{};
};

struct Popup {
    HWND bar = nullptr;
    int button = -1;
    std::vector<Level> levels;
};

Popup popup;
// A reset of the layer closes the popup with everything else.
void reset_popup() { popup = Popup{}; }
[[maybe_unused]] const int reset_added = add_reset_hook(reset_popup);

const std::vector<MenuItem> *items_of(HMENU menu)
{
    MenuObject *object = menu_object(menu);
    return object ? &object->items : nullptr;
}

bool selectable(const MenuItem &item)
{
    return !menu_item_is_separator(item) && menu_item_is_enabled(item);
}

int item_height(const MenuItem &item)
{
    return menu_item_is_separator(item) ? separator_height : row_height;
}

HWND popup_owner()
{
    MenuBarState *state = menu_bar_state(popup.bar);
    return state ? state->owner : nullptr;
}

int first_selectable(const std::vector<MenuItem> &items)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (selectable(items[i]))
            return static_cast<int>(i);
    return -1;
}

int popup_width(const std::vector<MenuItem> &items)
{
    int widest = 0;
    for (const MenuItem &item : items) {
        if (menu_item_is_separator(item))
            continue;
        SIZE size{};
        measure_text(item.text.c_str(), static_cast<int>(item.text.size()), popup_font,
                     DT_SINGLELINE, 0, size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    int width = 2 + number_width + check_width + widest + text_padding + arrow_width;
    return std::clamp(width, min_popup_width, screen_width);
}

int content_height(const std::vector<MenuItem> &items)
{
    int height = 0;
    for (const MenuItem &item : items)
        height += item_height(item);
    return height;
}

// Keeps the selected item inside the shown part of a popup taller than its rect.
void scroll_to_selection(Level &level)
{
    const std::vector<MenuItem> *items = items_of(level.menu);
    if (!items)
        return;
    int room = (level.rect.bottom - level.rect.top) - 2;
    level.first = std::clamp(level.first, 0, std::max(0, level.selected));
    for (;;) {
        int used = 0;
        for (int i = level.first; i <= level.selected && i < static_cast<int>(items->size()); ++i)
            used += item_height((*items)[i]);
        if (used <= room || level.first >= level.selected)
            return;
        ++level.first;
    }
}

// Places a level: the outermost above the strip under its soft key, a
// submenu beside the row of its parent item.
void place_level(Level &level, const Level *parent, int parent_row_top)
{
    const std::vector<MenuItem> &items = *items_of(level.menu);
    int width = popup_width(items);
    int height = std::min(content_height(items) + 2, popup_bottom);
    int left = 0;
    int top = 0;
    if (!parent) {
        left = popup.button == 0 ? 0 : screen_width - width;
        top = popup_bottom - height;
    } else {
        // away from the screen edge its soft key is on, overlapping the parent a little,
        // so that the parent's item texts stay readable beside it
        left = popup.button == 0 ? static_cast<int>(parent->rect.right) - cascade_overlap
                                 : static_cast<int>(parent->rect.left) + cascade_overlap - width;
        left = std::clamp(left, 0, screen_width - width);
        top = std::clamp(parent_row_top, 0, popup_bottom - height);
    }
    level.rect = RECT{left, top, left + width, top + height};
    scroll_to_selection(level);
}

int row_top(const Level &level, int index)
{
    const std::vector<MenuItem> *items = items_of(level.menu);
    int y = level.rect.top + 1;
    for (int i = level.first; items && i < index && i < static_cast<int>(items->size()); ++i)
        y += item_height((*items)[i]);
    return y;
}

void tell_owner_opening(HMENU menu, int index)
{
    if (HWND owner = popup_owner())
        SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                     MAKELPARAM(index, FALSE));
}

bool open_level(HMENU menu, int index_in_parent)
{
    tell_owner_opening(menu, index_in_parent);
    const std::vector<MenuItem> *items = items_of(menu);
    if (!items || first_selectable(*items) < 0)
        return false;
    Level level;
    level.menu = menu;
    level.selected = first_selectable(*items);
    const Level *parent = popup.levels.empty() ? nullptr : &popup.levels.back();
    place_level(level, parent, parent ? row_top(*parent, parent->selected) : 0);
    popup.levels.push_back(level);
    screen_changed();
    return true;
}

void close_level()
{
    popup.levels.pop_back();
    if (popup.levels.empty())
        popup_close();
    else
        screen_changed();
}

void move_selection(int step)
{
    Level &level = popup.levels.back();
    const std::vector<MenuItem> *items = items_of(level.menu);
    int count = items ? static_cast<int>(items->size()) : 0;
    for (int tries = 0, i = level.selected; tries < count; ++tries) {
        i = (i + step + count) % count;  // the real shell wraps round at the ends
        if (selectable((*items)[i])) {
            level.selected = i;
            scroll_to_selection(level);
            screen_changed();
            return;
        }
    }
}

// Opens the item's submenu, or chooses it: the popup closes and the owner
// gets the command posted, behind whatever is already queued.
void activate(int index)
{
    Level &level = popup.levels.back();
    const std::vector<MenuItem> *items = items_of(level.menu);
    if (!items || index < 0 || index >= static_cast<int>(items->size()) ||
        !selectable((*items)[index]))
        return;
    const MenuItem &item = (*items)[index];
    level.selected = index;
    scroll_to_selection(level);
    if (item.flags & MF_POPUP) {
        open_level(item.submenu, index);
        screen_changed();
        return;
    }
    HWND owner = popup_owner();
    UINT id = item.id;
    popup_close();
    if (owner)
        PostMessageW(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// The item that digit d (1-9) names: separators are not counted.
int numbered_item(const std::vector<MenuItem> &items, int d)
{
    int number = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (!menu_item_is_separator(items[i]) && ++number == d)
            return static_cast<int>(i);
    return -1;
}

int digit_of_key(unsigned vk)
{
    if (vk >= '1' && vk <= '9')
        return static_cast<int>(vk - '0');
    if (vk >= 0x61 && vk <= 0x69)  // the numeric keypad's 1-9
        return static_cast<int>(vk - 0x60);
    return 0;
}

// Drawing.

RECT rect_clip(RECT r, const RECT &clip)
{
    return RECT{std::max(r.left, clip.left), std::max(r.top, clip.top),
                std::min(r.right, clip.right), std::min(r.bottom, clip.bottom)};
}

void fill(Surface &s, RECT r, uint32_t colour)
{
    r = rect_clip(r, RECT{0, 0, s.width, s.height});
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            s.row(y)[x] = colour;
}

void draw_check(Surface &s, int x, int cy, uint32_t colour)
{
    // a tick: a short stroke down to the right, then a long one up
    static const int ys[] = {3, 4, 5, 4, 3, 2, 1, 0};
    for (int i = 0; i < 8; ++i)
        fill(s, RECT{x + i, cy - 3 + ys[i], x + i + 1, cy - 1 + ys[i]}, colour);
}

void draw_arrow(Surface &s, int x, int cy, uint32_t colour)
{
    for (int i = 0; i < 4; ++i)
        fill(s, RECT{x + i, cy - (3 - i), x + i + 1, cy + (3 - i) + 1}, colour);
}

void draw_item(Surface &s, const Level &level, const MenuItem &item, int number, bool selected,
               int y)
{
    const RECT &r = level.rect;
    RECT clip{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    if (menu_item_is_separator(item)) {
        fill(s,
             rect_clip(RECT{r.left + 3, y + separator_height / 2, r.right - 3,
                            y + separator_height / 2 + 1},
                       clip),
             colour_separator);
        return;
    }
    uint32_t text = !menu_item_is_enabled(item) ? colour_disabled
                    : selected                  ? colour_selected_text
                                                : colour_text;
    if (selected)
        fill(s, rect_clip(RECT{r.left + 1, y, r.right - 1, y + row_height}, clip), colour_selected);
    int x = r.left + 1;
    int cy = y + row_height / 2;
    if (number >= 1 && number <= 9) {
        char16_t digit[2] = {static_cast<char16_t>(u'0' + number), 0};
        draw_text(s, clip, RECT{x, y, x + number_width, y + row_height}, digit, 1, popup_font,
                  selected ? colour_selected_text : colour_number,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE, false, 0);
    }
    x += number_width;
    if (item.flags & MF_CHECKED)
        draw_check(s, x, cy, text);
    x += check_width;
    draw_text(s, clip, RECT{x, y, r.right - 1 - arrow_width, y + row_height}, item.text.c_str(),
              static_cast<int>(item.text.size()), popup_font, text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE, false, 0);
    if (item.flags & MF_POPUP)
        draw_arrow(s, r.right - 1 - arrow_width + 3, cy, text);
}

void draw_level(Surface &s, const Level &level)
{
    const std::vector<MenuItem> *items = items_of(level.menu);
    if (!items)
        return;
    const RECT &r = level.rect;
    fill(s, r, colour_border);
    fill(s, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, colour_background);
    int number = 0;
    int y = r.top + 1;
    for (int i = 0; i < static_cast<int>(items->size()); ++i) {
        const MenuItem &item = (*items)[i];
        if (!menu_item_is_separator(item))
            ++number;
        if (i < level.first)
            continue;
        if (y >= r.bottom - 1)
            break;
        draw_item(s, level, item, number, i == level.selected, y);
        y += item_height(item);
    }
}

}  // namespace

bool popup_open(HWND bar, int button)
{
    popup_close();
    MenuBarState *state = menu_bar_state(bar);
    if (!state || button < 0 || button >= static_cast<int>(state->buttons.size()))
        return false;
    HMENU menu = state->buttons[button].popup;
    if (!menu_object(menu))
        return false;
    popup.bar = bar;
    popup.button = button;
    if (!open_level(menu, button)) {
        popup = Popup{};
        return false;
    }
    return true;
}

bool popup_is_open() { return !popup.levels.empty(); }
HWND popup_bar() { return popup_is_open() ? popup.bar : nullptr; }
int popup_button() { return popup_is_open() ? popup.button : -1; }

void popup_close()
{
    if (popup.bar || !popup.levels.empty())
        screen_changed();
    popup = Popup{};
}

void popup_bar_destroyed(HWND bar)
{
    if (popup.bar == bar)
        popup_close();
}

void popup_key(unsigned vk)
{
    if (!popup_is_open())
        return;
    const std::vector<MenuItem> *items = items_of(popup.levels.back().menu);
    if (!items) {  // the menu went away under the open popup
        popup_close();
        return;
    }
    if (int d = digit_of_key(vk)) {
        activate(numbered_item(*items, d));
        return;
    }
    switch (vk) {
    case VK_UP: move_selection(-1); break;
    case VK_DOWN: move_selection(+1); break;
    case VK_RIGHT:
    case VK_RETURN: activate(popup.levels.back().selected); break;
    case VK_LEFT:
    case VK_TBACK: close_level(); break;
    default: break;  // every other key is the popup's and does nothing
    }
}

// The level and item under a point, innermost level first; false when none.
static bool item_at(int x, int y, size_t *level_index, int *item)
{
    for (size_t l = popup.levels.size(); l-- > 0;) {
        const Level &level = popup.levels[l];
        const RECT &r = level.rect;
        if (x < r.left || x >= r.right || y < r.top || y >= r.bottom)
            continue;
        *level_index = l;
        *item = -1;
        const std::vector<MenuItem> *items = items_of(level.menu);
        for (int i = level.first, top = r.top + 1; items && i < static_cast<int>(items->size());
             ++i) {
            int bottom = top + item_height((*items)[i]);
            if (y >= top && y < bottom) {
                *item = i;
                break;
            }
            top = bottom;
        }
        return true;
    }
    return false;
}

// Pointing into a parent level closes the submenus in front of it.
static void point_at(size_t level_index, int item)
{
    while (popup.levels.size() > level_index + 1)
        popup.levels.pop_back();
    Level &level = popup.levels.back();
    const std::vector<MenuItem> *items = items_of(level.menu);
    if (items && item >= 0 && item < static_cast<int>(items->size()) &&
        selectable((*items)[item]) && level.selected != item) {
        level.selected = item;
        scroll_to_selection(level);
    }
    screen_changed();
}

bool popup_pointer_move(int x, int y)
{
    size_t level = 0;
    int item = -1;
    if (!popup_is_open() || !item_at(x, y, &level, &item))
        return false;
    // a submenu stays open while the pointer is on the item that opened it
    if (level + 1 < popup.levels.size() && popup.levels[level].selected == item)
        return true;
    if (item >= 0)
        point_at(level, item);
    return true;
}

bool popup_pointer_press(int x, int y)
{
    size_t level = 0;
    int item = -1;
    if (!popup_is_open() || !item_at(x, y, &level, &item))
        return false;
    if (item >= 0) {
        point_at(level, item);
        activate(item);
    }
    return true;
}

void popup_draw(Surface &screen)
{
    if (!menu_bar_state(popup.bar)) {
        popup = Popup{};
        return;
    }
    for (const Level &level : popup.levels)
        draw_level(screen, level);
}

int popup_level_count() { return static_cast<int>(popup.levels.size()); }

PopupLevelView popup_level(int index)
{
    if (index < 0 || index >= popup_level_count())
        return PopupLevelView{nullptr, RECT{}, -1};
    const Level &level = popup.levels[index];
    return PopupLevelView{level.menu, level.rect, level.selected};
}
