// The one place the engine's calculations leave it, for the tape.

#include "engine/calc_report.h"

#include "engine/format.h"

CalcReporter calc_reporter = nullptr;

static void send(CalcReport &report)
{
    report.result = calc_state.current_value;
    wide_copy(report.result_text, entry_line_cells, calc_state.entry_line);
    format_value_into(report.first_text, report.first);
    format_value_into(report.second_text, report.second);
    calc_reporter(report);
}

void report_binary(WCHAR op, double a, double b)
{
    if (!calc_reporter)
        return;
    CalcReport report{};
    report.kind = CalcBinary;
    report.op = op;
    report.first = a;
    report.second = b;
    send(report);
}

void report_function(int operation, double operand, double held)
{
    if (!calc_reporter)
        return;
    CalcReport report{};
    report.kind = CalcFunction;
    report.operation = operation;
    report.first = operand;
    report.second = held;
    send(report);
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
    taken.noted = 0;
    if (!calc_reporter)
        return;
    CalcReport report{};
    report.kind = taken.kind;
    report.name = taken.name;
    report.first = taken.amount;
    send(report);
}
