// The skin chooser (114): one list, sorted, of the built-in skin's entry and
// the names of the *.skin files in the program folder. "Ok" stores the chosen
// name in skin_name; loading it is the caller's.
#include "skin/skin_dialog.h"
#include "res/resource_ids.h"
#include "settings/options.h"
#include "ui/program.h"
#include "ui/program_dialog.h"

namespace {

const WCHAR default_entry[] = u"Скин по умолчанию";  // stands for an empty skin_name
const WCHAR skin_pattern[] = u"*.skin";
const size_t default_entry_length = sizeof default_entry / sizeof *default_entry - 1;
const size_t max_skin_name = option_name_cells - 1;  // longer names could not be stored
const size_t max_listed_name = 14;                   // listed: shorter than 15 characters
// Holds every text the list can have: the default entry is the longest.
const size_t entry_cells = default_entry_length + 1;
static_assert(default_entry_length > max_skin_name, "the entry buffer fits both");

// A found file's name without its last extension, when skin_name can hold it.
void add_found_name(HWND list, const WIN32_FIND_DATAW &found)
{
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return;  // a folder is no skin
    WCHAR name[MAX_PATH];
    wide_copy(name, MAX_PATH, found.cFileName);
    size_t length = wide_length(name);
    for (size_t i = length; i > 0; --i) {
        if (name[i - 1] == u'.') {
            name[i - 1] = 0;
            length = i - 1;
            break;
        }
    }
    if (length == 0 || length > max_listed_name)
        return;  // ".skin" alone names nothing
    SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)name);
}

void add_skin_files(HWND list)
{
    WCHAR pattern[MAX_PATH];
    if (wide_length(program_folder) + wide_length(skin_pattern) >= MAX_PATH)
        return;
    wide_copy(pattern, MAX_PATH, program_folder);
    wide_copy(pattern + wide_length(pattern), MAX_PATH - wide_length(pattern), skin_pattern);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return;  // nothing found, or no search at all
    do {
        add_found_name(list, found);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// The list sorts itself: the default entry takes its alphabetical place, and
// nothing is selected until the user moves.
INT_PTR on_init(HWND dialog)
{
    if (!start_soft_key_dialog(dialog))
        return FALSE;
    HWND list = GetDlgItem(dialog, IDC_SKIN_LIST);
    SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)default_entry);
    add_skin_files(list);
    return TRUE;
}

// The selected text goes into skin_name; 0 when nothing is selected or its text
// does not fit. Its length is asked first, so no text overruns the buffer.
int take_selection(HWND dialog)
{
    WCHAR text[entry_cells];
    if (!get_selected_text(GetDlgItem(dialog, IDC_SKIN_LIST), text, entry_cells))
        return 0;
    if (wide_compare(text, default_entry) == 0) {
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
