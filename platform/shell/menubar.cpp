// The smartphone shell's soft-key menu bar: SHCreateMenuBar from a menu-bar
// record, SHFindMenuBar, the bar's messages, and SHInitDialog's sizing.
// The bar is a hidden window owned by its owner; the chrome draws its two
// labels and opens its popups. Not imitated: button images, more than two
// soft keys, the bar's own toolbar messages.
#include <memory>

#include "platform/kernel/resource.h"
#include "platform/screen_geometry.h"
#include "platform/shell/menu_popup.h"
#include "platform/shell/menubar.h"
#include "platform/shell/menubar_object.h"
#include "platform/user/menu.h"
#include "platform/user/menu_object.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_object.h"

namespace {

const WCHAR bar_class[] = u"menu_worker";
const int record_button_words = 7;  // image, command, state, style, string, 0, popup index
const int label_capacity = 64;      // characters of a soft-key label

LRESULT bar_proc(HWND bar, UINT message, WPARAM wparam, LPARAM lparam);

MenuBarButton *button_by_command(MenuBarState *state, UINT command)
{
    for (MenuBarButton &button : state->buttons)
        if (button.command == command)
            return &button;
    return nullptr;
}

LRESULT on_override_key(MenuBarState *state, WPARAM vk, LPARAM lparam)
{
    WORD mask = LOWORD(lparam);
    WORD value = HIWORD(lparam);
    WORD &flags = state->key_overrides[static_cast<UINT>(vk)];
    flags = static_cast<WORD>((flags & ~mask) | (value & mask));
    return TRUE;
}

LRESULT on_set_submenu(MenuBarState *state, UINT command, HMENU popup)
{
    MenuBarButton *button = button_by_command(state, command);
    if (!button)
        return 0;
    HMENU previous = button->popup;
    button->popup = popup;
    return reinterpret_cast<LRESULT>(previous);
}

void on_destroy(HWND bar, MenuBarState *state)
{
    popup_bar_destroyed(bar);
    if (WindowObject *owner = window_object(state->owner); owner && owner->menu_bar == bar) {
        owner->menu_bar = nullptr;
        screen_changed();  // the soft-key labels go with the bar
    }
    if (state->menu)
        DestroyMenu(state->menu);
    state->menu = nullptr;
    state->buttons.clear();
}

LRESULT bar_proc(HWND bar, UINT message, WPARAM wparam, LPARAM lparam)
{
    MenuBarState *state = menu_bar_state(bar);
    if (!state)
        return DefWindowProcW(bar, message, wparam, lparam);
    switch (message) {
    case SHCMBM_GETSUBMENU: {
        MenuBarButton *button = button_by_command(state, static_cast<UINT>(lparam));
        return button ? reinterpret_cast<LRESULT>(button->popup) : 0;
    }
    case SHCMBM_SETSUBMENU:
        return on_set_submenu(state, static_cast<UINT>(wparam), reinterpret_cast<HMENU>(lparam));
    case SHCMBM_GETMENU: return reinterpret_cast<LRESULT>(state->menu);
    case SHCMBM_OVERRIDEKEY: return on_override_key(state, wparam, lparam);
    case WM_DESTROY: on_destroy(bar, state); return 0;
    default: return DefWindowProcW(bar, message, wparam, lparam);
    }
}

// The words of a menu-bar record, or false when the record is missing or
// shorter than its own button count says.
bool read_record(HINSTANCE instance, UINT id, const WORD **words, size_t *count)
{
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), RT_RCDATA);
    const void *data = found ? LockResource(LoadResource(instance, found)) : nullptr;
    if (!data)
        return false;
    *words = static_cast<const WORD *>(data);
    *count = SizeofResource(instance, found) / sizeof(WORD);
    return *count >= 2 && *count >= 2 + static_cast<size_t>((*words)[1]) * record_button_words;
}

std::vector<MenuBarButton> buttons_from_record(HINSTANCE instance, const WORD *words, HMENU menu)
{
    std::vector<MenuBarButton> buttons;
    for (WORD i = 0; i < words[1]; ++i) {
        const WORD *w = words + 2 + i * record_button_words;
        MenuBarButton button;
        button.command = w[1];
        button.state = w[2];
        button.style = w[3];
        WCHAR label[label_capacity] = {};
        if (LoadStringW(instance, w[4], label, label_capacity) > 0)
            button.text = label;
        if (w[6] != NOMENU)
            button.popup = GetSubMenu(menu, w[6]);
        buttons.push_back(std::move(button));
    }
    return buttons;
}

// SHCMBF_HMENU: the bar's buttons are the top-level items of the menu itself.
std::vector<MenuBarButton> buttons_from_menu(HMENU menu)
{
    std::vector<MenuBarButton> buttons;
    MenuObject *object = menu_object(menu);
    for (size_t i = 0; object && i < object->items.size(); ++i) {
        const MenuItem &item = object->items[i];
        MenuBarButton button;
        button.command = item.id;
        button.text = item.text;
        if (item.flags & MF_POPUP) {
            button.style = TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE;
            button.popup = item.submenu;
        }
        buttons.push_back(std::move(button));
    }
    return buttons;
}

}  // namespace

MenuBarState *menu_bar_state(HWND bar)
{
    WindowObject *object = window_object(bar);
    if (!object || object->proc != bar_proc || !object->family_state)
        return nullptr;
    return static_cast<MenuBarState *>(object->family_state.get());
}

HWND menu_bar_of(HWND owner)
{
    WindowObject *object = window_object(owner);
    if (!object || !menu_bar_state(object->menu_bar))
        return nullptr;
    return object->menu_bar;
}

HWND create_menu_bar(HWND owner, std::vector<MenuBarButton> buttons, HMENU menu)
{
    WindowObject *owner_object = window_object(owner);
    if (!owner_object || !ensure_layer_class(bar_class, bar_proc)) {
        if (menu)
            DestroyMenu(menu);
        SetLastError(owner_object ? ERROR_CANNOT_FIND_WND_CLASS : ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (HWND old = menu_bar_of(owner))
        DestroyWindow(old);
    // Hidden and owned: it never becomes the topmost window, and goes with its owner.
    // It draws nothing itself (the chrome draws its labels), so it needs no surface.
    HWND bar =
        CreateWindowExW(0, bar_class, u"", WS_POPUP, 0, 0, 0, 0, owner, nullptr, nullptr, nullptr);
    WindowObject *object = window_object(bar);
    owner_object = window_object(owner);  // creation may have moved the records
    if (!object || !owner_object) {
        if (menu)
            DestroyMenu(menu);
        return nullptr;
    }
    auto state = std::make_shared<MenuBarState>();
    state->owner = owner;
    state->menu = menu;
    state->buttons = std::move(buttons);
    object->family_state = state;
    owner_object->menu_bar = bar;
    screen_changed();
    return bar;
}

BOOL SHCreateMenuBar(SHMENUBARINFO *info)
{
    if (!info)
        return FALSE;
    info->hwndMB = nullptr;
    if (!window_object(info->hwndParent)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    HMENU menu = nullptr;
    std::vector<MenuBarButton> buttons;
    if (info->dwFlags & SHCMBF_HMENU) {
        menu = LoadMenuW(info->hInstRes, MAKEINTRESOURCEW(info->nToolBarId));
        if (!menu)
            return FALSE;
        buttons = buttons_from_menu(menu);
    } else if (!(info->dwFlags & SHCMBF_EMPTYBAR)) {
        const WORD *words = nullptr;
        size_t count = 0;
        if (!read_record(info->hInstRes, info->nToolBarId, &words, &count)) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return FALSE;
        }
        menu =
            LoadMenuW(info->hInstRes, MAKEINTRESOURCEW(words[0]));  // null: buttons without popups
        buttons = buttons_from_record(info->hInstRes, words, menu);
    }
    HWND bar = create_menu_bar(info->hwndParent, std::move(buttons), menu);
    if (!bar)
        return FALSE;
    info->hwndMB = bar;
    return TRUE;
}

HWND SHFindMenuBar(HWND owner) { return menu_bar_of(owner); }

BOOL SHInitDialog(SHINITDLGINFO *info)
{
    if (!info || !IsWindow(info->hDlg)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if ((info->dwMask & SHIDIM_FLAGS) &&
        (info->dwFlags &
         (SHIDIF_SIZEDLG | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_FULLSCREENNOMENUBAR))) {
        // the whole client area of the screen, between the title and soft-key strips
        MoveWindow(info->hDlg, 0, client_top, screen_width, client_height, TRUE);
    }
    return TRUE;
}
