// The dialog templates of the settings and the skin chooser, in dialog units;
// each dialog fills the screen when it starts and carries soft-key bar 112.
#include "res/resource_ids.h"
#include "res/resources.h"

namespace {

const WORD dialog_type = 5;  // RT_DIALOG
const WORD no_id = 0xFFFF;   // -1: a label nothing refers to
const DWORD dialog_style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
                           DS_SETFONT;
const DWORD spin_list = WS_BORDER | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
// wrap, set buddy integer, align right, auto buddy, arrow keys, horizontal, expandable
const DWORD size_spin = 0x277;
// set buddy integer, align right, auto buddy, arrow keys, horizontal, no thousands,
// expandable; no wrap: the precision stops at 1 and 12
const DWORD precision_spin = 0x2f6;
const DWORD skin_list = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT |
                        LBS_NOINTEGRALHEIGHT;

const DWORD left_label = SS_LEFT | WS_GROUP;
const DWORD centred_label = SS_CENTER | WS_GROUP;
const DWORD check_box = BS_AUTOCHECKBOX | WS_TABSTOP;

const WCHAR *const label = WC_STATICW;
const WCHAR *const list = WC_LISTBOXW;
const WCHAR *const updown = UPDOWN_CLASSW;
const WCHAR *const button = WC_BUTTONW;

// The up-down follows its list: it takes the control made just before it as buddy.
//  class  text               style          ex  x   y   cx   cy  id
const DialogItemTemplate font_items[] = {
    {label,  u"Размер шрифта :", left_label,     0,  7,  7, 101,  8, no_id},
    {list,   nullptr,           spin_list,      0,  7, 19,  83, 11, IDC_FONT_SIZE},
    {updown, u"Размер шрифта",   size_spin,      0, 75, 20,  18, 11, IDC_FONT_SPIN},
    {button, u"Жирный",          check_box,      0,  7, 37,  44, 10, IDC_FONT_BOLD},
};

const DialogItemTemplate precision_items[] = {
    {label,  u"Точность :",      centred_label,  0,  7,  7,  88,  8, no_id},
    {list,   nullptr,           spin_list,      0, 27, 21,  46, 11, IDC_PRECISION},
    {updown, u"Точность",        precision_spin, 0, 68, 21,  10, 11, IDC_PRECISION_SPIN},
};

const DialogItemTemplate skin_items[] = {
    {list,   nullptr,           skin_list,      0,  0,  0, 110, 85, IDC_SKIN_LIST},
};

#define ITEMS(items) items, (WORD)(sizeof items / sizeof *items)

//  style         ex  x  y  cx   cy  caption       font          items
const DialogTemplate font_dialog = {
    dialog_style, 0,  0, 0, 109, 94, u"Шрифт",    8, u"System", ITEMS(font_items)};
const DialogTemplate precision_dialog = {
    dialog_style, 0,  0, 0, 102, 93, u"Точность", 8, u"System", ITEMS(precision_items)};
const DialogTemplate skin_dialog = {
    dialog_style, 0,  0, 0, 112, 89, u"Скин",     8, u"System", ITEMS(skin_items)};

#undef ITEMS

// type         id             template           bytes
const ResourceEntry entries[] = {
    {dialog_type, IDD_FONT,      &font_dialog,      sizeof font_dialog},
    {dialog_type, IDD_PRECISION, &precision_dialog, sizeof precision_dialog},
    {dialog_type, IDD_SKIN,      &skin_dialog,      sizeof skin_dialog},
};

}  // namespace

const ResourceTable dialog_resources = {entries, sizeof entries / sizeof *entries,
                                        &string_resources};
