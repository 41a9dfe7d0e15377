// The commands of the main menu: what each resets, how it rewrites the entry
// line and which region it invalidates. Keypad operations post some of these.
#include "app/commands.h"

#include "app/about.h"
#include "app/clipboard.h"
#include "app/regions.h"
#include "engine/engine.h"
#include "lists/list_dialogs.h"
#include "lists/lists.h"
#include "res/resource_ids.h"
#include "settings/dialogs.h"
#include "skin/skin.h"
#include "skin/skin_dialog.h"
#include "ui/main_menu.h"

namespace {

// Typing starts a new number and no layer stays selected.
void reset_entry()
{
    calc_state.entry_state = Fresh;
    calc_state.keypad_layer = 0;
}

void cmd_exit(UINT) { DestroyWindow(main_window); }

void cmd_about(UINT) { show_about_box(); }

// A dialog that could not be made (-1) counts as confirmed: the unchanged
// settings are applied again, as the dialogs' callers always have.
void cmd_font(UINT)
{
    if (!font_dialog(main_window))
        return;
    if (system_font_height == 0)
        return;  // the first paint makes the font from the new settings
    DeleteObject(display_font);
    create_display_font();
    invalidate_display_region();
}

void cmd_precision(UINT)
{
    if (!precision_dialog(main_window))
        return;
    build_format_strings();
    format_value(calc_state.current_value);
    invalidate_display_region();
}

// Also the skin in force chosen again is read afresh from its file.
void cmd_skin(UINT)
{
    if (!skin_dialog(main_window))
        return;
    release_skin_pictures();
    load_skin(main_window);  // sets the title too
    invalidate_whole_window();
}

void cmd_grouping(UINT)
{
    check_grouping_item(!options.digit_grouping);
    options.digit_grouping = !options.digit_grouping;
    invalidate_display_region();
}

void cmd_angle_unit(UINT id)
{
    AngleUnit unit = (AngleUnit)(id - IDM_RADIAN);
    if (unit == options.angle_unit)
        return;  // no change, no redraw
    set_angle_unit(unit);
    invalidate_display_region();
}

void cmd_representation(UINT id)
{
    Representation rep = (Representation)(id - IDM_DECIMAL);
    if (rep == options.representation)
        return;
    set_representation(rep);
    format_value(calc_state.current_value);
    reset_entry();
    invalidate_display_region();
}

void put_constant(const WCHAR *name, double value)
{
    calc_state.current_value = value;
    format_value(value);
    note_taken_constant(name);
    report_taken();
    reset_entry();
    invalidate_whole_window();
}

void cmd_pi(UINT) { put_constant(u"\u03C0", pi_value); }
void cmd_e(UINT) { put_constant(u"e", e_value); }

// A slot that names no constant leaves the value; the line is written again either way.
void cmd_constant_slot(UINT id)
{
    reset_entry();
    constant_slot_value((int)(id - IDM_CONSTANT_1));
    format_value(calc_state.current_value);
    report_taken();
    invalidate_whole_window();
}

// The converted value with two decimals in every representation; one too
// large for the line that way is written with an exponent instead of cut.
void write_converted_value()
{
    double v = calc_state.current_value;
    if (wide_format(calc_state.entry_line, entry_line_cells, u"%.2f", v) < 0)
        wide_format(calc_state.entry_line, entry_line_cells, u"%.2e", v);
}

void cmd_quick_currency(UINT id)
{
    reset_entry();
    convert_quick((int)(id - IDM_CURRENCY_1));
    write_converted_value();
    report_taken();
    invalidate_whole_window();
}

// With fewer than two currencies no dialog opens; the window is redrawn either way.
void cmd_choose_currency(UINT)
{
    reset_entry();
    if (run_currency_pair_dialog(main_window)) {
        write_converted_value();
        report_taken();
    }
    invalidate_whole_window();
}

void cmd_currencies(UINT)
{
    if (run_currency_list_dialog(main_window))
        fill_currency_menu(main_window);
}

void choose_constant()
{
    reset_entry();
    if (run_constant_chooser(main_window)) {
        format_value(calc_state.current_value);
        report_taken();
    }
    invalidate_whole_window();
}

void cmd_choose_constant(UINT) { choose_constant(); }

void cmd_constants(UINT)
{
    if (run_constant_list_dialog(main_window))
        fill_constants_menu(main_window);
}

void cmd_constant_files(UINT)
{
    if (run_constant_file_dialog(main_window))
        reload_constants(main_window);
}

void cmd_files_then_choose(UINT)
{
    if (!run_constant_file_dialog(main_window))
        return;
    reload_constants(main_window);
    choose_constant();
}

// Both only start the operation; the completion redraws (on_edit_done).
void cmd_copy(UINT) { copy_to_clipboard(); }
void cmd_paste(UINT) { paste_from_clipboard(); }

struct Command {
    UINT first;  // the identifiers first ... last run the handler
    UINT last;
    void (*run)(UINT id);
};

// clang-format off
// first            last              handler
const Command command_table[] = {
    {IDM_EXIT,        IDM_EXIT,         cmd_exit},
    {IDM_ABOUT,       IDM_ABOUT,        cmd_about},
    {IDM_FONT,        IDM_FONT,         cmd_font},
    {IDM_PRECISION,   IDM_PRECISION,    cmd_precision},
    {IDM_SKIN,        IDM_SKIN,         cmd_skin},
    {IDM_GROUPING,    IDM_GROUPING,     cmd_grouping},
    {IDM_RADIAN,      IDM_DEGREE,       cmd_angle_unit},
    {IDM_DECIMAL,     IDM_DECIMAL_EXP,  cmd_representation},
    {IDM_CURRENCY_1,  IDM_CURRENCY_6,   cmd_quick_currency},
    {IDM_CHOOSE_CURRENCY, IDM_CHOOSE_CURRENCY, cmd_choose_currency},
    {IDM_CURRENCIES,  IDM_CURRENCIES,   cmd_currencies},
    {IDM_PI,          IDM_PI,           cmd_pi},
    {IDM_E,           IDM_E,            cmd_e},
    {IDM_CONSTANT_1,  IDM_CONSTANT_6,   cmd_constant_slot},
    {IDM_CHOOSE_CONSTANT, IDM_CHOOSE_CONSTANT, cmd_choose_constant},
    {IDM_CONSTANTS,   IDM_CONSTANTS,    cmd_constants},
    {IDM_CONSTANT_FILES, IDM_CONSTANT_FILES, cmd_constant_files},
    {IDM_FILES_THEN_CHOOSE, IDM_FILES_THEN_CHOOSE, cmd_files_then_choose},
    {IDM_PASTE,       IDM_PASTE,        cmd_paste},
    {IDM_COPY,        IDM_COPY,         cmd_copy},
};
// clang-format on

}  // namespace

int run_command(WPARAM id)
{
    for (const Command &c : command_table) {
        if (id >= c.first && id <= c.last) {  // the whole wParam: notification code 0
            c.run((UINT)id);
            return 1;
        }
    }
    return 0;
}

namespace {

// Where each shown mode keeps its check marks: the soft key whose popup holds
// the group, and the item of the mode's first value (the values follow in order).
struct ModeMarks {
    UINT soft_key;
    UINT first_item;
};
const ModeMarks mode_marks[] = {
    {IDM_FUNCTIONS, IDM_DECIMAL},  // ShownRepresentation
    {IDM_SETTINGS, IDM_RADIAN},    // ShownAngleUnit
};

void move_mode_mark(ShownMode mode, int old_value, int new_value)
{
    const ModeMarks &marks = mode_marks[mode];
    move_check_mark(marks.soft_key, marks.first_item + (UINT)old_value,
                    marks.first_item + (UINT)new_value);
}

// Bound once, before WinMain: the engine's reports reach the menu from then on.
[[maybe_unused]] const bool marks_follow_modes = (mode_report = move_mode_mark, true);

}  // namespace

void check_grouping_item(int checked)
{
    HMENU popup = soft_key_popup(main_window, IDM_SETTINGS);
    if (popup)
        CheckMenuItem(popup, IDM_GROUPING, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}
