// The soft-key menu-bar records: the menu's number, the number of buttons, then
// per button image, command, state, style, label string, 0 and popup index.
#include "res/builtin_bitmaps.h"
#include "res/resource_ids.h"
#include "res/resources.h"

namespace {

const WORD no_image = (WORD)I_IMAGENONE;                     // -2 as a word
const WORD enabled = TBSTATE_ENABLED;                        // 4
const WORD drop_down = TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE;  // 24: opens a popup
const WORD plain = TBSTYLE_AUTOSIZE;                         // 16: sends its command
const WORD no_popup = NOMENU;                                // 65535

// clang-format off
//  image     command                 state    style      label           0  popup
const WORD main_bar[] = {
    IDR_MAIN_MENU, 2,
    no_image, IDM_FUNCTIONS,          enabled, drop_down, IDS_FUNCTIONS,  0, 0,
    no_image, IDM_SETTINGS,           enabled, drop_down, IDS_SETTINGS,   0, 1,
};
// clang-format on

// clang-format off
const WORD dialog_bar[] = {
    IDR_DIALOG_MENU, 2,
    no_image, IDM_DIALOG_OK,          enabled, plain,     IDS_DIALOG_OK,  0, no_popup,
    no_image, IDM_DIALOG_CANCEL,      enabled, plain,     IDS_CANCEL,     0, no_popup,
};
// clang-format on

// clang-format off
const WORD currency_list_bar[] = {
    IDR_CURRENCY_LIST_MENU, 2,
    no_image, IDM_DIALOG_OK,          enabled, plain,     IDS_OK,         0, no_popup,
    no_image, IDM_LIST_MENU,          enabled, drop_down, IDS_MENU,       0, 1,
};
// clang-format on

// clang-format off
const WORD constant_list_bar[] = {
    IDR_CONSTANT_LIST_MENU, 2,
    no_image, IDM_DIALOG_OK,          enabled, plain,     IDS_OK,         0, no_popup,
    no_image, IDM_LIST_MENU,          enabled, drop_down, IDS_MENU,       0, 1,
};
// clang-format on

// clang-format off
// type         id                       words               bytes
const ResourceEntry entries[] = {
    {ResourceRcdata, IDR_MAIN_MENU,           main_bar,           sizeof main_bar},
    {ResourceRcdata, IDR_DIALOG_MENU,         dialog_bar,         sizeof dialog_bar},
    {ResourceRcdata, IDR_CURRENCY_LIST_MENU,  currency_list_bar,  sizeof currency_list_bar},
    {ResourceRcdata, IDR_CONSTANT_LIST_MENU,  constant_list_bar,  sizeof constant_list_bar},
};
// clang-format on

}  // namespace

// The keypad pictures are the last table of the chain.
const ResourceTable menubar_resources = {entries, sizeof entries / sizeof *entries,
                                         &keypad_bitmap_resources};
