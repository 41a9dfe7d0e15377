// The names of the main menu's commands, as key scripts write them (cmd=IDM_HEX),
// beside the numbers in resource_ids.h.
#pragma once

#include <cstddef>

struct CommandName {
    const char *name;  // as resource_ids.h spells it
    unsigned id;       // WM_COMMAND identifier
};

extern const CommandName command_names[];
extern const size_t command_name_count;

// The identifier of the command so named (exact spelling); 0 when none is.
unsigned command_named(const char *name);
