// The key dispatcher. A navigation key selects a layer; the next keypad key
// then runs the operation the skin's key map gives it on that layer. Without a
// layer the keys type the number, and in Hex repeated # taps cycle A ... F.
// The desktop's own keys are rows of the same table.
#include "app/key_dispatch.h"

#include "app/desktop_keys.h"
#include "app/regions.h"
#include "engine/engine.h"
#include "skin/skin.h"

int multi_tap_idle = 1;
WCHAR next_hex_letter = 0;
unsigned multi_tap_ticks = 0;
UINT_PTR multi_tap_timer = 0;

static void reset_letter_cycle()
{
    end_letter_cycle();
    next_hex_letter = 0;
    multi_tap_ticks = 0;
    multi_tap_timer = 0;
}
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_letter_cycle);

void end_letter_cycle() { multi_tap_idle = 1; }

namespace {

int layer_selected()
{
    return calc_state.keypad_layer >= 1 && calc_state.keypad_layer <= key_map_layers;
}

void run_layer_operation(int index)
{
    run_operation(skin.key_map[(calc_state.keypad_layer - 1) * key_map_keys + index]);
}

void hex_letter_tap()
{
    if (multi_tap_idle) {
        next_hex_letter = u'A';
        PostMessageW(main_window, MSG_TAP_BEGIN, 0, 0);  // the cycle opens after this letter is in
        entry_key(next_hex_letter++);
    } else {
        multi_tap_ticks = 0;  // the time-out starts again
        replace_last_char(next_hex_letter++);
    }
    if (next_hex_letter == u'F' + 1)
        next_hex_letter = u'A';
}

// # without a layer in Hex is the one handled key that keeps a letter cycle open.
int taps_a_letter(UINT key) { return key == VK_TPOUND && options.representation == Hex; }

// Each handler below answers nonzero: a refused key is handled too.

int digit_key(UINT key, int)
{
    if (options.representation != Binary || key <= '1')  // Binary refuses 2 ... 9
        entry_key((WCHAR)key);
    invalidate_display_region();
    return 1;
}

int point_key(UINT, int)
{
    star_key();
    invalidate_display_region();
    return 1;
}

int pound_key(UINT, int)
{
    switch (options.representation) {
    case Decimal:
    case DecimalExp: entry_key(u'e'); break;  // exponent marker
    case Hex: hex_letter_tap(); break;
    default: break;  // Binary: refused
    }
    invalidate_display_region();
    return 1;
}

int enter_key(UINT, int)
{
    if (evaluate_pending() == 1) {
        calc_state.keypad_layer = 0;
        calc_state.entry_state = Fresh;
    }
    invalidate_whole_window();
    return 1;
}

int select_layer(UINT key, int)
{
    calc_state.keypad_layer = (int)(key - VK_LEFT) + 1;  // Left 1, Up 2, Right 3, Down 4
    invalidate_keypad_region();
    return 1;
}

int drop_layer(UINT, int)
{
    calc_state.keypad_layer = 0;
    invalidate_keypad_region();
    return 1;
}

// The desktop's operator keys run their operation whatever the skin's layers hold.
int operation_key(UINT, int op)
{
    run_operation(op);
    return 1;
}

struct KeyRow {
    UINT first, last;              // the WM_KEYDOWN codes it covers
    int phone;                     // 1: a phone key, named as refused when it changes nothing
    int (*act)(UINT key, int op);  // nonzero: handled
    int op;                        // what operation_key runs
};

const int no_op = -1;

// The phone's keys, then the desktop's own (the phone sends none of their codes).
// clang-format off
// first         last          phone  handler             operation
const KeyRow key_rows[] = {
    {'0',         '9',          1,     digit_key,          no_op},
    {VK_TSTAR,    VK_TSTAR,     1,     point_key,          no_op},
    {VK_TPOUND,   VK_TPOUND,    1,     pound_key,          no_op},
    {VK_RETURN,   VK_RETURN,    1,     enter_key,          no_op},
    {VK_LEFT,     VK_DOWN,      1,     select_layer,       no_op},
    {VK_TTALK,    VK_TTALK,     1,     drop_layer,         no_op},
    {VK_ADD,      VK_ADD,       0,     operation_key,      OpAdd},
    {VK_SUBTRACT, VK_SUBTRACT,  0,     operation_key,      OpSubtract},
    {VK_MULTIPLY, VK_MULTIPLY,  0,     operation_key,      OpMultiply},
    {VK_DIVIDE,   VK_DIVIDE,    0,     operation_key,      OpDivide},
    {VK_DELETE,   VK_DELETE,    0,     operation_key,      OpClearAll},
    {'A',         'Z',          0,     desktop_letter_key, no_op},
};
// clang-format on

const KeyRow *key_row(UINT key)
{
    for (const KeyRow &row : key_rows)
        if (key >= row.first && key <= row.last)
            return &row;
    return nullptr;
}

}  // namespace

void run_operation(int op)
{
    perform_operation(op);  // a skin file's byte is unchecked: perform_operation checks it
    calc_state.keypad_layer = 0;
    invalidate_whole_window();
}

void star_key()
{
    if (options.representation != Hex && options.representation != Binary)
        decimal_point_key();
}

int on_key_down(UINT key)
{
    int index = phone_key_index(key);
    if (index >= 0 && layer_selected()) {
        end_letter_cycle();
        run_layer_operation(index);
        return 1;
    }
    const KeyRow *row = key_row(key);
    if (!row)
        return 0;                          // not ours: nothing changes
    int keeps_cycle = taps_a_letter(key);  // decided before the tap changes anything
    int handled = row->act(key, row->op);
    if (handled && !keeps_cycle)
        end_letter_cycle();
    return handled;
}

int is_phone_key(UINT key)
{
    const KeyRow *row = key_row(key);
    return row && row->phone;
}

int on_back_key(LPARAM lparam)
{
    if (HIWORD(lparam) == VK_TBACK && (lparam & MOD_KEYUP)) {  // acts on the release only
        end_letter_cycle();
        entry_key(8);
        invalidate_display_region();
    }
    return 1;
}

int on_tap_begin()
{
    multi_tap_idle = 0;
    multi_tap_ticks = 0;
    if (multi_tap_timer == 0)  // a running timer simply continues
        multi_tap_timer = SetTimer(main_window, tap_timer_id, tap_tick_ms, nullptr);
    return 1;
}

int on_tap_end()
{
    if (multi_tap_timer != 0)
        KillTimer(main_window, multi_tap_timer);
    multi_tap_ticks = 0;
    multi_tap_timer = 0;
    end_letter_cycle();
    return 1;
}

int on_tap_timer()
{
    unsigned t = multi_tap_ticks++;
    if (t >= tap_timeout_ticks) {  // the seventh tick after the last tap (700 ms)
        multi_tap_ticks = 0;
        PostMessageW(main_window, MSG_TAP_END, 0, 0);
    }
    return 1;
}
