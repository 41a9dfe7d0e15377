// The head of the program's resource chain: the icon here, then the dialogs,
// the strings, the menus, the menu-bar records and the built-in keypad pictures.
#include "res/resources.h"

#include "res/resource_ids.h"

namespace {

const WORD icon_type = 3;         // RT_ICON
const WORD icon_group_type = 14;  // RT_GROUP_ICON

// type             id                 bytes
const ResourceEntry entries[] = {
    {icon_group_type, IDI_PROGRAM,       program_icon_group, program_icon_group_size},
    {icon_type,       IDI_PROGRAM_IMAGE, program_icon_image, program_icon_image_size},
};

}  // namespace

const ResourceTable program_resources = {entries, sizeof entries / sizeof *entries,
                                         &dialog_resources};
