// The key map of the built-in skin and the labels of the operations on it.
#pragma once

#include "platform/winapi.h"

const int key_map_layers = 4;  // Left, Up, Right, Down (keypad_layer 1 ... 4)
const int key_map_keys = 12;   // phone order 1 2 3 4 5 6 7 8 9 * 0 #
const int key_map_size = key_map_layers * key_map_keys;
typedef BYTE KeyMap[key_map_size];  // each byte an OperationTable index

extern const KeyMap builtin_key_map;
// The label drawn for an operation on the built-in keypad; "" for those not on it.
// index must be below operation_count.
extern const WCHAR *const operation_labels[75];
