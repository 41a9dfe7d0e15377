// The dialog templates of the settings, the skin chooser and the list dialogs,
// in dialog units; each dialog fills the screen when it starts and carries its
// soft-key bar (112, or 119 and 124 for the two list dialogs).
#include "res/resource_ids.h"
#include "res/resources.h"

namespace {

const WORD dialog_type = 5;  // RT_DIALOG
const WORD no_id = 0xFFFF;   // -1: a label nothing refers to
const DWORD dialog_style =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
const DWORD list_dialog_style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
const DWORD spin_list = WS_BORDER | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
// wrap, set buddy integer, align right, auto buddy, arrow keys, horizontal, expandable
const DWORD size_spin = 0x277;
// set buddy integer, align right, auto buddy, arrow keys, horizontal, no thousands,
// expandable; no wrap: the precision stops at 1 and 12
const DWORD precision_spin = 0x2f6;
const DWORD skin_list =
    WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT;
// the list dialogs' spinners wrap round as the font size's; the pair dialog's
// stop at both ends
const DWORD list_spin = size_spin;
const DWORD pair_spin = size_spin & ~(DWORD)UDS_WRAP;
const DWORD chooser_list = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
const DWORD text_field = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

const DWORD left_label = SS_LEFT | WS_GROUP;
const DWORD centred_label = SS_CENTER | WS_GROUP;
const DWORD check_box = BS_AUTOCHECKBOX | WS_TABSTOP;

const WCHAR *const label = WC_STATICW;
const WCHAR *const list = WC_LISTBOXW;
const WCHAR *const updown = UPDOWN_CLASSW;
const WCHAR *const button = WC_BUTTONW;
const WCHAR *const edit = WC_EDITW;

// The up-down follows its list: it takes the control made just before it as buddy.
// clang-format off
//  class  text               style          ex  x   y   cx   cy  id
const DialogItemTemplate font_items[] = {
    {label,  u"Размер шрифта :", left_label,     0,  7,  7, 101,  8, no_id},
    {list,   nullptr,           spin_list,      0,  7, 19,  83, 11, IDC_FONT_SIZE},
    {updown, u"Размер шрифта",   size_spin,      0, 75, 20,  18, 11, IDC_FONT_SPIN},
    {button, u"Жирный",          check_box,      0,  7, 37,  44, 10, IDC_FONT_BOLD},
};
// clang-format on

// clang-format off
const DialogItemTemplate precision_items[] = {
    {label,  u"Точность :",      centred_label,  0,  7,  7,  88,  8, no_id},
    {list,   nullptr,           spin_list,      0, 27, 21,  46, 11, IDC_PRECISION},
    {updown, u"Точность",        precision_spin, 0, 68, 21,  10, 11, IDC_PRECISION_SPIN},
};
// clang-format on

const DialogItemTemplate skin_items[] = {
    {list, nullptr, skin_list, 0, 0, 0, 110, 85, IDC_SKIN_LIST},
};

// clang-format off
const DialogItemTemplate currency_list_items[] = {
    {label,  u"Валюты быстрого выбора", centred_label, 0, 5, 5, 90, 8, no_id},
    {list,   nullptr,           spin_list,      0,  5, 15,  90, 10, IDC_QUICK_LIST_1},
    {updown, u"Валюта 1",        list_spin,      0, 85, 15,  10, 10, IDC_QUICK_SPIN_1},
    {list,   nullptr,           spin_list,      0,  5, 25,  90, 10, IDC_QUICK_LIST_2},
    {updown, u"Валюта 2",        list_spin,      0, 85, 25,  10, 10, IDC_QUICK_SPIN_2},
    {list,   nullptr,           spin_list,      0,  5, 35,  90,  9, IDC_QUICK_LIST_3},
    {updown, u"Валюта 3",        list_spin,      0, 85, 35,  10, 10, IDC_QUICK_SPIN_3},
    {label,  u"Валюта",          centred_label,  0,  5, 50,  45,  8, no_id},
    {label,  u"Курс",            centred_label,  0, 55, 50,  39,  8, no_id},
    {list,   nullptr,           spin_list,      0,  5, 60,  45, 12, IDC_CURRENCY_LIST},
    {updown, u"Валюта",          list_spin,      0, 35, 60,  10, 10, IDC_CURRENCY_SPIN},
    {edit,   nullptr,           text_field,     0, 55, 60,  40, 12, IDC_RATE},
};
// clang-format on

// clang-format off
const DialogItemTemplate currency_pair_items[] = {
    {label,  u"ИЗ",              left_label,     0,  5,  5,  10, 10, no_id},
    {label,  u"В",               left_label,     0,  5, 25,  10, 10, no_id},
    {list,   nullptr,           spin_list,      0, 20,  5,  70, 10, IDC_PAIR_FROM},
    {updown, u"Из валюты",       pair_spin,      0, 85,  5,  10, 10, IDC_PAIR_FROM_SPIN},
    {list,   nullptr,           spin_list,      0, 20, 25,  70, 10, IDC_PAIR_TO},
    {updown, u"В валюту",        pair_spin,      0, 85, 25,  10, 10, IDC_PAIR_TO_SPIN},
};
// clang-format on

// clang-format off
const DialogItemTemplate item_items[] = {
    {label,  u"Наименование",    centred_label,  0,  5,  5,  85,  8, no_id},
    {label,  u"Величина",        centred_label,  0,  5, 30,  90,  8, no_id},
    {edit,   nullptr,           text_field,     0,  5, 15,  90, 12, IDC_ITEM_NAME},
    {edit,   nullptr,           text_field,     0,  5, 40,  90, 12, IDC_ITEM_VALUE},
};
// clang-format on

// Six slot spinners in two columns, then the constant spinner and its value.
// clang-format off
const DialogItemTemplate constant_list_items[] = {
    {label,  u"Константы в меню", centred_label, 0,  5,  0,  85,  8, no_id},
    {list,   nullptr,           spin_list,      0,  0, 10,  50, 12, IDC_SLOT_LIST_1},
    {updown, u"Константа1",      list_spin,      0, 40, 10,  10, 12, IDC_SLOT_SPIN_1},
    {list,   nullptr,           spin_list,      0, 50, 10,  50, 12, IDC_SLOT_LIST_1 + 1},
    {updown, u"Константа2",      list_spin,      0, 90, 10,  10, 12, IDC_SLOT_SPIN_1 + 1},
    {list,   nullptr,           spin_list,      0,  0, 25,  50, 12, IDC_SLOT_LIST_1 + 2},
    {updown, u"Константа3",      list_spin,      0, 40, 25,  10, 12, IDC_SLOT_SPIN_1 + 2},
    {list,   nullptr,           spin_list,      0, 50, 25,  50, 12, IDC_SLOT_LIST_1 + 3},
    {updown, u"Константа4",      list_spin,      0, 90, 25,  10, 12, IDC_SLOT_SPIN_1 + 3},
    {list,   nullptr,           spin_list,      0,  0, 40,  50, 12, IDC_SLOT_LIST_1 + 4},
    {updown, u"Константа5",      list_spin,      0, 40, 40,  10, 12, IDC_SLOT_SPIN_1 + 4},
    {list,   nullptr,           spin_list,      0, 50, 40,  50, 12, IDC_SLOT_LIST_1 + 5},
    {updown, u"Константа6",      list_spin,      0, 90, 40,  10, 12, IDC_SLOT_SPIN_1 + 5},
    {label,  u"Константа",       centred_label,  0,  0, 55,  50,  8, no_id},
    {label,  u"Величина",        centred_label,  0, 50, 55,  50,  8, no_id},
    {list,   nullptr,           spin_list,      0,  0, 65,  50, 12, IDC_CONSTANT_LIST},
    {updown, u"Константа",       list_spin,      0, 40, 70,  10,  6, IDC_CONSTANT_SPIN},
    {edit,   nullptr,           text_field,     0, 50, 65,  50, 12, IDC_CONSTANT_VALUE},
};
// clang-format on

const DialogItemTemplate constant_chooser_items[] = {
    {list, nullptr, chooser_list, 0, 0, 0, 110, 85, IDC_CHOOSER_LIST},
};

const DialogItemTemplate constant_file_items[] = {
    {list, nullptr, skin_list, 0, 0, 0, 110, 85, IDC_FILE_LIST},
};

#define ITEMS(items) items, (WORD)(sizeof items / sizeof *items)

//  style         ex  x  y  cx   cy  caption       font          items
const DialogTemplate font_dialog = {dialog_style, 0,        0, 0,         109,
                                    94,           u"Шрифт", 8, u"System", ITEMS(font_items)};
const DialogTemplate precision_dialog = {
    dialog_style, 0, 0, 0, 102, 93, u"Точность", 8, u"System", ITEMS(precision_items)};
const DialogTemplate skin_dialog = {dialog_style, 0,       0, 0,         112,
                                    89,           u"Скин", 8, u"System", ITEMS(skin_items)};
const DialogTemplate currency_list_dialog = {
    list_dialog_style, 0, 0, 0, 102, 93, u"Валюты", 8, u"System", ITEMS(currency_list_items)};
const DialogTemplate currency_pair_dialog = {
    list_dialog_style, 0, 0, 0, 102, 93, u"Выбор валют", 8, u"System", ITEMS(currency_pair_items)};
const DialogTemplate item_dialog = {dialog_style, 0,           0, 0,         102,
                                    84,           u"Добавить", 8, u"System", ITEMS(item_items)};
const DialogTemplate constant_list_dialog = {
    list_dialog_style, 0, 0, 0, 102, 84, u"Константы", 8, u"System", ITEMS(constant_list_items)};
const DialogTemplate constant_chooser_dialog = {
    list_dialog_style, 0, 0, 0, 112, 94, u"Константа", 8, u"System", ITEMS(constant_chooser_items)};
// clang-format off
const DialogTemplate constant_file_dialog = {
    list_dialog_style, 0, 0, 0, 112, 93, u"Файлы констант", 8, u"System",
    ITEMS(constant_file_items)};

#undef ITEMS

// type         id             template           bytes
const ResourceEntry entries[] = {
    {dialog_type, IDD_FONT,      &font_dialog,      sizeof font_dialog},
    {dialog_type, IDD_PRECISION, &precision_dialog, sizeof precision_dialog},
    {dialog_type, IDD_SKIN,      &skin_dialog,      sizeof skin_dialog},
    {dialog_type, IDD_CURRENCY_LIST,    &currency_list_dialog,    sizeof currency_list_dialog},
    {dialog_type, IDD_CURRENCY_PAIR,    &currency_pair_dialog,    sizeof currency_pair_dialog},
    {dialog_type, IDD_ITEM,             &item_dialog,             sizeof item_dialog},
    {dialog_type, IDD_CONSTANT_LIST,    &constant_list_dialog,    sizeof constant_list_dialog},
    {dialog_type, IDD_CONSTANT_CHOOSER, &constant_chooser_dialog, sizeof constant_chooser_dialog},
    {dialog_type, IDD_CONSTANT_FILES,   &constant_file_dialog,    sizeof constant_file_dialog},
};
// clang-format on

}  // namespace

const ResourceTable dialog_resources = {entries, sizeof entries / sizeof *entries,
                                        &string_resources};
