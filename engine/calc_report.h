// What the engine tells the program each time it has calculated: a binary
// operation carried out (a chained operator, Enter, a repeated Enter), a
// one-operand function applied, or a constant or a currency conversion taken
// onto the display. The program keeps the tape of them; the engine keeps none.
#pragma once

#include "engine/calc_state.h"

enum CalcKind : int { CalcBinary = 0, CalcFunction = 1, CalcConstant = 2, CalcConversion = 3 };

// Each value with the text the display shows for it at the representation
// and precision in force (the result's text is the line as written).
struct CalcReport {
    CalcKind kind;
    WCHAR op;              // CalcBinary: one of operator_chars
    int operation;         // CalcFunction: its OperationIndex
    const WCHAR *name;     // CalcConstant: the constant's name; CalcConversion: "FROM → TO"
    double first, second;  // the operands: a binary's A and B; a function's operand (and A
                           // for the percentage); a conversion's amount
    double result;
    EntryLine first_text, second_text, result_text;
};

typedef void (*CalcReporter)(const CalcReport &report);

// Who hears the reports; null: nobody. Bound once by the program, not state of a run.
extern CalcReporter calc_reporter;

// Each is called once the result is on the line.
void report_binary(WCHAR op, double a, double b);
void report_function(int operation, double operand, double held);

// A constant or a conversion is noted where its value is taken (NAME is
// copied; for a conversion "FROM → TO" of the two names) and reported once the
// program has written it on the line; a later note replaces one not reported.
void note_taken_constant(const WCHAR *name);
void note_taken_conversion(const WCHAR *from, const WCHAR *to, double amount);
void report_taken();
