#!/usr/bin/env bash
# Any window size under a real window manager (openbox): maximised by a double
# click on its title bar on a 1920x1080 screen, the phone screen stands whole
# at the largest factor that fits, in the middle, and every other pixel shows
# the frame's colour; restored, uncovered or brought back from the task bar it is
# drawn again at once; a resize past the screen
# comes back inside it; a click on a drawn key presses it where it shows. The
# tape's column is shown throughout: both screens have room for it. On a
# 1366x768 screen the keypad goes beside the phone screen, which is at 2x or
# more, the tape under the status line, and the window fits the screen:
#     any_size.sh CALCULATOR CALCULATOR_KEYS KEYPAD_LAYOUT
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1") runner=$2 layout_tool=$3
beside_w=$((176 * 2)) beside_h=$((220 + 14 + 64))    # the keypad beside the screen, the tape under it

"$runner" --png "$work/typed.png" 4 2 >"$work/runner.out" 2>&1 ||
    fail "the headless run failed: $(cat "$work/runner.out")"
"$runner" --png "$work/clicked.png" 4 2 7 >"$work/runner.out" 2>&1 ||
    fail "the headless run failed: $(cat "$work/runner.out")"

geometry() { xdotool getwindowgeometry --shell "$1" | sed -n "s/^$2=//p"; }
size_of() { echo "$(geometry "$1" WIDTH)x$(geometry "$1" HEIGHT)"; }
# wait_for_size WINDOW TEST: until the window's WIDTH and HEIGHT pass the test.
wait_for_size() {
    for _ in $(seq 100); do
        local WIDTH HEIGHT
        WIDTH=$(geometry "$1" WIDTH) HEIGHT=$(geometry "$1" HEIGHT)
        eval "$2" && return 0
        sleep 0.05
    done
    fail "the window stayed $(size_of "$1"), not $2"
}
# The title bar's middle, a few pixels above the window's client area (where
# xwininfo puts it: xdotool's position counts the decorations twice).
double_click_title() {
    local x y w
    x=$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left X: *//p')
    y=$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left Y: *//p')
    w=$(geometry "$1" WIDTH)
    xdotool mousemove $((x + w / 2)) $((y - 8)) click --repeat 2 --delay 80 1
}
scale_of_beside() { echo $(($(geometry "$1" WIDTH) / beside_w)); }

# --- 1920 x 1080: maximise and restore -------------------------------------
start_x 1920x1080
start_window_manager
start_focused "$work/program.log" "$program"
press 4 2
before=$(size_of "$wid")
scale=$(scale_of "$wid")
expect_screen_matches "$wid" "$work/typed.png"

double_click_title "$wid"
wait_for_size "$wid" '[ "$WIDTH" -gt 1800 ] && [ "$HEIGHT" -gt 900 ]'
sleep 0.3  # the window manager's last configure
w=$(geometry "$wid" WIDTH) h=$(geometry "$wid" HEIGHT)
frame_at "$w" "$h" tape
s=$frame_s
[ "$s" -ge "$scale" ] || fail "maximised ${w}x${h} fits less than the factor $scale it had"
expect_screen_matches "$wid" "$work/typed.png" "$s" "$frame_x" "$frame_y"
expect_frame_colour_around
[ "$(size_of "$wid")" = "${w}x${h}" ] || fail "the window left the size the window manager gave it"
# A click on the drawn key 7, where the centred frame puts it, presses 7
# (the pointer moved on the screen: a click through the server, not one sent).
read -r _ kx ky kw kh < <("$layout_tool" | grep '^55 ')
wx=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left X: *//p')
wy=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left Y: *//p')
xdotool mousemove $((wx + keypad_x + (kx + kw / 2) * s)) $((wy + keypad_y + (ky + kh / 2) * s)) click 1
expect_screen_matches "$wid" "$work/clicked.png" "$s" "$frame_x" "$frame_y"
xdotool key BackSpace

double_click_title "$wid"
wait_for_size "$wid" '[ "${WIDTH}x${HEIGHT}" = "'"$before"'" ]'
expect_screen_matches "$wid" "$work/typed.png" "$scale" 0 0

# Covered by another window and uncovered, minimised and brought back: drawn again at once.
wx=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left X: *//p')
wy=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left Y: *//p')
xlogo -geometry "300x300+$((wx + 20))+$((wy + 20))" &
cover=$!
pids+=("$cover")
timeout 10 xdotool search --sync --onlyvisible --classname xlogo >/dev/null || fail "xlogo never showed"
kill "$cover"; wait "$cover" 2>/dev/null || true
expect_screen_matches "$wid" "$work/typed.png" "$scale" 0 0
xdotool windowminimize --sync "$wid"
xdotool windowactivate --sync "$wid"
expect_screen_matches "$wid" "$work/typed.png" "$scale" 0 0

# Resized past the screen, it comes back to a factor whose window fits.
xdotool windowsize "$wid" 2400 2400 || true
wait_for_size "$wid" '[ "$WIDTH" -le 1920 ] && [ "$HEIGHT" -le 1080 ]'
expect_screen_matches "$wid" "$work/typed.png" "$(scale_of "$wid")" 0 0
kill "$program_pid"; wait "$program_pid" 2>/dev/null || true
kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null || true

# --- 1366 x 768: the keypad beside the screen ------------------------------
rm -f "$XDG_CONFIG_HOME/calculator/window-scale"  # the factor the last screen left
start_x 1366x768
start_window_manager
start_focused "$work/program.log" "$program"
press 4 2
s=$(scale_of_beside "$wid")
[ "$s" -ge 2 ] || fail "the window is $(size_of "$wid"): the phone screen is not at 2x or more"
[ "$(size_of "$wid")" = "$((beside_w * s))x$((beside_h * s))" ] ||
    fail "the window is $(size_of "$wid"), not the keypad beside the screen and the tape at ${s}x"
x=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left X: *//p')
y=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left Y: *//p')
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + beside_w * s)) -le 1366 ] && [ $((y + beside_h * s)) -le 768 ] ||
    fail "the window at $x,$y is not inside the 1366x768 screen"
expect_screen_matches "$wid" "$work/typed.png" "$s" 0 0
# The drawn key 7 beside the screen is clicked where it shows.
xdotool mousemove $((x + (176 + kx + kw / 2) * s)) $((y + (ky + kh / 2) * s)) click 1
expect_screen_matches "$wid" "$work/clicked.png" "$s" 0 0
echo "maximised, restored and resized the frame stands whole; a short screen has the keypad beside it"
