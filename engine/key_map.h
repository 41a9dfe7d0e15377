// The key map of the built-in skin, and the order of the twelve phone keys in every key map.
#pragma once

#include "engine/operations.h"
#include "platform/winapi.h"

const int key_map_layers = 4;  // Left, Up, Right, Down (keypad_layer 1 ... 4)
const int key_map_keys = 12;   // phone order 1 2 3 4 5 6 7 8 9 * 0 #
const int key_map_size = key_map_layers * key_map_keys;
typedef BYTE KeyMap[key_map_size];  // each byte an OperationIndex

// The phone keys in key map order: reading order, with * 0 # on the last row.
const UINT phone_keys[key_map_keys] = {'1', '2', '3', '4',      '5', '6',
                                       '7', '8', '9', VK_TSTAR, '0', VK_TPOUND};

// The key map position of a phone key; -1 for a key that is not one of the twelve.
int phone_key_index(UINT key);

extern const KeyMap builtin_key_map;
