#!/usr/bin/env bash
# The sizes a real window manager (openbox) gives the window on a 1920x1080
# screen: full screen, a tile of half the width and the whole height, a
# vertical maximise, a resize asked through the manager, a maximise. Right
# after each, before any key, the window shows the headless capture at the
# largest factor that fits its size, centred, and every other pixel is the
# frame's colour: nothing of the window's earlier size is left. The tape's
# column is shown throughout (the screen has room for it at the factor).
#     wm_sizes.sh CALCULATOR CALCULATOR_KEYS
set -euo pipefail
. "$(dirname "$0")/lib.sh"
command -v wmctrl >/dev/null 2>&1 || skip "wmctrl is not installed (scripts/setup.sh --test)"
program=$(private_copy "$1") runner=$2

"$runner" --png "$work/typed.png" 4 2 >"$work/runner.out" 2>&1 ||
    fail "the headless run failed: $(cat "$work/runner.out")"

geometry() { xdotool getwindowgeometry --shell "$1" | sed -n "s/^$2=//p"; }
size_of() { echo "$(geometry "$1" WIDTH)x$(geometry "$1" HEIGHT)"; }
# settled WINDOW TEST: until the window's WIDTH and HEIGHT pass the test and
# stay for a moment (the manager's last configure).
settled() {
    local WIDTH HEIGHT last=
    for _ in $(seq 100); do
        WIDTH=$(geometry "$1" WIDTH) HEIGHT=$(geometry "$1" HEIGHT)
        if eval "$2"; then
            [ "$last" = "${WIDTH}x${HEIGHT}" ] && return 0
            last=${WIDTH}x${HEIGHT}
            sleep 0.2
            continue
        fi
        last=
        sleep 0.05
    done
    fail "the window stayed $(size_of "$1"), not $2"
}
# expect_whole WHAT [TAPE]: the window as frame_at places the frame for its
# size, with the tape unless TAPE is "".
expect_whole() {
    local w h
    w=$(geometry "$wid" WIDTH) h=$(geometry "$wid" HEIGHT)
    frame_at "$w" "$h" "${2-tape}"
    echo "$1: ${w}x${h}, ${frame_s}x $frame_arrangement at $frame_x,$frame_y"
    expect_screen_matches "$wid" "$work/typed.png" "$frame_s" "$frame_x" "$frame_y"
    expect_frame_colour_around
}

start_x 1920x1080
start_window_manager
start_focused "$work/program.log" "$program"
press 4 2
expect_whole "opened"
read -r left right top bottom < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
opened=$(size_of "$wid")

wmctrl -i -r "$wid" -b add,fullscreen
settled "$wid" '[ "$WIDTH" = 1920 ] && [ "$HEIGHT" = 1080 ]'
expect_whole "full screen"
wmctrl -i -r "$wid" -b remove,fullscreen
settled "$wid" '[ "${WIDTH}x${HEIGHT}" = "'"$opened"'" ]'
expect_whole "back from full screen"

# A tile: the window with its frame takes the left half of the screen, top to bottom.
tile_w=$((960 - left - right)) tile_h=$((1080 - top - bottom))
wmctrl -i -r "$wid" -e "0,0,0,$tile_w,$tile_h"
settled "$wid" '[ "$WIDTH" = '"$tile_w"' ] && [ "$HEIGHT" = '"$tile_h"' ]'
expect_whole "half the width, the whole height"

# Back to a size of its own, then maximised upwards only.
wmctrl -i -r "$wid" -e "0,100,100,${opened%x*},${opened#*x}"
settled "$wid" '[ "${WIDTH}x${HEIGHT}" = "'"$opened"'" ]'
expect_whole "a size of its own again"
wmctrl -i -r "$wid" -b add,maximized_vert
settled "$wid" '[ "$HEIGHT" = '"$tile_h"' ]'
expect_whole "vertically maximised"
wmctrl -i -r "$wid" -b remove,maximized_vert
settled "$wid" '[ "$HEIGHT" -lt '"$tile_h"' ]'

# A resize asked through the window manager: it snaps to the largest whole
# factor of the size asked (the keypad under the screen in a tall window, the
# tape beside them; no word of the tape kept, which F12 never chose).
wmctrl -i -r "$wid" -e "0,50,50,720,900"
settled "$wid" '[ "${WIDTH}x${HEIGHT}" = 704x836 ]'
expect_whole "resized to 720x900"
[ "$(cat "$XDG_CONFIG_HOME/calculator/window-scale")" = "2 under-tape" ] ||
    fail "the resized window's factor was kept as '$(cat "$XDG_CONFIG_HOME/calculator/window-scale")'"

wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
settled "$wid" '[ "$WIDTH" -gt 1800 ] && [ "$HEIGHT" -gt 1000 ]'
expect_whole "maximised"
[ "$(cat "$XDG_CONFIG_HOME/calculator/window-scale")" = "2 under-tape" ] ||
    fail "the maximised window's factor was kept for the next start"
# F12 in the maximised window: the frame without the tape in the same size,
# and the choice kept with the factor kept before.
xdotool key F12
settled "$wid" '[ "$WIDTH" -gt 1800 ] && [ "$HEIGHT" -gt 1000 ]'
expect_whole "maximised, the tape hidden" ""
[ "$(cat "$XDG_CONFIG_HOME/calculator/window-scale")" = "2 under-tape no-tape" ] ||
    fail "F12 in the maximised window was kept as '$(cat "$XDG_CONFIG_HOME/calculator/window-scale")'"
echo "full screen, tiled, maximised either way and resized: the frame whole, centred, in its colour"
