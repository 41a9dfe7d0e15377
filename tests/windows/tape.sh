#!/usr/bin/env bash
# The Windows program's tape under Wine, as a desktop user meets it: a first
# start on a 1280x1024 screen (a window manager's frame around it) shows the
# tape's column beside the phone screen; 2+3= then *4= leave two lines, as
# the frame draws them; a click on the first puts its result on the display;
# a restart shows the lines again; F12 hides the column, the window takes
# the frame's size without it, and the next start keeps it hidden; F12 in the
# maximised window shows it there, and that choice is kept too.
#     tests/windows/tape.sh CALCULATOR_EXE CALCULATOR_KEYS_EXE FRAME_PICTURE_EXE
# Run by tests/windows/run.sh, which makes the Wine prefix.
set -euo pipefail
. "$(dirname "$0")/../e2e/scripts/lib.sh"
. "$(dirname "$0")/lib.sh"
for tool in wine openbox wmctrl; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/setup.sh --test)"
done
: "${WINEPREFIX:?the Wine prefix (tests/windows/run.sh makes one)}"
program=$(private_copy "$1") runner=$2 picture=$3
frame_picture() { wine "$picture" "$@"; }
png_at=Z:

fresh_user_folder  # a first start: nothing kept from an earlier run of the prefix
start_x 1280x1024
start_window_manager
new_wine_session

# The display after typing 5, to compare with the display after the click,
# and a start's.
wine "$runner" --png "Z:$work/five.png" 5 >"$work/runner.out" 2>&1 ||
    fail "the headless run failed: $(cat "$work/runner.out")"
wine "$runner" --png "Z:$work/started.png" >"$work/runner.out" 2>&1 ||
    fail "the headless run failed: $(cat "$work/runner.out")"

size() { xdotool getwindowgeometry --shell "$wid" | sed -n 's/^WIDTH=//p; s/^HEIGHT=//p' | paste -sd x; }
# quit: Функции (left soft key), its sixth item Выход, a normal exit.
quit() {
    press soft1 6
    for _ in $(seq 200); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$program_pid" 2>/dev/null && fail "the program runs on after Выход"
    wait "$program_pid" || fail "Выход ended the program with $?"
}

# 3x, the factor of the frame without the tape (702 of 1024 is within four
# fifths), and the tape under the status line (894 with the manager's frame
# is inside the screen).
shown="$((352 * 3))x$(((234 + 64) * 3))" hidden="$((352 * 3))x$((234 * 3))"
start_focused "$work/program.log" wine "$program"
[ "$(size)" = "$shown" ] || fail "the first window is $(size), not $shown with the tape"
expect_tape_takes_back "$wid" "$work/five.png"  # the pointer moved on the screen and clicked

quit
tr -d '\r' <"$roaming/calculator/history" | grep -qx "$(printf '2 + 3 = 5\t5')" ||
    fail "the history holds no line of 2 + 3: $(cat "$roaming/calculator/history")"

start_focused "$work/program2.log" wine "$program"
expect_tape "$wid" "2 + 3 = 5" "5 * 4 = 20"

# F12: the window at the frame without the tape, the choice kept for the next start.
xdotool key F12
for _ in $(seq 100); do
    [ "$(size)" = "$hidden" ] && break
    sleep 0.05
done
[ "$(size)" = "$hidden" ] || fail "after F12 the window is $(size), not $hidden"
expect_screen_matches "$wid" "$work/started.png" 3 0 0  # the phone screen at its place still
quit
kept=$(tr -d '\r' <"$roaming/calculator/window-scale")
[ "$kept" = "3 beside no-tape" ] || fail "the hidden tape was kept as '$kept'"
start_focused "$work/program3.log" wine "$program"
sleep 0.5  # a size the program might still ask
[ "$(size)" = "$hidden" ] || fail "the next start is $(size), not $hidden without the tape"

# Maximised, F12 shows the lines in the window's size, and is kept with the factor kept.
wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
for _ in $(seq 100); do
    [ "$(size | cut -dx -f1)" -gt 1200 ] && break
    sleep 0.05
done
sleep 0.5  # the window manager's last configure
xdotool key F12
expect_tape "$wid" "2 + 3 = 5" "5 * 4 = 20"
quit
kept=$(tr -d '\r' <"$roaming/calculator/window-scale")
[ "$kept" = "3 beside tape" ] || fail "F12 in the maximised window was kept as '$kept'"
new_wine_session  # Wine's desktop process goes before its X server
echo "the tape showed the lines, gave a result back, came back after a restart, hid and showed with F12"
