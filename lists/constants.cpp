// The constant list: the constants file named in Options, the "Константы"
// popup with the fixed π and e and six slots, and the value of a slot.
#include "engine/engine.h"
#include "lists/lists.h"
#include "res/resource_ids.h"
#include "ui/main_menu.h"

ItemList constant_list;

const ListKind constant_kind = {
    options.constants_file,  // "constant" unless the user switched files
    6,                       // slots: the six user items of the menu
    14,                      // characters of a name
    1,                       // a file of one constant is a list
    u"%.6e",
};

static void reset_constant_list()
{
    free_item_list(constant_list);
    constant_list = ItemList{};
}
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_constant_list);

namespace {

const int constants_position = 1;  // "Константы" in the "Функции" popup

}  // namespace

void reload_constants(HWND window)
{
    if (!reload_item_list(constant_kind, constant_list))
        report_oversized_list(constant_kind, window);
    fill_constants_menu(window);
}

void fill_constants_menu(HWND window)
{
    HMENU popup = soft_key_subpopup(window, IDM_FUNCTIONS, constants_position);
    if (!popup)
        return;
    set_menu_item_text(popup, IDM_PI, u"π");
    for (int slot = 0; slot < constant_kind.slot_count; ++slot) {
        int k = list_slot_item(constant_list, constant_kind.slot_count, slot);
        if (k >= 0)
            set_menu_item_text(popup, IDM_CONSTANT_1 + (UINT)slot, constant_list.item_names[k]);
    }
}

int constant_slot_value(int slot)
{
    int k = list_slot_item(constant_list, constant_kind.slot_count, slot);
    if (k < 0)
        return 0;
    calc_state.current_value = constant_list.item_values[k];
    note_taken_constant(constant_list.item_names[k]);
    return 1;
}
