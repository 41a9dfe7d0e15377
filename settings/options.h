// The persisted settings record: 88 bytes, stored byte for byte in the registry
// value Options under HKEY_LOCAL_MACHINE\Software\Zelcor.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/winapi.h"

// How the entry line is written and read. A fixed 32-bit underlying type, so a
// stored value outside the list is still a value the record can hold.
enum Representation : int32_t { Decimal = 0, Hex = 1, Binary = 2, DecimalExp = 3 };

// The unit of the trigonometric functions.
enum AngleUnit : int32_t { Radian = 0, Grad = 1, Degree = 2 };

const int option_name_cells = 16;  // each name: at most 15 characters and the terminating 0

struct Options {
    int32_t font_bold;                        //  0  display font weight 700 when nonzero, else 400
    int32_t font_size;                        //  4  0 smallest ... 4 largest
    Representation representation;            //  8
    int32_t precision;                        // 12  1 ... 12 decimals
    AngleUnit angle_unit;                     // 16
    WCHAR skin_name[option_name_cells];       // 20  empty: the built-in skin
    int32_t digit_grouping;                   // 52  0 or 1
    WCHAR constants_file[option_name_cells];  // 56  list file name without ".txt"
};

static_assert(sizeof(Options) == 88, "the stored record is 88 bytes");
static_assert(offsetof(Options, font_bold) == 0);
static_assert(offsetof(Options, font_size) == 4);
static_assert(offsetof(Options, representation) == 8);
static_assert(offsetof(Options, precision) == 12);
static_assert(offsetof(Options, angle_unit) == 16);
static_assert(offsetof(Options, skin_name) == 20);
static_assert(offsetof(Options, digit_grouping) == 52);
static_assert(offsetof(Options, constants_file) == 56);

extern Options options;

const int32_t precision_min = 1;
const int32_t precision_max = 12;
const int32_t precision_default = 6;
const int32_t font_size_max = 4;  // sizes 0 ... 4
const int32_t font_size_default = 2;

// Every field to its default: all bytes 0, then font_size 2 and precision 6.
void default_options();
// Reads the stored record; afterwards every field holds a stored value in its
// range or that field's default.
void load_options();
// Writes the record; tells the user when the registry refuses it.
void save_options();
// "Ошибка записи в Registry" in a message box.
void report_registry_error();
