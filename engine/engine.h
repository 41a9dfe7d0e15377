// Everything of the calculator engine, in one include, with the program's
// handles it posts its commands to.
#pragma once

#include "engine/calc_report.h"
#include "engine/calc_state.h"
#include "engine/entry_line.h"
#include "engine/format.h"
#include "engine/key_map.h"
#include "engine/mode_report.h"
#include "engine/operations.h"
#include "engine/pending.h"
#include "engine/trig.h"
#include "settings/options.h"
#include "ui/program.h"
