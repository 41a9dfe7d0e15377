#!/usr/bin/env bash
# The window a first start opens under a real window manager (openbox) on a
# 1366x768, a 1920x1080 and a 3840x2160 screen: with the manager's frame it
# is inside the screen, the phone screen and keypad alone would be no taller
# than four fifths of it, the tape's column is shown beside them at that
# factor, it shows the headless capture at its factor, and a larger screen
# never has a smaller factor than a smaller one. On a 900x1600 screen (one
# turned upright) the tape beside the frame at its factor is wider than the
# screen: it starts hidden.
#     screens.sh CALCULATOR CALCULATOR_KEYS
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1") runner=$2

"$runner" --png "$work/typed.png" 4 2 >"$work/runner.out" 2>&1 ||
    fail "the headless run failed: $(cat "$work/runner.out")"

# first_start SCREEN TAPE: a first start on the screen, the tape expected
# shown ("tape") or hidden (""); sets frame_s.
first_start() {
    local screen=$1 sw=${1%x*} sh=${1#*x} x y w h left right top bottom outer
    rm -f "$XDG_CONFIG_HOME/calculator/window-scale"  # a first start on this screen
    start_x "$screen"
    start_window_manager
    start_focused "$work/program.log" "$program"
    press 4 2
    sleep 0.5  # the manager's frame, and a move the program may ask once it knows it
    x=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left X: *//p')
    y=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left Y: *//p')
    w=$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^WIDTH=//p')
    h=$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^HEIGHT=//p')
    read -r left right top bottom < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    [ "$top" -gt 0 ] || fail "openbox gave the window no title bar"
    outer="$((x - left)),$((y - top)) $((w + left + right))x$((h + top + bottom))"
    [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] && [ $((x + w + right)) -le "$sw" ] &&
        [ $((y + h + bottom)) -le "$sh" ] || fail "the window with its frame ($outer) is not inside $screen"
    frame_at "$w" "$h" "$2"
    [ "$frame_x" = 0 ] && [ "$frame_y" = 0 ] || fail "the ${w}x${h} window is not the frame's size"
    case $frame_arrangement in
        *-tape) [ -n "$2" ] || fail "$screen: the tape is shown ($frame_arrangement), with no room for it" ;;
        *) [ -z "$2" ] || fail "$screen: the tape is hidden ($frame_arrangement), with room for it" ;;
    esac
    # the phone screen and the keypad alone, the tape left out: within four fifths
    local alone=234
    [[ $frame_arrangement == under* ]] && alone=418
    [ $((alone * frame_s + top + bottom)) -le $((sh * 4 / 5)) ] ||
        fail "$screen: the frame without the tape at ${frame_s}x is taller than four fifths of it"
    echo "$screen: ${frame_s}x, $frame_arrangement, the window with its frame $outer"
    expect_screen_matches "$wid" "$work/typed.png" "$frame_s" 0 0
    kill "$program_pid"; wait "$program_pid" 2>/dev/null || true
    kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null || true
}

last=0
for screen in 1366x768 1920x1080 3840x2160; do
    first_start "$screen" tape
    [ "$frame_s" -ge "$last" ] || fail "$screen has factor $frame_s, a smaller screen had $last"
    last=$frame_s
done
first_start 900x1600 ""
echo "on every screen the window is inside it, a larger screen has a larger phone screen," \
    "and the tape shows where it costs no factor"
