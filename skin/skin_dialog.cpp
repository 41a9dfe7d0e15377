// The skin chooser (114): one list, sorted, of the built-in skin's entry and
// the names of the *.skin files in the program folder. "Ok" stores the chosen
// name in skin_name; loading it is the caller's.
#include "skin/skin_dialog.h"
#include "res/resource_ids.h"
#include "settings/options.h"
#include "ui/program_dialog.h"
#include "ui/program_file.h"

namespace {

const WCHAR default_entry[] = TRANSLATABLE(u"Скин по умолчанию");  // stands for an empty skin_name
const WCHAR skin_extension[] = u".skin";
const size_t max_skin_name = option_name_cells - 1;  // longer names could not be stored
// Holds every text the list can have: the default entry, in any language, is the longest.
const size_t entry_cells = 64;
static_assert(entry_cells > max_skin_name, "the entry buffer fits both");

// The list sorts itself: the default entry takes its alphabetical place, and
// nothing is selected until the user moves.
INT_PTR on_init(HWND dialog)
{
    if (!start_soft_key_dialog(dialog))
        return FALSE;
    HWND list = GetDlgItem(dialog, IDC_SKIN_LIST);
    SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)translated_text(default_entry));
    list_program_files(list, skin_extension, nullptr);
    return TRUE;
}

// The selected text goes into skin_name; 0 when nothing is selected or its text
// does not fit. Its length is asked first, so no text overruns the buffer.
int take_selection(HWND dialog)
{
    WCHAR text[entry_cells];
    if (!get_selected_text(GetDlgItem(dialog, IDC_SKIN_LIST), text, entry_cells))
        return 0;
    if (wide_compare(text, translated_text(default_entry)) == 0) {
        options.skin_name[0] = 0;
        return 1;
    }
    if (wide_length(text) > max_skin_name)
        return 0;
    wide_copy(options.skin_name, option_name_cells, text);
    return 1;
}

INT_PTR skin_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return on_init(dialog);
    if (message == WM_COMMAND)
        return end_pick_dialog(dialog, wparam, take_selection);
    return FALSE;
}

}  // namespace

int skin_dialog(HWND parent) { return (int)run_program_dialog(parent, IDD_SKIN, skin_dialog_proc); }
