// Everything of the calculator engine, in one include, with the program's
// handles and main menu helpers it uses.
#pragma once

#include "engine/calc_state.h"
#include "engine/entry_line.h"
#include "engine/format.h"
#include "engine/key_map.h"
#include "engine/operations.h"
#include "engine/pending.h"
#include "engine/trig.h"
#include "settings/options.h"
#include "ui/main_menu.h"
#include "ui/program.h"
