// The built-in skin's key map, and the labels its keypad pictures show.

#include "engine/key_map.h"

// clang-format off
// key:       1     2     3     4     5     6     7     8     9     *     0     #
const KeyMap builtin_key_map = {
    0x20, 0x1E, 0x1F, 0x1D, 0x1B, 0x1C, 0x0A, 0x0B, 0x07, 0x08, 0x09, 0x06,  // Left: logs, powers, roots
    0x12, 0x13, 0x05, 0x0C, 0x0E, 0x2E, 0x2F, 0x30, 0x2D, 0x0F, 0x10, 0x11,  // Up: clear, sign, units
    0x00, 0x14, 0x19, 0x01, 0x15, 0x18, 0x03, 0x17, 0x1A, 0x02, 0x16, 0x04,  // Right: arithmetic, memory
    0x21, 0x25, 0x29, 0x22, 0x26, 0x2A, 0x23, 0x27, 0x2B, 0x24, 0x28, 0x2C,  // Down: trigonometry
};
// clang-format on

// index: label (empty where the operation is not on the built-in keypad)
// clang-format off
const WCHAR *const operation_labels[75] = {
    u"+", u"-", u"*", u"/", u"%", u"1/x", u"x\u02B8", u"\u02E3\u221Ay",              //  0 -  7
    u"x\u00B2", u"x\u00B3", u"\u221Ax", u"\u221Bx", u"\u00B1", u"", u"F-E", u"rd",  //  8 - 15
    u"gr", u"deg", u"C", u"CE", u"M+", u"M-", u"M*", u"M/",                          // 16 - 23
    u"MS", u"MC", u"MR", u"2\u02E3", u"10\u02E3", u"e\u02E3", u"log", u"lg",         // 24 - 31
    u"ln", u"sin", u"cos", u"tg", u"ctg", u"asin", u"acos", u"atg",                  // 32 - 39
    u"actg", u"sinh", u"cosh", u"tgh", u"ctgh", u"abs", u"x!", u"\u03C0",            // 40 - 47
    u"e", u"", u"", u"", u"", u"", u"", u"",                                         // 48 - 55
    u"", u"", u"", u"", u"", u"", u"", u"",                                          // 56 - 63
    u"", u"", u"", u"", u"", u"", u"", u"",                                          // 64 - 71
    u"", u"", u"",                                                                   // 72 - 74
};
// clang-format on
static_assert(sizeof operation_labels / sizeof *operation_labels == 75);
