// Everything of the calculator engine, in one include.
#pragma once

#include "engine/app_globals.h"
#include "engine/calc_state.h"
#include "engine/check_marks.h"
#include "engine/entry_line.h"
#include "engine/format.h"
#include "engine/key_map.h"
#include "engine/operations.h"
#include "engine/pending.h"
#include "engine/trig.h"
#include "settings/options.h"
