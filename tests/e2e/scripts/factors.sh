#!/usr/bin/env bash
# At every factor from 1 to 5, what the window shows is what it must: the phone
# screen pixel for pixel as the headless capture of the same keys, and the
# frame under it (status line, drawn keypad) as the host draws it whole, while
# a key is held, after it is let go, with a layer selected and with a popup
# open. The window draws only what changed; this catches a change drawn wrong.
#     factors.sh CALCULATOR CALCULATOR_KEYS FRAME_PICTURE AUTOREPEAT_OFF
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1") runner=$2 frame_tool=$3 autorepeat_off=$4

capture() {
    local name=$1
    shift
    "$runner" --png "$work/$name.png" "$@" >"$work/runner.out" 2>&1 ||
        fail "the headless run failed: $(cat "$work/runner.out")"
}
capture five 5
capture layer 5 right
capture popup 5 right talk soft1

# expect_frame_matches WINDOW SCALE STATUS [HELD_VK...]: the window under the screen.
expect_frame_matches() {
    local wid=$1 scale=$2 status=$3
    shift 3
    "$frame_tool" "$scale" "$work/frame.ppm" "$status" "$@"
    convert "$work/frame.ppm" "PNG24:$work/frame_expected.png"
    expect_window_part "$wid" "$work/frame_expected.png" 0 $((220 * scale)) frames ||
        fail "$window_part_differ pixels of the frame differ at factor $scale, status '$status', held '$*' (pictures in $window_part_pictures)"
}

start_x 1024x2400
"$autorepeat_off"  # a held key stays one key
xdotool mousemove 0 0  # the pointer off the window: no tooltip
mkdir -p "$XDG_CONFIG_HOME/calculator"
for scale in 1 2 3 4 5; do
    echo "$scale" >"$XDG_CONFIG_HOME/calculator/window-scale"
    start_focused "$work/program.log" "$program"
    [ "$(scale_of "$wid")" = "$scale" ] || fail "the window came up at factor $(scale_of "$wid"), not $scale"

    xdotool keydown 5
    expect_screen_matches "$wid" "$work/five.png"
    expect_frame_matches "$wid" "$scale" "" 53
    xdotool keyup 5
    expect_frame_matches "$wid" "$scale" ""

    press right
    expect_screen_matches "$wid" "$work/layer.png"
    expect_frame_matches "$wid" "$scale" "слой →"

    press talk soft1
    expect_screen_matches "$wid" "$work/popup.png"
    expect_frame_matches "$wid" "$scale" ""

    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
done
# The factor changed while the program runs: a key pressed at the old factor
# shows at the new one as the host draws it whole there, held and let go
# (the tape hidden: the size given is the frame's without it).
echo "2 any no-tape" >"$XDG_CONFIG_HOME/calculator/window-scale"
start_focused "$work/program.log" "$program"
press 5 back
xdotool windowsize --sync "$wid" $((176 * 3)) $((418 * 3)) || true
for _ in $(seq 100); do
    [ "$(scale_of "$wid")" = 3 ] && break
    sleep 0.05
done
[ "$(scale_of "$wid")" = 3 ] || fail "the window stayed at factor $(scale_of "$wid") after a resize to 3"
xdotool keydown 5
expect_screen_matches "$wid" "$work/five.png"
expect_frame_matches "$wid" 3 "" 53
xdotool keyup 5
expect_frame_matches "$wid" 3 ""
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
echo "factors 1 to 5: the screen matches the headless capture, the frame its whole drawing, also after a resize"
