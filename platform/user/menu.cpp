// Menus: popups built from menu resources or by hand, item texts, states and
// check marks, found by position or by command (a by-command search reaches
// nested popups, as on the real system).
// Not imitated: menu bitmaps, owner-drawn items, radio marks, MENUEX resources.
#include <memory>
#include <unordered_set>

#include "platform/kernel/resource.h"
#include "platform/reset_hook.h"
#include "platform/user/menu.h"
#include "platform/user/menu_object.h"

namespace {

std::unordered_set<MenuObject *> &live_menus()
{
    static std::unordered_set<MenuObject *> menus;
    return menus;
}

// platform_reset forgets every menu, as a new process would start without any.
void reset_menus()
{
    for (MenuObject *menu : live_menus())
        delete menu;
    live_menus().clear();
}
[[maybe_unused]] const int reset_added = add_reset_hook(reset_menus);

HMENU new_menu()
{
    MenuObject *menu = new MenuObject;
    live_menus().insert(menu);
    return reinterpret_cast<HMENU>(menu);
}

void free_menu(MenuObject *menu)
{
    live_menus().erase(menu);
    for (MenuItem &item : menu->items)
        if (MenuObject *sub = menu_object(item.submenu))
            free_menu(sub);
    delete menu;
}

// Where an item lives: its menu and its index there.
struct ItemPlace {
    MenuObject *menu = nullptr;
    size_t index = 0;
    MenuItem *item() const { return menu ? &menu->items[index] : nullptr; }
};

ItemPlace find_by_command(MenuObject *menu, UINT id, int depth)
{
    if (depth > 32)  // a popup inserted into itself must not recurse for ever
        return {};
    for (size_t i = 0; i < menu->items.size(); ++i) {
        MenuItem &item = menu->items[i];
        if (item.flags & MF_POPUP) {
            if (MenuObject *sub = menu_object(item.submenu)) {
                ItemPlace found = find_by_command(sub, id, depth + 1);
                if (found.menu)
                    return found;
            }
        } else if (item.id == id) {
            return {menu, i};
        }
    }
    return {};
}

ItemPlace find_item(HMENU handle, UINT item, UINT flags)
{
    MenuObject *menu = menu_object(handle);
    if (!menu)
        return {};
    if (flags & MF_BYPOSITION) {
        if (item >= menu->items.size())
            return {};
        return {menu, item};
    }
    return find_by_command(menu, item, 0);
}

// A resource separator is written either with MF_SEPARATOR or as an empty item with id 0.
bool template_is_separator(const MenuTemplateItem &t)
{
    if (t.flags & MF_POPUP)
        return false;
    return (t.flags & MF_SEPARATOR) || (t.id == 0 && (!t.text || !t.text[0]));
}

// Reads one level of a template into menu, starting at next; stops after the
// item marked MF_END or at the end of the resource (a damaged one ends early).
void read_template_level(MenuObject *menu, const MenuTemplateItem *items, size_t count,
                         size_t &next, int depth)
{
    while (next < count) {
        const MenuTemplateItem &t = items[next++];
        MenuItem item;
        item.id = t.id;
        item.flags = t.flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_POPUP);
        if (template_is_separator(t)) {
            item.flags = MF_SEPARATOR;
            item.id = 0;
        } else if (t.text) {
            item.text = t.text;
        }
        if (item.flags & MF_POPUP) {
            item.submenu = new_menu();
            if (depth < 32)
                read_template_level(menu_object(item.submenu), items, count, next, depth + 1);
        }
        menu->items.push_back(std::move(item));
        if (t.flags & MF_END)
            return;
    }
}

// The state bits GetMenuState and CheckMenuItem report.
UINT item_state(const MenuItem &item)
{
    return item.flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP);
}

MenuItem item_from_flags(UINT flags, UINT_PTR id, LPCWSTR text)
{
    MenuItem item;
    item.flags = flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_POPUP | MF_SEPARATOR);
    if (item.flags & MF_SEPARATOR) {
        item.flags = MF_SEPARATOR;
        return item;
    }
    if (item.flags & MF_POPUP)
        item.submenu = reinterpret_cast<HMENU>(id);
    else
        item.id = static_cast<UINT>(id);
    if (text)
        item.text = text;
    return item;
}

}  // namespace

MenuObject *menu_object(HMENU menu)
{
    MenuObject *object = reinterpret_cast<MenuObject *>(menu);
    return live_menus().count(object) ? object : nullptr;
}

HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name)
{
    HRSRC found = FindResourceW(instance, name, RT_MENU);
    const void *data = found ? LockResource(LoadResource(instance, found)) : nullptr;
    if (!data) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    size_t count = SizeofResource(instance, found) / sizeof(MenuTemplateItem);
    HMENU menu = new_menu();
    size_t next = 0;
    // The top level of a menu resource has no MF_END of its own in some
    // templates: read levels until the resource is used up.
    while (next < count)
        read_template_level(menu_object(menu), static_cast<const MenuTemplateItem *>(data), count,
                            next, 0);
    return menu;
}

HMENU CreatePopupMenu() { return new_menu(); }

BOOL DestroyMenu(HMENU menu)
{
    MenuObject *object = menu_object(menu);
    if (!object) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    free_menu(object);
    return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    MenuObject *object = menu_object(menu);
    if (!object || position < 0 || static_cast<size_t>(position) >= object->items.size())
        return nullptr;
    const MenuItem &item = object->items[position];
    return (item.flags & MF_POPUP) && menu_object(item.submenu) ? item.submenu : nullptr;
}

int GetMenuItemCount(HMENU menu)
{
    MenuObject *object = menu_object(menu);
    if (!object) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return -1;
    }
    return static_cast<int>(object->items.size());
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItem *found = find_item(menu, item, flags).item();
    if (!found)
        return static_cast<DWORD>(-1);
    DWORD previous = found->flags & MF_CHECKED;
    found->flags = (found->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItem *found = find_item(menu, item, flags).item();
    if (!found)
        return -1;
    BOOL previous = found->flags & (MF_GRAYED | MF_DISABLED);
    found->flags =
        (found->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;  // the real call also answers with the previous state
}

BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL by_position, const MENUITEMINFOW *info)
{
    MenuItem *found = find_item(menu, item, by_position ? MF_BYPOSITION : MF_BYCOMMAND).item();
    if (!found || !info) {
        SetLastError(found ? ERROR_INVALID_PARAMETER : ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    if (info->fMask & MIIM_TYPE) {
        if (info->fType & MFT_SEPARATOR) {
            found->flags |= MF_SEPARATOR;
            found->text.clear();
        } else {
            found->flags &= ~MF_SEPARATOR;
            found->text = info->dwTypeData ? info->dwTypeData : u"";
        }
    }
    if (info->fMask & MIIM_STATE)
        found->flags = (found->flags & ~(MF_CHECKED | MF_GRAYED | MF_DISABLED)) |
                       (info->fState & (MF_CHECKED | MF_GRAYED | MF_DISABLED));
    if (info->fMask & MIIM_ID)
        found->id = info->wID;
    if (info->fMask & MIIM_SUBMENU) {
        if (MenuObject *old = menu_object(found->submenu); old && found->submenu != info->hSubMenu)
            free_menu(old);
        found->submenu = info->hSubMenu;
        found->flags = info->hSubMenu ? (found->flags | MF_POPUP) : (found->flags & ~MF_POPUP);
    }
    if (info->fMask & MIIM_DATA)
        found->data = info->dwItemData;
    return TRUE;
}

BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL by_position, MENUITEMINFOW *info)
{
    MenuItem *found = find_item(menu, item, by_position ? MF_BYPOSITION : MF_BYCOMMAND).item();
    if (!found || !info) {
        SetLastError(found ? ERROR_INVALID_PARAMETER : ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    if (info->fMask & MIIM_TYPE) {
        info->fType = found->flags & MF_SEPARATOR;
        UINT length = static_cast<UINT>(found->text.size());
        if (info->dwTypeData && info->cch > 0) {
            UINT copied = length < info->cch - 1 ? length : info->cch - 1;
            found->text.copy(info->dwTypeData, copied);
            info->dwTypeData[copied] = 0;
            info->cch = copied;
        } else {
            info->cch = length;  // asked for the length only
        }
    }
    if (info->fMask & MIIM_STATE)
        info->fState = found->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED);
    if (info->fMask & MIIM_ID)
        info->wID = found->id;
    if (info->fMask & MIIM_SUBMENU)
        info->hSubMenu = (found->flags & MF_POPUP) ? found->submenu : nullptr;
    if (info->fMask & MIIM_DATA)
        info->dwItemData = found->data;
    return TRUE;
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCWSTR text)
{
    MenuObject *target = menu_object(menu);
    size_t index = 0;
    if (!target) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    if (flags & MF_BYPOSITION) {
        // a position past the end (the usual -1 among them) appends
        index = position < target->items.size() ? position : target->items.size();
    } else {
        ItemPlace place = find_by_command(target, position, 0);
        if (!place.menu) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        target = place.menu;
        index = place.index;
    }
    MenuItem item = item_from_flags(flags, id, text);
    if ((item.flags & MF_POPUP) && !menu_object(item.submenu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(index),
                         std::move(item));
    return TRUE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR text)
{
    return InsertMenuW(menu, static_cast<UINT>(-1), (flags & ~MF_BYCOMMAND) | MF_BYPOSITION, id,
                       text);
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags)
{
    if (!menu_object(menu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    ItemPlace place = find_item(menu, item, flags);
    if (!place.menu)
        return TRUE;  // nothing to delete is not a failure for the callers of this layer
    if (MenuObject *sub = menu_object(place.item()->submenu))
        free_menu(sub);  // a deleted popup item takes its popup with it
    place.menu->items.erase(place.menu->items.begin() + static_cast<std::ptrdiff_t>(place.index));
    return TRUE;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    MenuItem *found = find_item(menu, item, flags).item();
    if (!found)
        return static_cast<UINT>(-1);
    UINT state = item_state(*found);
    if (MenuObject *sub = (found->flags & MF_POPUP) ? menu_object(found->submenu) : nullptr)
        state = (state & 0xFF) | (static_cast<UINT>(sub->items.size() & 0xFF)
                                  << 8);  // a popup reports its item count in the high byte
    return state;
}
