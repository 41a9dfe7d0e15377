#!/usr/bin/env bash
# The tape beside the phone screen, shown at a first start where the screen
# has room for it: 2+3= then *4= leave two lines; a click on the first puts
# its result on the display; a restart shows the lines again; the wheel
# scrolls them; F12 hides it, and the next start keeps it hidden:
#     tape.sh CALCULATOR CALCULATOR_KEYS FRAME_PICTURE
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1") runner=$2 picture=$3

# The display after typing 5, to compare with the display after the click.
"$runner" --png "$work/five.png" 5 >"$work/runner.out" 2>&1 ||
    fail "the headless run failed: $(cat "$work/runner.out")"

start_x
start_focused "$work/program.log" "$program"
expect_tape_takes_back "$wid" "$work/five.png"

# Функции (left soft key), its sixth item Выход: a normal exit keeps the lines.
press soft1 6
expect_saved_exit "$program_pid" "Выход"
grep -qx "$(printf '2 + 3 = 5\t5')" "$XDG_CONFIG_HOME/calculator/history" ||
    fail "the history holds no line of 2 + 3: $(cat "$XDG_CONFIG_HOME/calculator/history")"

start_focused "$work/program2.log" "$program"
expect_tape "$wid" "2 + 3 = 5" "5 * 4 = 20"

# More lines than the rows under the status line hold: the newest show; a
# notch of the wheel over the column brings the one before them back.
xdotool type --delay 60 '1+1=' '*3=' '-1=' '+2='
expect_tape "$wid" "1 + 1 = 2" "2 * 3 = 6" "6 - 1 = 5" "5 + 2 = 7"
read -r factor tape_x tape_y _ _ _ <<<"$(tape_box "$wid")"
xdotool mousemove --window "$wid" $((tape_x + 20 * factor)) $((tape_y + 40 * factor)) click 4
expect_tape "$wid" "5 * 4 = 20" "1 + 1 = 2" "2 * 3 = 6" "6 - 1 = 5"

# F12: the window at the frame without the tape (3x, the keypad beside the
# screen), the choice kept; the next start opens so.
hidden="$((352 * 3))x$((234 * 3))"
size() { eval "$(xdotool getwindowgeometry --shell "$wid")" && echo "${WIDTH}x$HEIGHT"; }
xdotool key F12
for _ in $(seq 50); do [ "$(size)" = "$hidden" ] && break; sleep 0.1; done
[ "$(size)" = "$hidden" ] || fail "after F12 the window is $(size), not $hidden"
press soft1 6
expect_saved_exit "$program_pid" "Выход"
grep -qx "3 beside no-tape" "$XDG_CONFIG_HOME/calculator/window-scale" ||
    fail "the hidden tape was kept as '$(cat "$XDG_CONFIG_HOME/calculator/window-scale")'"
start_focused "$work/program3.log" "$program"
sleep 0.5  # a size the program might still ask
[ "$(size)" = "$hidden" ] || fail "the next start is $(size), not $hidden without the tape"
echo "the tape showed the lines, gave a result back, came back after a restart, scrolled and hid"
