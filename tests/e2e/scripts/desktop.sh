#!/usr/bin/env bash
# The desktop program as a desktop user drives it: arithmetic typed on the PC
# keyboard, hex letters, AND in Hex, Ctrl+C, the status line, and the mouse on
# the soft-key labels, a popup item and the keys of the keypad picture:
#     desktop.sh CALCULATOR CALCULATOR_KEYS FRAME_PICTURE
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1") runner=$2 frame_tool=$3

# The screens to expect, from the headless runner with phone keys.
capture() {
    local name=$1
    shift
    "$runner" --png "$work/$name.png" "$@" >"$work/runner.out" 2>&1 ||
        fail "the headless run failed: $(cat "$work/runner.out")"
}
capture ten 1 0
capture three_and_half 3 '*' 5
capture kilo 1 0 2 4
capture two_five_five 2 5 5
capture five_five 5 5
capture hundred_twenty 1 2 0
capture thousand 1 0 0 0
capture hex_f cmd=40019 '#' '#' '#' '#' '#' '#'

start_x
start_focused "$work/program.log" "$program"
scale=$(scale_of "$wid")

# The window wears the program's icon (its main window's class icon): 32 x 32.
icon=$(xprop -id "$wid" -f _NET_WM_ICON 32c _NET_WM_ICON 2>&1 || true)
case "$icon" in
*"= 32, 32, "*) ;;
*) fail "the window lacks the program's 32 x 32 icon: ${icon:0:80}" ;;
esac

# typed text, then the phone screen it must give
table=(
    "2.5*4="  ten
    "7/2="    three_and_half
    "2^10="   kilo
    "5!"      hundred_twenty
    "1e3+0="  thousand
)
for ((i = 0; i < ${#table[@]}; i += 2)); do
    xdotool key Delete
    xdotool type --delay 60 "${table[i]}"
    expect_screen_matches "$wid" "$work/${table[i + 1]}.png"
done

# Hex (Функции, Представление, Шестнад.), ff, then Decimal (Десятичное).
xdotool key Delete
press soft1 3 3
xdotool type --delay 60 "ff"
press soft1 3 1
expect_screen_matches "$wid" "$work/two_five_five.png"

xdotool key ctrl+c
got=
for _ in $(seq 50); do
    got=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
    [ "$got" = "255" ] && break
    sleep 0.1
done
[ "$got" = "255" ] || fail "Ctrl+C put '$got' on the clipboard, not 255"

# AND typed in Hex, then Decimal again.
xdotool key Delete
press soft1 3 3
xdotool type --delay 60 "ff&0f="
expect_screen_matches "$wid" "$work/hex_f.png"
press soft1 3 1

# The status line under the screen says what waits, and names a PC key that
# presses nothing in the program's words.
expect_status() { expect_status_line "$wid" "$scale" "$1" "$work/status.ppm" "$frame_tool"; }
xdotool key Delete
xdotool type --delay 60 "2+"
expect_status "2 +"
xdotool key F5
expect_status "2 +   F5 не действует"

# The mouse: key 5 of the keypad picture twice (the middle of the second column,
# second row of the 153-pixel picture standing on the soft-key strip).
xdotool key Escape Delete
click() { xdotool mousemove --window "$wid" "$(($1 * scale))" "$(($2 * scale))" click 1; sleep 0.1; }
keypad_top=$((220 - 22 - 153))
for _ in 1 2; do click 88 $((keypad_top + 153 * 3 / 8)); done
expect_screen_matches "$wid" "$work/five_five.png"
# The left soft-key label opens Функции; its item Копировать (144-160 from
# the top of the screen, counted up from the strip) copies the 55.
printf '%s' none | xclip -selection clipboard -i
click 20 209
click 20 152
got=
for _ in $(seq 50); do
    got=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
    [ "$got" = "55" ] && break
    sleep 0.1
done
[ "$got" = "55" ] || fail "clicking Копировать put '$got' on the clipboard, not 55"
echo "PC keys, Ctrl+C, the status line and the mouse work as a desktop user expects"
