#!/usr/bin/env bash
# Any screen: the window starts at the largest whole factor that fits the
# screen, with the tape's column where the screen has room for it; with the
# tape hidden (F12) it snaps to whole factors when resized (the phone screen
# still pixel exact, the frame drawn for the new size), starts again at the
# factor it was left at, the tape still hidden; and closing it with the about box open is a normal exit, the
# settings saved and the process gone within 100 ms of the window:
#     window.sh CALCULATOR CALCULATOR_KEYS CLOSE_REQUEST
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1") runner=$2 close_tool=$3
frame_w=176 frame_h=$((220 + 14 + 184))  # phone screen, status line, drawn keypad

"$runner" --png "$work/typed.png" 4 2 >"$work/runner.out" 2>&1 ||
    fail "the headless run failed: $(cat "$work/runner.out")"

geometry() { xdotool getwindowgeometry --shell "$1" | sed -n "s/^$2=//p"; }
wait_for_size() {
    for _ in $(seq 100); do
        [ "$(geometry "$1" WIDTH)x$(geometry "$1" HEIGHT)" = "$2" ] && return 0
        sleep 0.05
    done
    fail "the window is $(geometry "$1" WIDTH)x$(geometry "$1" HEIGHT), not $2"
}
stop_with() {
    "$close_tool" "$1"
    wait "$program_pid" || fail "the program ended with $?"
}

# A 1366 x 768 laptop screen: the keypad under the screen fits only at 1x, so
# it goes beside the screen, at the largest factor whose window is no taller
# than four fifths of the screen (2: 3 would be 702 of 768); the tape's
# column under the status line still fits the screen at 2x (596 of 768).
start_x 1366x768
start_focused "$work/program.log" "$program"
w=$(geometry "$wid" WIDTH) h=$(geometry "$wid" HEIGHT)
[ "$w" -le 1366 ] && [ "$h" -le 768 ] || fail "a ${w}x${h} window does not fit a 1366x768 screen"
[ "$w" = $((frame_w * 2 * 2)) ] && [ "$h" = $(((220 + 14 + 64) * 2)) ] ||
    fail "the window is ${w}x${h}, not the keypad beside the screen and the tape at factor 2"
stop_with "$wid"
kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null || true

# A larger screen; a resize between factors snaps to the whole factor below it,
# in the arrangement that gives the larger factor (the keypad under the screen
# in a tall window).
start_x 1280x1024
start_focused "$work/program.log" "$program"
xdotool key F12  # the tape hidden: the frame as the sizes below have it
wait_for_size "$wid" "$((frame_w * 2 * 3))x$(((220 + 14) * 3))"
press 4 2
xdotool windowsize --sync "$wid" $((frame_w * 3 - 7)) $((frame_h * 3 - 7)) || true
wait_for_size "$wid" "$((frame_w * 2))x$((frame_h * 2))"
expect_screen_matches "$wid" "$work/typed.png"
xdotool windowsize "$wid" $((frame_w + 30)) $((frame_h + 50)) || true
wait_for_size "$wid" "${frame_w}x${frame_h}"
expect_screen_matches "$wid" "$work/typed.png"
# the frame under the screen is drawn for the new size: the keypad's background
# reaches the bottom-right corner
import -window "$wid" "$work/window.png"
corner=$(convert "$work/window.png" -format '%[hex:p{'$((frame_w - 1))','$((frame_h - 1))'}]' info:)
[ "${corner:0:6}" = "303438" ] || fail "the bottom-right corner is #$corner, not the keypad's background"
stop_with "$wid"

# Started again where 2 would fit, it keeps the factor it was left at and the
# tape hidden (the settings of the runs so far go, so that the last run's
# saving shows).
registry="$XDG_CONFIG_HOME/calculator/registry"
rm -rf "$registry"
start_focused "$work/program.log" "$program"
wait_for_size "$wid" "${frame_w}x${frame_h}"

# The about box (Настройки, item 8), then the window's close button.
press soft2 8
sleep 0.3
[ -z "$(find "$registry" -type f 2>/dev/null)" ] || fail "settings were written before the end"
"$close_tool" "$wid"
gone=
for _ in $(seq 500); do
    if ! xdotool search --onlyvisible --pid "$program_pid" >/dev/null 2>&1; then
        gone=$(date +%s%N)
        break
    fi
    sleep 0.01
done
[ -n "$gone" ] || fail "the window is still there 5 s after the close request"
code=0
wait "$program_pid" || code=$?
ended=$(date +%s%N)
[ "$code" -eq 0 ] || fail "the program ended with $code"
[ -n "$(find "$registry" -type f 2>/dev/null)" ] || fail "no settings were saved"
lingered=$(((ended - gone) / 1000000))
echo "the process ended $lingered ms after its window"
# Sanitizer builds check the whole heap at exit: the limit is for the real program.
if ! ldd "$program" 2>/dev/null | grep -q libasan; then
    [ "$lingered" -le 100 ] || fail "the process lingered $lingered ms after its window"
fi
echo "the window fits, snaps, remembers its factor, and closes as a normal exit"
