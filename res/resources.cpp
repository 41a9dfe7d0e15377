// The head of the program's resource chain: the icon here, then the
// catalogues of the other languages (compiled in from po/), the dialogs, the strings, the menus,
// the menu-bar records and the built-in keypad pictures.
#include "res/resources.h"

#include "res/resource_ids.h"

namespace {

// type             id                 bytes
const ResourceEntry entries[] = {
    {ResourceGroupIcon, IDI_PROGRAM, program_icon_group, program_icon_group_size},
    {ResourceIcon, IDI_PROGRAM_IMAGE, program_icon_image, program_icon_image_size},
};

}  // namespace

const ResourceTable program_resources = {entries, sizeof entries / sizeof *entries,
                                         &catalogue_resources};
