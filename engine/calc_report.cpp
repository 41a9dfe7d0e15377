// The one place the engine's calculations leave it, for the tape.

#include "engine/calc_report.h"

#include "engine/format.h"

// Gathers each finished calculation into a CalcReport, adds the result from calc_state and hands
// it to the bound listener. Binary operations and functions are sent at once; a constant or
// conversion waits in taken until report_taken sends it.
CalcReporter calc_reporter = nullptr;

// The texts are made only when someone listens.
static void send(CalcReport report)
{
    if (!calc_reporter)
        return;
    // The result comes from the shared state, so a caller that reports before updating
    // current_value and the line would send the previous result.
    report.result = calc_state.current_value;
    wide_copy(report.result_text, entry_line_cells, calc_state.entry_line);
    format_value_into(report.first_text, report.first);
    format_value_into(report.second_text, report.second);
    calc_reporter(report);
}

void report_binary(WCHAR op, double a, double b)
{
    send(CalcReport{CalcBinary, op, 0, nullptr, a, b, 0, {}, {}, {}});
}

void report_function(int operation, double operand, double held)
{
    send(CalcReport{CalcFunction, 0, operation, nullptr, operand, held, 0, {}, {}, {}});
}

const int taken_name_cells = 128;  // two list names (64 cells each at most) and the arrow

static struct {
    int noted;
    CalcKind kind;
    WCHAR name[taken_name_cells];
    double amount;
} taken;

static void forget_taken() { taken.noted = 0; }
[[maybe_unused]] static const int reset_added = add_reset_hook(forget_taken);

void note_taken_constant(const WCHAR *name)
{
    taken.noted = 1;
    taken.kind = CalcConstant;
    wide_copy(taken.name, taken_name_cells, name ? name : u"");
    taken.amount = 0;
}

void note_taken_conversion(const WCHAR *from, const WCHAR *to, double amount)
{
    taken.noted = 1;
    taken.kind = CalcConversion;
    wide_format(taken.name, taken_name_cells, u"%s \u2192 %s", from ? from : u"", to ? to : u"");
    taken.amount = amount;
}

void report_taken()
{
    if (!taken.noted)
        return;
    // Cleared before sending, so a second call without a new note sends nothing. The report points
    // into taken.name, so a listener that keeps the name must copy it.
    taken.noted = 0;
    send(CalcReport{taken.kind, 0, 0, taken.name, taken.amount, 0, 0, {}, {}, {}});
}
