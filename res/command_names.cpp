// The main menu's commands by name, one row each, in the order of resource_ids.h;
// the numbered items (quick conversions, constant slots) get a name each, as the menu shows them.
#include "res/command_names.h"

#include <cstring>

#include "res/resource_ids.h"

// clang-format off
// name                       identifier
const CommandName command_names[] = {
    {"IDM_EXIT",              IDM_EXIT},
    {"IDM_ABOUT",             IDM_ABOUT},
    {"IDM_FONT",              IDM_FONT},
    {"IDM_PRECISION",         IDM_PRECISION},
    {"IDM_SKIN",              IDM_SKIN},
    {"IDM_GROUPING",          IDM_GROUPING},
    {"IDM_RADIAN",            IDM_RADIAN},
    {"IDM_GRAD",              IDM_GRAD},
    {"IDM_DEGREE",            IDM_DEGREE},
    {"IDM_DECIMAL",           IDM_DECIMAL},
    {"IDM_HEX",               IDM_HEX},
    {"IDM_BINARY",            IDM_BINARY},
    {"IDM_DECIMAL_EXP",       IDM_DECIMAL_EXP},
    {"IDM_CURRENCY_1",        IDM_CURRENCY_1},
    {"IDM_CURRENCY_2",        IDM_CURRENCY_1 + 1},
    {"IDM_CURRENCY_3",        IDM_CURRENCY_1 + 2},
    {"IDM_CURRENCY_4",        IDM_CURRENCY_1 + 3},
    {"IDM_CURRENCY_5",        IDM_CURRENCY_1 + 4},
    {"IDM_CURRENCY_6",        IDM_CURRENCY_6},
    {"IDM_CHOOSE_CURRENCY",   IDM_CHOOSE_CURRENCY},
    {"IDM_CURRENCIES",        IDM_CURRENCIES},
    {"IDM_PI",                IDM_PI},
    {"IDM_E",                 IDM_E},
    {"IDM_CONSTANT_1",        IDM_CONSTANT_1},
    {"IDM_CONSTANT_2",        IDM_CONSTANT_1 + 1},
    {"IDM_CONSTANT_3",        IDM_CONSTANT_1 + 2},
    {"IDM_CONSTANT_4",        IDM_CONSTANT_1 + 3},
    {"IDM_CONSTANT_5",        IDM_CONSTANT_1 + 4},
    {"IDM_CONSTANT_6",        IDM_CONSTANT_6},
    {"IDM_CHOOSE_CONSTANT",   IDM_CHOOSE_CONSTANT},
    {"IDM_CONSTANTS",         IDM_CONSTANTS},
    {"IDM_PASTE",             IDM_PASTE},
    {"IDM_CONSTANT_FILES",    IDM_CONSTANT_FILES},
    {"IDM_FILES_THEN_CHOOSE", IDM_FILES_THEN_CHOOSE},
    {"IDM_COPY",              IDM_COPY},
};
// clang-format on
const size_t command_name_count = sizeof command_names / sizeof *command_names;
// The rows for items 2 to 5 are computed from the first identifier, while row 6 uses its own
// constant. If the sixth currency were renumbered to the first plus 6, its name would follow it,
// but the main menu's sixth item, built as the first plus 5, would send a command with no name
// here.
static_assert(IDM_CURRENCY_1 + 5 == IDM_CURRENCY_6 && IDM_CONSTANT_1 + 5 == IDM_CONSTANT_6,
              "the numbered items' names count on six identifiers in a row");

// The name must be a non-null, null-terminated string, since strcmp reads it directly. Case
// counts: "IDM_HEX" gives IDM_HEX, "idm_hex" gives 0.
unsigned command_named(const char *name)
{
    // The scan stops at the first match, so a second row with the same name would never be
    // reached. The bound comes from the table's size, so an added row is searched without further
    // change.
    for (size_t i = 0; i < command_name_count; ++i)
        if (std::strcmp(command_names[i].name, name) == 0)
            return command_names[i].id;
    // No row may use identifier 0, or callers could not tell it from an unknown name.
    return 0;
}
