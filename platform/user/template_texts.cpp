// Menu and dialog templates in the user's language: each is copied once with
// its texts replaced, so the menu and dialog code reads a template as it
// always does. The resource calls ask for them (kernel/catalogue.h).
#include <map>
#include <memory>
#include <vector>

#include "platform/kernel/catalogue.h"
#include "platform/kernel/resource.h"
#include "platform/reset_hook.h"
#include "platform/user/dialog.h"
#include "platform/user/menu.h"

namespace {

// A translated template with the storage its pointers point into.
struct TemplateCopy {
    std::vector<MenuTemplateItem> menu;
    DialogTemplate dialog{};
    std::vector<DialogItemTemplate> items;
};
std::map<const void *, std::unique_ptr<TemplateCopy>> copies;

void forget_copies() { copies.clear(); }
[[maybe_unused]] const int reset_added = add_reset_hook(forget_copies);

LPCWSTR text_or_null(LPCWSTR source) { return source ? translated_text(source) : nullptr; }

const void *copy_menu(const void *data, DWORD size)
{
    auto copy = std::make_unique<TemplateCopy>();
    auto items = static_cast<const MenuTemplateItem *>(data);
    copy->menu.assign(items, items + size / sizeof(MenuTemplateItem));
    for (MenuTemplateItem &item : copy->menu)
        item.text = text_or_null(item.text);
    const void *result = copy->menu.data();
    copies[data] = std::move(copy);
    return result;
}

const void *copy_dialog(const void *data)
{
    auto copy = std::make_unique<TemplateCopy>();
    copy->dialog = *static_cast<const DialogTemplate *>(data);
    copy->dialog.caption = text_or_null(copy->dialog.caption);
    copy->items.assign(copy->dialog.items, copy->dialog.items + copy->dialog.item_count);
    for (DialogItemTemplate &item : copy->items)
        item.text = text_or_null(item.text);
    copy->dialog.items = copy->items.data();
    const void *result = &copy->dialog;
    copies[data] = std::move(copy);
    return result;
}

}  // namespace

const void *translated_template(WORD type, const void *data, DWORD size)
{
    if (!data || (type != ResourceMenu && type != ResourceDialog) || !catalogue_chosen())
        return data;
    if (auto found = copies.find(data); found != copies.end())
        return type == ResourceMenu ? static_cast<const void *>(found->second->menu.data())
                                    : &found->second->dialog;
    return type == ResourceMenu ? copy_menu(data, size) : copy_dialog(data);
}
