// The one place the engine's mode changes leave it. The listener is bound once
// by the program, not state of a run, so the layer's reset leaves it alone.

#include "engine/mode_report.h"

ModeReport mode_report = nullptr;

void report_mode(ShownMode mode, int old_value, int new_value)
{
    if (mode_report)
        mode_report(mode, old_value, new_value);
}
