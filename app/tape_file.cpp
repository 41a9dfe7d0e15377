// The tape's lines kept in "history" (app/tape_file.h), through the layer's
// file of lines in the configuration folder.
#include "app/tape_file.h"

#include "app/tape.h"
#include "engine/engine.h"

namespace {

const WCHAR history_name[] = u"history";
// Room for every line at its longest in UTF-8: a file larger than this is
// none of ours and reads as none.
const DWORD history_most_bytes = 512 * 1024;

int lines_unsaved = 0;

void reset_tape_file() { lines_unsaved = 0; }
[[maybe_unused]] const int reset_added = add_reset_hook(reset_tape_file);

// "text<tab>result": the result after the last tab, since a name in the text may hold one.
void read_line(LPCWSTR line, void *)
{
    const WCHAR *tab = nullptr;
    for (const WCHAR *p = line; *p; ++p)
        if (*p == u'\t')
            tab = p;
    if (!tab || tab == line || !tab[1])
        return;  // not a line of ours
    WCHAR text[tape_line_cells];
    size_t length = (size_t)(tab - line);
    if (length >= tape_line_cells || wide_length(tab + 1) >= entry_line_cells)
        return;
    wide_copy(text, length + 1, line);
    add_tape_line(text, tab + 1);
}

LPCWSTR write_line(int i, void *)
{
    static WCHAR line[tape_line_cells + entry_line_cells + 1];
    wide_format(line, sizeof line / sizeof *line, u"%s\t%s", tape_line(i), tape_result(i));
    return line;
}

}  // namespace

void load_tape() { read_config_lines(history_name, history_most_bytes, read_line, nullptr); }

void save_tape()
{
    lines_unsaved = 0;
    write_config_lines(history_name, history_most_bytes, tape_line_count(), write_line, nullptr);
}

void note_tape_line_added()
{
    if (++lines_unsaved >= tape_save_every)
        save_tape();
}
