// LoadIconW: an icon is the name of an icon group in a module's resources;
// the host reads its images when it shows the desktop window's icon. Icons of
// resources are shared and never freed, so one per group is kept for good.
#include <deque>

#include "platform/kernel/resource.h"
#include "platform/user/icon.h"
#include "platform/user/window.h"

namespace {

struct LoadedIcon {
    HMODULE module;
    WORD group_id;
};

std::deque<LoadedIcon> icons;  // a deque: handles point at its elements

}  // namespace

HICON LoadIconW(HINSTANCE instance, LPCWSTR name)
{
    HMODULE module = reinterpret_cast<HMODULE>(instance);
    if (!IS_INTRESOURCE(name) || !FindResourceW(module, name, RT_GROUP_ICON)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    for (LoadedIcon &icon : icons)
        if (icon.module == module && icon.group_id == id)
            return reinterpret_cast<HICON>(&icon);
    icons.push_back({module, id});
    return reinterpret_cast<HICON>(&icons.back());
}

bool icon_resource(HICON icon, HMODULE *module, WORD *group_id)
{
    for (const LoadedIcon &known : icons)
        if (reinterpret_cast<HICON>(const_cast<LoadedIcon *>(&known)) == icon) {
            *module = known.module;
            *group_id = known.group_id;
            return true;
        }
    return false;
}
