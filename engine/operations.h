// The 75 keypad operations, one catalogue row each, by the index a key map byte gives.
#pragma once

#include "platform/winapi.h"

// Nonzero: the result is in current_value; the caller formats it and sets Fresh.
// 0: the line is already up to date.
typedef int (*Operation)();

// A key map byte. Skin files store these values, so each keeps its meaning.
enum OperationIndex {
    OpAdd,              //  0
    OpSubtract,         //  1
    OpMultiply,         //  2
    OpDivide,           //  3
    OpPercent,          //  4
    OpReciprocal,       //  5
    OpPower,            //  6
    OpRoot,             //  7
    OpSquare,           //  8
    OpCube,             //  9
    OpSqrt,             // 10
    OpCubeRoot,         // 11
    OpChangeSign,       // 12
    OpIntPart,          // 13
    OpFixedExponent,    // 14
    OpRadian,           // 15
    OpGrad,             // 16
    OpDegree,           // 17
    OpClearAll,         // 18
    OpClearEntry,       // 19
    OpMemoryAdd,        // 20
    OpMemorySubtract,   // 21
    OpMemoryMultiply,   // 22
    OpMemoryDivide,     // 23
    OpMemoryStore,      // 24
    OpMemoryClear,      // 25
    OpMemoryRecall,     // 26
    OpPow2,             // 27
    OpPow10,            // 28
    OpExp,              // 29
    OpLog2,             // 30
    OpLog10,            // 31
    OpLn,               // 32
    OpSin,              // 33
    OpCos,              // 34
    OpTan,              // 35
    OpCotan,            // 36
    OpArcsin,           // 37
    OpArccos,           // 38
    OpArctan,           // 39
    OpArccotan,         // 40
    OpSinh,             // 41
    OpCosh,             // 42
    OpTanh,             // 43
    OpCotanh,           // 44
    OpAbs,              // 45
    OpFactorial,        // 46
    OpPi,               // 47
    OpE,                // 48
    OpOr,               // 49
    OpAnd,              // 50
    OpXor,              // 51
    OpModulo,           // 52
    OpNot,              // 53
    OpShiftLeft,        // 54
    OpShiftRight,       // 55
    OpDecimal,          // 56
    OpHex,              // 57
    OpBinary,           // 58
    OpCurrency1,        // 59
    OpCurrency2,        // 60
    OpCurrency3,        // 61
    OpCurrency4,        // 62
    OpCurrency5,        // 63
    OpCurrency6,        // 64
    OpChooseCurrency,   // 65
    OpConstant1,        // 66
    OpConstant2,        // 67
    OpConstant3,        // 68
    OpConstant4,        // 69
    OpConstant5,        // 70
    OpConstant6,        // 71
    OpChooseConstant,   // 72
    OpConstantFiles,    // 73
    OpFilesThenChoose,  // 74
};

const int operation_count = OpFilesThenChoose + 1;

struct OperationRow {
    OperationIndex index;  // its own place in the table, checked at compile time
    Operation run;
    const char *name;        // its word in key-map texts, lower case
    const WCHAR *label;      // its key label on the built-in keypad; "" where not on it
    const WCHAR *own_label;  // a label of our own where the built-in keypad has none
    const WCHAR *tape;       // a function's line on the tape, %s its operand; null: not one
};

extern const OperationRow OperationTable[operation_count];

// The built-in keypad's label of a key map byte; "" for one that is not there
// or names no operation (a skin file's bytes are unchecked).
const WCHAR *operation_label(int op);

// The doubles nearest to pi and e: the keypad's operations and the menu's
// commands put exactly these on the display.
const double pi_value = 3.141592653589793;
const double e_value = 2.718281828459045;

// Runs the operation a key map byte names (one above the table names nothing
// and leaves the line as it was); 1 when it put its result on the line, which
// is then formatted and Fresh, and a function is reported (calc_report.h).
int perform_operation(int op);

// Posts WM_COMMAND id to the calculator's main window, if it exists yet.
void post_main_command(UINT id);
