// The keypad dispatcher. A navigation key selects a layer; the next keypad key
// then runs the operation the skin's key map gives it on that layer. Without a
// layer the keys type the number, and in Hex repeated # taps cycle A ... F.
#include "app/key_dispatch.h"

#include "app/regions.h"
#include "engine/engine.h"
#include "skin/skin.h"

int multi_tap_idle = 1;
WCHAR next_hex_letter = 0;
unsigned multi_tap_ticks = 0;
UINT_PTR multi_tap_timer = 0;

static void reset_letter_cycle()
{
    multi_tap_idle = 1;
    next_hex_letter = 0;
    multi_tap_ticks = 0;
    multi_tap_timer = 0;
}
[[maybe_unused]] static const int reset_added = add_reset_hook(reset_letter_cycle);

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

void pound_key()
{
    switch (options.representation) {
    case Decimal:
    case DecimalExp:
        multi_tap_idle = 1;
        entry_key(u'e');  // exponent marker
        break;
    case Hex:
        hex_letter_tap();  // reads multi_tap_idle, so it is not set here
        break;
    default:  // Binary: refused
        multi_tap_idle = 1;
        break;
    }
}

void digit_key(UINT key)
{
    multi_tap_idle = 1;
    if (options.representation == Binary && key > '1')
        return;  // refused
    entry_key((WCHAR)key);
}

void enter_key()
{
    multi_tap_idle = 1;
    if (evaluate_pending() == 1) {
        calc_state.keypad_layer = 0;
        calc_state.entry_state = Fresh;
    }
    invalidate_whole_window();
}

}  // namespace

void run_operation(int op)
{
    // a skin file's byte is unchecked: one above the table names nothing and
    // counts as an operation that left the line as it was
    if (op >= 0 && op < operation_count && OperationTable[op].run()) {
        format_value(calc_state.current_value);
        calc_state.entry_state = Fresh;
    }
    calc_state.keypad_layer = 0;
    invalidate_whole_window();
}

void star_key()
{
    multi_tap_idle = 1;
    if (options.representation != Hex && options.representation != Binary)
        decimal_point_key();
}

int on_key_down(UINT key)
{
    int index = phone_key_index(key);
    if (index >= 0 && layer_selected()) {
        multi_tap_idle = 1;
        run_layer_operation(index);
        return 0;
    }
    switch (key) {
    case VK_RETURN: enter_key(); return 0;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        multi_tap_idle = 1;
        calc_state.keypad_layer = (int)(key - VK_LEFT) + 1;  // Left 1, Up 2, Right 3, Down 4
        invalidate_keypad_region();
        return 0;
    case VK_TTALK:
        multi_tap_idle = 1;
        calc_state.keypad_layer = 0;
        invalidate_keypad_region();
        return 0;
    case VK_TSTAR: star_key(); break;
    case VK_TPOUND: pound_key(); break;
    default:
        if (key < '0' || key > '9')
            return 1;  // not ours: nothing changes
        digit_key(key);
        break;
    }
    invalidate_display_region();  // refused keys too
    return 0;
}

int on_back_key(LPARAM lparam)
{
    if (HIWORD(lparam) == VK_TBACK && (lparam & MOD_KEYUP)) {  // acts on the release only
        multi_tap_idle = 1;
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
    multi_tap_idle = 1;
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
