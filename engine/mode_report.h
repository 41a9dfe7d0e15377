// What the engine tells the program when it sets a mode that the main menu
// shows: the representation and the angle unit. The engine keeps no menu; the
// program moves the check marks where the report says.
#pragma once

enum ShownMode : int { ShownRepresentation = 0, ShownAngleUnit = 1 };

// Called with the mode, its value before and the value it takes, also when the
// two are equal (the first setting, at start).
typedef void (*ModeReport)(ShownMode mode, int old_value, int new_value);

// Who hears the reports; null (the start): nobody, only the value changes.
extern ModeReport mode_report;

void report_mode(ShownMode mode, int old_value, int new_value);
