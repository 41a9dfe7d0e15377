// The built-in skin's key map, and where each phone key sits in a key map.

#include "engine/key_map.h"

// Each layer as the phone shows its keys: 1 2 3 / 4 5 6 / 7 8 9 / * 0 #.
// clang-format off
const KeyMap builtin_key_map = {
    // Left (1): logs, powers, roots
    OpLn,             OpLog2,           OpLog10,
    OpExp,            OpPow2,           OpPow10,
    OpSqrt,           OpCubeRoot,       OpRoot,
    OpSquare,         OpCube,           OpPower,
    // Up (2): clear, sign, units
    OpClearAll,       OpClearEntry,     OpReciprocal,
    OpChangeSign,     OpFixedExponent,  OpFactorial,
    OpPi,             OpE,              OpAbs,
    OpRadian,         OpGrad,           OpDegree,
    // Right (3): arithmetic, memory
    OpAdd,            OpMemoryAdd,      OpMemoryClear,
    OpSubtract,       OpMemorySubtract, OpMemoryStore,
    OpDivide,         OpMemoryDivide,   OpMemoryRecall,
    OpMultiply,       OpMemoryMultiply, OpPercent,
    // Down (4): trigonometry
    OpSin,            OpArcsin,         OpSinh,
    OpCos,            OpArccos,         OpCosh,
    OpTan,            OpArctan,         OpTanh,
    OpCotan,          OpArccotan,       OpCotanh,
};
// clang-format on

int phone_key_index(UINT key)
{
    for (int i = 0; i < key_map_keys; ++i)
        if (phone_keys[i] == key)
            return i;
    return -1;
}
