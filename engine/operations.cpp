// The 75 keypad operations that a key map byte names: operators handed to the
// pending-operator logic, one-operand functions, memory, clear keys,
// representation and angle switches, and commands posted to the main window.

#include "engine/operations.h"

#include <cmath>

#include "engine/calc_report.h"
#include "engine/calc_state.h"
#include "engine/entry_line.h"
#include "engine/format.h"
#include "engine/pending.h"
#include "engine/trig.h"
#include "res/resource_ids.h"
#include "ui/program.h"

// Runs a keypad operation by its number: perform_operation finds the row in OperationTable and
// calls its function, which works on the shared calc_state, here through A, B and memory. A
// function that returns 1 leaves a new B, or a new way to show it, and perform_operation then
// rewrites the line, makes the entry fresh and reports to the tape if the row has a tape text. A
// function that returns 0 needs none of that. Operator keys pass to operator_key, and menu
// commands are posted to the main window.
static double &A = calc_state.stored_operand;
// These are references to the fields, not copies, so a reset that assigns the whole of calc_state
// is seen here without further work.
static double &B = calc_state.current_value;
static double &memory = calc_state.memory_value;

const double one_third = 0.3333333333333333;  // the cube root is this power, not cbrt

// clang-format off
static int op_add()         { operator_key(u'+'); return 0; }
// Operator functions return 0, so perform_operation leaves the line and entry state as
// operator_key left them and sends no function report.
static int op_subtract()    { operator_key(u'-'); return 0; }
static int op_multiply()    { operator_key(u'*'); return 0; }
static int op_divide()      { operator_key(u'/'); return 0; }
static int op_power()       { operator_key(u'^'); return 0; }
static int op_root()        { operator_key(root_operator); return 0; }
static int op_or()          { operator_key(u'|'); return 0; }
static int op_and()         { operator_key(u'&'); return 0; }
static int op_xor()         { operator_key(u'x'); return 0; }
static int op_modulo()      { operator_key(u'm'); return 0; }
static int op_shift_left()  { operator_key(u'<'); return 0; }
static int op_shift_right() { operator_key(u'>'); return 0; }
// clang-format on

// Uses A whether or not an operator waits, and leaves it waiting: 200 + 10 % shows 20.
// clang-format off
static int op_percent()     { B = (A * B) * 0.01; return 1; }
// Zero is not checked: 1.0 / 0 gives an infinity, which format_value then writes as ERROR. The
// other functions here rely on the same path for results that are not finite.
static int op_reciprocal()  { B = 1.0 / B; return 1; }
static int op_square()      { B = B * B; return 1; }
static int op_cube()        { B = (B * B) * B; return 1; }
// A negative B gives NaN, shown as ERROR.
static int op_sqrt()        { B = std::sqrt(B); return 1; }
// pow with a fractional exponent gives NaN for a negative finite base, so a negative B ends as
// ERROR on the line.
static int op_cube_root()   { B = std::pow(B, one_third); return 1; }
// clang-format on
// In double arithmetic: the 32-bit cut of int32_part would turn 1e10 into 1410065408.
// clang-format off
static int op_int_part()    { B = std::trunc(B); return 1; }
static int op_pow2()        { B = std::pow(2.0, B); return 1; }
// From B = 309 on the power is past the largest double and becomes infinity, shown as ERROR.
static int op_pow10()       { B = std::pow(10.0, B); return 1; }
static int op_exp()         { B = std::pow(e_value, B); return 1; }
// Change of base: for B = 8 this is about 2.079 / 0.693 = 3, up to rounding. As with the two
// logarithms below, zero gives minus infinity and a negative B gives NaN.
static int op_log2()        { B = std::log(B) / std::log(2.0); return 1; }
static int op_log10()       { B = std::log10(B); return 1; }
static int op_ln()          { B = std::log(B); return 1; }
// NaN compares false with 0 and so passes through unchanged.
static int op_abs()         { if (B < 0) B = -B; return 1; }
// The old B is overwritten without being used, which is why the tape texts of pi and e have no %s
// for an operand.
static int op_pi()          { B = pi_value; return 1; }
static int op_e()           { B = e_value; return 1; }
// Works on the signed 32-bit integer part: 5.9 is cut to 5 and gives -6, which Hex then shows as
// FFFFFFFA.
static int op_not()         { B = (double)~int32_part(B); return 1; }
// clang-format on

// While an exponent is typed the sign of the exponent is edited in the line;
// otherwise the value changes sign and typing can go on.
static int change_sign()
{
    // The line is written here and 0 returned, because a return of 1 would make perform_operation
    // set the entry to Fresh and end the typing.
    if (calc_state.entry_state != Exponent) {
        B = -B;
        format_value(B);
        return 0;
    }
    WCHAR *line = calc_state.entry_line;
    WCHAR *e = line;
    while (*e && *e != u'e')
        ++e;
    if (!*e) {
        B = -B;
        return 0;
    }
    // Nothing follows the e yet, so the minus goes in like a typed key, under the rules of
    // entry_key.
    if (e[1] == 0) {
        entry_key(u'-');
        return 0;
    }
    // An existing sign is swapped in place, so "5e+3" becomes "5e-3" and the length stays the
    // same.
    if (e[1] == u'+' || e[1] == u'-') {
        e[1] = e[1] == u'+' ? u'-' : u'+';
    } else {
        // The length n leaves out the terminating 0, so the longer line needs n + 2 cells. With 42
        // cells a length of 40 still fits; 41 is refused, and both line and value stay as they
        // were.
        size_t n = wide_length(line);
        if (n + 1 >= (size_t)entry_line_cells)
            return 0;  // no cell left for the sign
        // Moves the tail one cell right, starting with the terminator, so that no character is
        // overwritten before it is copied. For "5e3" n is 3 and the e is at 1: cells 3 and 2 move
        // to 4 and 3, and the minus goes into cell 2, giving "5e-3".
        for (size_t i = n + 1; i > (size_t)(e - line) + 1; --i)
            line[i] = line[i - 1];
        e[1] = u'-';
    }
    // Only the text has changed so far; reading it back brings B into step with the line.
    parse_entry_line();
    return 0;
}

// The product n (n-1) ... 2 in that order; it stops once it is infinite. The
// argument is cut toward zero in double arithmetic: cut to 32 bits first, 1e308
// would be 0 and show 1.
static int op_factorial()
{
    double t = std::trunc(B);
    // Written as a negated comparison so that NaN is caught too; t < 0 would let it through to the
    // integer cast below, where it has no defined result. A B of -3.7 gives -3.
    if (!(t >= 0)) {  // negative: its integer part; not a number stays so
        B = t;
        return 1;
    }
    if (t > 170) {  // 171! and beyond are past the largest double
        B = INFINITY;
        return 1;
    }
    // t is now a whole number from 0 to 170, so the cast loses nothing.
    int32_t n = (int32_t)t;
    double product = 1.0;
    // 0 and 1 skip the loop and keep the product 1. A B of 5.9 gives n = 5 and 5 * 4 * 3 * 2 =
    // 120.
    if (n >= 2) {
        product = (double)n;
        for (int32_t k = n - 1; k >= 2 && !std::isinf(product); --k)
            product *= (double)k;
    }
    B = product;
    return 1;
}

// Switches between Decimal and DecimalExp; in Hex or Binary the representation stays as it is. The
// line is rewritten from B in each case, and the return of 0 leaves entry_state alone.
static int op_fixed_exponent()
{
    if (options.representation == Decimal)
        set_representation(DecimalExp);
    else if (options.representation == DecimalExp)
        set_representation(Decimal);
    format_value(B);
    return 0;
}

// Drops a waiting operator without evaluating it. The memory register, the keypad layer and the
// representation are left as they are.
static int op_clear_all()
{
    wide_copy(calc_state.entry_line, entry_line_cells, u"0");
    calc_state.entry_state = Fresh;
    calc_state.operator_pending = 0;
    calc_state.pending_operator = 0;
    A = 0.0;
    B = 0.0;
    return 0;
}

// Unlike op_clear_all this keeps A and the pending operator, so after 200 + 10 the second operand
// can be typed again and the addition still stands.
static int op_clear_entry()
{
    wide_copy(calc_state.entry_line, entry_line_cells, u"0");
    B = 0.0;
    calc_state.entry_state = Fresh;
    return 0;
}

// M+ M- M* M/ MS complete a waiting operator first; the line keeps showing B.
static void begin_memory_operation()
{
    // This has to run before the caller reads B for its own arithmetic. With 2 + 3 waiting and 10
    // in memory, the sum makes B 5 and M+ then stores 15; without this step it would store 13.
    if (calc_state.operator_pending)
        evaluate_pending();
}

// Sets Fresh itself, since the return of 0 makes perform_operation skip that step. B and the line
// are not touched here.
static int store_memory(double value)
{
    memory = value;
    calc_state.entry_state = Fresh;
    return 0;
}

// clang-format off
static int op_memory_add()      { begin_memory_operation(); return store_memory(B + memory); }
// Memory is the left operand here and in M/: with 12 in memory and B = 4, M- stores 8 and M/
// stores 3.
static int op_memory_subtract() { begin_memory_operation(); return store_memory(memory - B); }
static int op_memory_multiply() { begin_memory_operation(); return store_memory(B * memory); }
static int op_memory_divide()   { begin_memory_operation(); return store_memory(memory / B); }
static int op_memory_store()    { begin_memory_operation(); return store_memory(B); }
// Does not call begin_memory_operation, so a waiting operator goes on waiting.
static int op_memory_clear()    { return store_memory(0.0); }
// Leaves A and the pending operator alone, so the recalled value can serve as the second operand.
// The return of 1 puts it on the line.
static int op_memory_recall()   { B = memory; return 1; }
// clang-format on

// clang-format off
static int op_decimal()     { set_representation(Decimal); return 1; }
// set_representation only stores and reports the mode; the return of 1 is what gets the line
// rewritten. B keeps its fraction: 10.5 shows as A in Hex and as 10.5 again after a switch back to
// Decimal.
static int op_hex()         { set_representation(Hex); return 1; }
static int op_binary()      { set_representation(Binary); return 1; }
// clang-format on

void post_main_command(UINT id)
{
    // Posting only queues the command, so its effect on the line is not there yet when this
    // returns; hence the 0 from the functions below. Before the window exists the command is
    // dropped.
    if (main_window)
        PostMessageW(main_window, WM_COMMAND, (WPARAM)id, 0);
}

// Menu commands: currency pairs 1-6 and the pair dialog, constant slots 1-6,
// the constant chooser, the constant file dialog, and the file dialog then the chooser.
// clang-format off
static int op_currency_1()       { post_main_command(IDM_CURRENCY_1); return 0; }
// Pairs 2 to 6 are reached by adding 1 to 5 to the first id, so the six pair commands must keep
// consecutive ids in menu order.
static int op_currency_2()       { post_main_command(IDM_CURRENCY_1 + 1); return 0; }
static int op_currency_3()       { post_main_command(IDM_CURRENCY_1 + 2); return 0; }
static int op_currency_4()       { post_main_command(IDM_CURRENCY_1 + 3); return 0; }
static int op_currency_5()       { post_main_command(IDM_CURRENCY_1 + 4); return 0; }
static int op_currency_6()       { post_main_command(IDM_CURRENCY_1 + 5); return 0; }
static int op_choose_currency()  { post_main_command(IDM_CHOOSE_CURRENCY); return 0; }
static int op_constant_1()       { post_main_command(IDM_CONSTANT_1); return 0; }
// The constant slots count up from IDM_CONSTANT_1 in the same way and need consecutive ids too.
static int op_constant_2()       { post_main_command(IDM_CONSTANT_1 + 1); return 0; }
static int op_constant_3()       { post_main_command(IDM_CONSTANT_1 + 2); return 0; }
static int op_constant_4()       { post_main_command(IDM_CONSTANT_1 + 3); return 0; }
static int op_constant_5()       { post_main_command(IDM_CONSTANT_1 + 4); return 0; }
static int op_constant_6()       { post_main_command(IDM_CONSTANT_1 + 5); return 0; }
static int op_choose_constant()  { post_main_command(IDM_CHOOSE_CONSTANT); return 0; }
static int op_constant_files()   { post_main_command(IDM_CONSTANT_FILES); return 0; }
static int op_files_then_choose(){ post_main_command(IDM_FILES_THEN_CHOOSE); return 0; }
// clang-format on

// One row per operation, in key map byte order. The label is the built-in
// keypad's; the own label is what a keypad picture shows for the operations
// the built-in keypad does not carry.
// clang-format off
// index                operation             name                     label             own label   tape
constexpr OperationRow OperationTable[operation_count] = {
    {OpAdd,             op_add,               "add",                   u"+",             nullptr,    nullptr},
    {OpSubtract,        op_subtract,          "subtract",              u"-",             nullptr,    nullptr},
    {OpMultiply,        op_multiply,          "multiply",              u"*",             nullptr,    nullptr},
    {OpDivide,          op_divide,            "divide",                u"/",             nullptr,    nullptr},
    {OpPercent,         op_percent,           "percent",               u"%",             nullptr,    u"%s \u00D7 %s%%"},
    {OpReciprocal,      op_reciprocal,        "reciprocal",            u"1/x",           nullptr,    u"1/%s"},
    {OpPower,           op_power,             "power",                 u"x\u02B8",       nullptr,    nullptr},
    {OpRoot,            op_root,              "root",                  u"\u02E3\u221Ay", nullptr,    nullptr},
    {OpSquare,          op_square,            "square",                u"x\u00B2",       nullptr,    u"%s\u00B2"},
    {OpCube,            op_cube,              "cube",                  u"x\u00B3",       nullptr,    u"%s\u00B3"},
    {OpSqrt,            op_sqrt,              "sqrt",                  u"\u221Ax",       nullptr,    u"\u221A%s"},
    {OpCubeRoot,        op_cube_root,         "cbrt",                  u"\u221Bx",       nullptr,    u"\u221B%s"},
    {OpChangeSign,      change_sign,          "sign",                  u"\u00B1",        nullptr,    nullptr},
    {OpIntPart,         op_int_part,          "int",                   u"",              u"int",     u"int %s"},
    {OpFixedExponent,   op_fixed_exponent,    "fix-exp",               u"F-E",           nullptr,    nullptr},
    {OpRadian,          op_radian,            "rad",                   u"rd",            nullptr,    nullptr},
    {OpGrad,            op_grad,              "grad",                  u"gr",            nullptr,    nullptr},
    {OpDegree,          op_degree,            "deg",                   u"deg",           nullptr,    nullptr},
    {OpClearAll,        op_clear_all,         "clear",                 u"C",             nullptr,    nullptr},
    {OpClearEntry,      op_clear_entry,       "clear-entry",           u"CE",            nullptr,    nullptr},
    {OpMemoryAdd,       op_memory_add,        "mem-add",               u"M+",            nullptr,    nullptr},
    {OpMemorySubtract,  op_memory_subtract,   "mem-sub",               u"M-",            nullptr,    nullptr},
    {OpMemoryMultiply,  op_memory_multiply,   "mem-mul",               u"M*",            nullptr,    nullptr},
    {OpMemoryDivide,    op_memory_divide,     "mem-div",               u"M/",            nullptr,    nullptr},
    {OpMemoryStore,     op_memory_store,      "mem-store",             u"MS",            nullptr,    nullptr},
    {OpMemoryClear,     op_memory_clear,      "mem-clear",             u"MC",            nullptr,    nullptr},
    {OpMemoryRecall,    op_memory_recall,     "mem-recall",            u"MR",            nullptr,    nullptr},
    {OpPow2,            op_pow2,              "pow2",                  u"2\u02E3",       nullptr,    u"2^%s"},
    {OpPow10,           op_pow10,             "pow10",                 u"10\u02E3",      nullptr,    u"10^%s"},
    {OpExp,             op_exp,               "exp",                   u"e\u02E3",       nullptr,    u"e^%s"},
    {OpLog2,            op_log2,              "log2",                  u"log",           nullptr,    u"log2 %s"},
    {OpLog10,           op_log10,             "lg",                    u"lg",            nullptr,    u"lg %s"},
    {OpLn,              op_ln,                "ln",                    u"ln",            nullptr,    u"ln %s"},
    {OpSin,             op_sin,               "sin",                   u"sin",           nullptr,    u"sin %s"},
    {OpCos,             op_cos,               "cos",                   u"cos",           nullptr,    u"cos %s"},
    {OpTan,             op_tan,               "tg",                    u"tg",            nullptr,    u"tg %s"},
    {OpCotan,           op_cotan,             "ctg",                   u"ctg",           nullptr,    u"ctg %s"},
    {OpArcsin,          op_arcsin,            "asin",                  u"asin",          nullptr,    u"asin %s"},
    {OpArccos,          op_arccos,            "acos",                  u"acos",          nullptr,    u"acos %s"},
    {OpArctan,          op_arctan,            "atg",                   u"atg",           nullptr,    u"atg %s"},
    {OpArccotan,        op_arccotan,          "actg",                  u"actg",          nullptr,    u"actg %s"},
    {OpSinh,            op_sinh,              "sinh",                  u"sinh",          nullptr,    u"sinh %s"},
    {OpCosh,            op_cosh,              "cosh",                  u"cosh",          nullptr,    u"cosh %s"},
    {OpTanh,            op_tanh,              "tgh",                   u"tgh",           nullptr,    u"tgh %s"},
    {OpCotanh,          op_cotanh,            "ctgh",                  u"ctgh",          nullptr,    u"ctgh %s"},
    {OpAbs,             op_abs,               "abs",                   u"abs",           nullptr,    u"abs %s"},
    {OpFactorial,       op_factorial,         "factorial",             u"x!",            nullptr,    u"%s!"},
    {OpPi,              op_pi,                "pi",                    u"\u03C0",        nullptr,    u"\u03C0"},
    {OpE,               op_e,                 "e",                     u"e",             nullptr,    u"e"},
    {OpOr,              op_or,                "or",                    u"",              u"|",       nullptr},
    {OpAnd,             op_and,               "and",                   u"",              u"&",       nullptr},
    {OpXor,             op_xor,               "xor",                   u"",              u"xor",     nullptr},
    {OpModulo,          op_modulo,            "mod",                   u"",              u"mod",     nullptr},
    {OpNot,             op_not,               "not",                   u"",              u"not",     u"not %s"},
    {OpShiftLeft,       op_shift_left,        "shl",                   u"",              u"<<",      nullptr},
    {OpShiftRight,      op_shift_right,       "shr",                   u"",              u">>",      nullptr},
    {OpDecimal,         op_decimal,           "dec",                   u"",              u"dec",     nullptr},
    {OpHex,             op_hex,               "hex",                   u"",              u"hex",     nullptr},
    {OpBinary,          op_binary,            "bin",                   u"",              u"bin",     nullptr},
    {OpCurrency1,       op_currency_1,        "currency1",             u"",              u"$1",      nullptr},
    {OpCurrency2,       op_currency_2,        "currency2",             u"",              u"$2",      nullptr},
    {OpCurrency3,       op_currency_3,        "currency3",             u"",              u"$3",      nullptr},
    {OpCurrency4,       op_currency_4,        "currency4",             u"",              u"$4",      nullptr},
    {OpCurrency5,       op_currency_5,        "currency5",             u"",              u"$5",      nullptr},
    {OpCurrency6,       op_currency_6,        "currency6",             u"",              u"$6",      nullptr},
    {OpChooseCurrency,  op_choose_currency,   "currency-choose",       u"",              u"$?",      nullptr},
    {OpConstant1,       op_constant_1,        "constant1",             u"",              u"k1",      nullptr},
    {OpConstant2,       op_constant_2,        "constant2",             u"",              u"k2",      nullptr},
    {OpConstant3,       op_constant_3,        "constant3",             u"",              u"k3",      nullptr},
    {OpConstant4,       op_constant_4,        "constant4",             u"",              u"k4",      nullptr},
    {OpConstant5,       op_constant_5,        "constant5",             u"",              u"k5",      nullptr},
    {OpConstant6,       op_constant_6,        "constant6",             u"",              u"k6",      nullptr},
    {OpChooseConstant,  op_choose_constant,   "constant-choose",       u"",              u"k?",      nullptr},
    {OpConstantFiles,   op_constant_files,    "constant-files",        u"",              u"kF",      nullptr},
    {OpFilesThenChoose, op_files_then_choose, "constant-files-choose", u"",              u"kF?",     nullptr},
};
// clang-format on

constexpr bool rows_in_index_order()
{
    // Row i must carry index i, because perform_operation and operation_label use the number
    // directly as the position. Two swapped rows stop the build, and so does a missing one, since
    // the array would then end in a row with index 0.
    for (int i = 0; i < operation_count; ++i)
        if (OperationTable[i].index != i)
            return false;
    return true;
}
static_assert(rows_in_index_order(),
              "a row out of its place would change what stored key maps mean");

// Returns 1 when the line was rewritten from B and 0 otherwise. A 0 is not a failure: operator
// keys, clear keys and posted commands do their work and still return it.
int perform_operation(int op)
{
    // A key map byte can be as large as 255 while the table has 75 rows, so a number outside it is
    // ignored and the state stays unchanged.
    if (op < 0 || op >= operation_count)
        return 0;
    // Taken before the call because the function overwrites B. For 200 + 10 % the report gets
    // operand 10 and held 200, while B becomes 20.
    double operand = B, held = A;
    if (!OperationTable[op].run())
        return 0;
    // The line must be written before the report, since send copies entry_line as the text of the
    // result.
    format_value(B);
    calc_state.entry_state = Fresh;
    // Memory recall and the switches to Decimal, Hex and Binary also return 1 but have no tape
    // text, so they update the line without a report.
    if (OperationTable[op].tape)
        report_function(op, operand, held);
    return 1;
}

// Each row has a label and a number outside the table gets a literal, so the result is never null.
// It points to static text that the caller must not free.
const WCHAR *operation_label(int op)
{
    return op >= 0 && op < operation_count ? OperationTable[op].label : u"";
}
