#!/usr/bin/env bash
# The Windows program under Wine as a desktop user drives it, on a private X
# server with a window manager: keys typed on the PC keyboard give the screens
# the headless driver gives (the same layer, built for Windows, so the same
# text), Ctrl+C and Ctrl+V reach the system clipboard, the status line and the
# drawn keypad's keys are the Linux program's, a second start brings the first
# window to the top and ends, a resize snaps to a whole factor and a maximise
# centres the frame in its colour (both shown whole at once), closing the
# window is a normal exit that keeps the settings and the factor, which the next
# start reads, an installed copy fills the user's folder, on a short screen
# the keypad stands beside the phone screen, its keys clicked there, and a
# program path of 300 characters is the program's folder; --version, --help
# and an unknown option answer as on Linux.
#     tests/windows/e2e.sh CALCULATOR_EXE CALCULATOR_KEYS_EXE FRAME_PICTURE_EXE KEYPAD_LAYOUT_EXE
# Run by tests/windows/run.sh, which makes the Wine prefix.
set -euo pipefail
. "$(dirname "$0")/../e2e/scripts/lib.sh"
. "$(dirname "$0")/lib.sh"
for tool in wine openbox xcalc xprop wmctrl xclip; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/setup.sh --test)"
done
: "${WINEPREFIX:?the Wine prefix (tests/windows/run.sh makes one)}"
program=$(private_copy "$1") runner=$2 frame_tool=$3 layout_tool=$4

# --version, --help and an unknown option answer as on Linux, on the output
# the program was given, without a window.
version=$(sed -n 's/^#define CALC_VERSION "\(.*\)"$/\1/p' "$(dirname "$1")/generated/calc_version.h")
got=$(timeout 30 wine "$program" --version | tr -d '\r')
[ "$got" = "calculator $version" ] || fail "--version said '$got', not 'calculator $version'"
timeout 30 wine "$program" --help | tr -d '\r' | grep -q '^Usage: calculator \[OPTION\]' ||
    fail "--help printed no usage"
code=0
timeout 30 wine "$program" --bogus >"$work/bogus.out" 2>"$work/bogus.err" || code=$?
[ "$code" -eq 2 ] && grep -q "unknown option '--bogus'" "$work/bogus.err" && [ ! -s "$work/bogus.out" ] ||
    fail "an unknown option gave $code and '$(cat "$work/bogus.err")'"

fresh_user_folder  # the user's folder of the prefix's user, as a fresh user has it

start_x 1024x1700  # the largest whole factor under four fifths of it is 3
start_window_manager
new_wine_session  # for this server

# The screens to expect, from the headless driver with phone keys.
capture() {
    local name=$1
    shift
    wine "$runner" --png "Z:$work/$name.png" "$@" >"$work/runner.out" 2>&1 ||
        fail "the headless run failed: $(cat "$work/runner.out")"
}
capture entered 2 right 1 3 enter
capture ten 1 0
capture pasted 4 2
capture five_five 5 5
mkdir -p "$work/capture-config"
capture grouping_on --config "Z:$work/capture-config" soft2 4 soft1 6
capture grouped --config "Z:$work/capture-config" 1 2 3 4 5 6 7


# expect_exit PID: the program ends with 0 within 10 s of its window's closing.
expect_exit() {
    local code=0
    for _ in $(seq 200); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$1" 2>/dev/null && fail "the program runs on after its window was closed"
    wait "$1" || code=$?
    [ "$code" -eq 0 ] || fail "closing the window ended the program with $code"
}

started=$(date +%s%N)
start_focused "$work/program.log" wine "$program"
first=$program_pid
echo "the window showed $((($(date +%s%N) - started) / 1000000)) ms after the start"
[ "$(scale_of "$wid")" = 3 ] || fail "the first window has factor $(scale_of "$wid"), not the 3 that fits"
# with the window manager's frame, inside the screen and no taller than four fifths of it
x=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left X: *//p')
y=$(xwininfo -id "$wid" | sed -n 's/^ *Absolute upper-left Y: *//p')
read -r w h < <(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^WIDTH=//p; s/^HEIGHT=//p' | paste -sd ' ')
read -r left right top bottom < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
[ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] && [ $((x + w + right)) -le 1024 ] &&
    [ $((y + h + bottom)) -le 1700 ] && [ $((h + top + bottom)) -le $((1700 * 4 / 5)) ] ||
    fail "the window ${w}x${h} at $x,$y with its frame ($left $right $top $bottom) is not inside four fifths of the screen"
# the tape's column left out: beside the frame at 3x it would be wider than the screen
[ "${w}x${h}" = 528x1254 ] || fail "the first window is ${w}x${h}, not 3x under without the tape (528x1254)"

xdotool key --delay 60 2 Right 1 3 Return
expect_screen_matches "$wid" "$work/entered.png"
xdotool key Delete
xdotool type --delay 60 "2.5*4="
expect_screen_matches "$wid" "$work/ten.png"
echo "peak memory: $(sed -n 's/^VmHWM: *//p' "/proc/$first/status")"

# Ctrl+C puts the number on the Windows clipboard, which Wine shares with X;
# a number another program copied comes in with Ctrl+V.
xdotool key ctrl+c
got=
for _ in $(seq 50); do
    got=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
    [ "$got" = "10" ] && break
    sleep 0.1
done
[ "$got" = "10" ] || fail "Ctrl+C put '$got' on the clipboard, not 10"
printf '%s' 42 | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
owner=$!
pids+=("$owner")
for _ in $(seq 50); do
    [ "$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)" = 42 ] && break
    sleep 0.1
done
xdotool key Delete ctrl+v
expect_screen_matches "$wid" "$work/pasted.png"
kill "$owner" 2>/dev/null || true

# The status line under the screen says what waits, as the host draws it.
scale=$(scale_of "$wid")
xdotool key Delete
xdotool type --delay 60 "2+"
expect_status_line "$wid" "$scale" "2 +" "Z:$work/status.ppm" wine "$frame_tool"

# The mouse on the drawn keypad: its key 5, twice.
xdotool key Escape Delete
read -r _ _ screen_h status_h < <(wine "$layout_tool" | tr -d '\r' | head -n1)
read -r _ x y w h < <(wine "$layout_tool" | tr -d '\r' | grep '^53 ')
for _ in 1 2; do
    xdotool mousemove --window "$wid" "$(((x + w / 2) * scale))" \
        "$(((screen_h + status_h + y + h / 2) * scale))" click 1
    sleep 0.1
done
expect_screen_matches "$wid" "$work/five_five.png"
xdotool mousemove 0 0  # off the window: no tooltip

# A second start: the first window comes above the one in front, the second ends.
xcalc >>"$work/program.out" 2>&1 &
xcalc_pid=$!
pids+=("$xcalc_pid")
other=$(timeout 10 xdotool search --sync --onlyvisible --classname xcalc | head -n1)
xdotool windowactivate --sync "$other"
on_top() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*[ ,]//'; }
[ "$(on_top)" = "$(printf '0x%x' "$other")" ] || fail "the other window did not come to the top"
code=0
timeout 30 wine "$program" >>"$work/program.out" 2>&1 || code=$?
[ "$code" -eq 0 ] || fail "the second start ended with $code (124: still running after 30 s)"
kill -0 "$first" 2>/dev/null || fail "the first instance is gone"
for _ in $(seq 100); do
    [ "$(on_top)" = "$(printf '0x%x' "$wid")" ] && break
    sleep 0.05
done
[ "$(on_top)" = "$(printf '0x%x' "$wid")" ] || fail "the second start did not bring the first window up"
kill "$xcalc_pid"
wait "$xcalc_pid" 2>/dev/null || true

# Made smaller through the window manager, the window snaps to factor 2.
size_of() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^WIDTH=//p; s/^HEIGHT=//p' | paste -sd x; }
xdotool windowsize "$wid" 400 900
for _ in $(seq 100); do
    [ "$(size_of "$wid")" = 352x836 ] && break
    sleep 0.05
done
[ "$(size_of "$wid")" = 352x836 ] || fail "a window made 400x900 did not snap to 2x (352x836): $(size_of "$wid")"
factor=2
# right away, before any key or menu: the phone screen at the new factor, not a black one
expect_screen_matches "$wid" "$work/five_five.png" 2 0 0

# Maximised by the window manager: the largest factor, centred, the rest the frame's colour.
wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz
for _ in $(seq 100); do
    [ "$(xdotool getwindowgeometry --shell "$wid" | sed -n 's/^HEIGHT=//p')" -gt 1000 ] && break
    sleep 0.05
done
sleep 0.5  # the window manager's last configure
read -r mw mh < <(size_of "$wid" | tr x ' ')
frame_at "$mw" "$mh"
[ "$frame_s" -gt 2 ] || fail "the maximised ${mw}x${mh} window has factor $frame_s"
echo "maximised: ${mw}x${mh}, ${frame_s}x $frame_arrangement at $frame_x,$frame_y"
expect_screen_matches "$wid" "$work/five_five.png" "$frame_s" "$frame_x" "$frame_y"
expect_frame_colour_around
wmctrl -i -r "$wid" -b remove,maximized_vert,maximized_horz
for _ in $(seq 100); do
    [ "$(size_of "$wid")" = 352x836 ] && break
    sleep 0.05
done
[ "$(size_of "$wid")" = 352x836 ] || fail "restored, the window is $(size_of "$wid"), not 352x836"
expect_screen_matches "$wid" "$work/five_five.png" 2 0 0

# Grouping on, then the window's close button (the window manager's Alt+F4).
xdotool windowactivate --sync "$wid"
press soft2 4
xdotool key alt+F4
expect_exit "$first"
[ "$(cat "$roaming/calculator/window-scale" 2>/dev/null)" = "$factor under" ] ||
    fail "the window's factor $factor was not kept in $roaming/calculator/window-scale"

start_focused "$work/program.log" wine "$program"
[ "$(scale_of "$wid")" = "$factor" ] || fail "the next start has factor $(scale_of "$wid"), not $factor"
xdotool type --delay 60 "1234567"
expect_screen_matches "$wid" "$work/grouped.png"
xdotool key alt+F4
expect_exit "$program_pid"

# An installed copy (under Program Files) keeps the user's skins and lists in
# the user's folder, which its first start fills from the shipped ones, though
# the settings of the copy above are there already.
installed="$WINEPREFIX/drive_c/Program Files/Calculator"
mkdir -p "$installed"
cp "$1" "$installed/"
cp "$(dirname "$0")"/../../data/*.txt "$installed/"
start_focused "$work/program.log" wine "$installed/$(basename "$1")"
for list in "$installed"/*.txt; do
    cmp -s "$list" "$roaming/calculator/$(basename "$list")" ||
        fail "the installed copy's first start did not copy $(basename "$list") to the user's folder"
done
xdotool key alt+F4
expect_exit "$program_pid"

# A user's folder that cannot be made (a file stands where it would go) is
# said with its name, and the shipped files are used; so is the settings'
# folder when the settings cannot be written at the close.
mv "$roaming/calculator" "$work/user-folder"
: >"$roaming/calculator"
start_focused "$work/program.log" wine "$installed/$(basename "$1")"
grep -q "cannot be made: C:/.*/AppData/Roaming/calculator/" "$work/program.out" ||
    fail "the folder that cannot be made is not named: $(tail -n 3 "$work/program.out")"
xdotool key alt+F4
for _ in $(seq 100); do  # "Ошибка записи в Registry: C:/...": its OK
    xdotool search --onlyvisible --pid "$program_pid" >/dev/null 2>&1 && xdotool key Return
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
expect_exit "$program_pid"
rm "$roaming/calculator"
mv "$work/user-folder" "$roaming/calculator"

# A program path of 300 characters (longer than MAX_PATH; the manifest says
# the program takes long paths): its own folder's lists are read.
deep=$work/deep
while [ $((${#deep} + 17)) -lt 300 ]; do  # "Z:" before, "/calculator.exe" after
    room=$((300 - 17 - ${#deep} - 1))
    [ "$room" -gt 40 ] && room=40
    [ "$room" -ge 1 ] && deep+=/$(head -c "$room" /dev/zero | tr '\0' d) || deep+=d
done
mkdir -p "$deep"
cp "$1" "$deep/calculator.exe"
printf '1\r\nLong=7\r\n' >"$deep/constant.txt"
[ $((${#deep} + 17)) -eq 300 ] || fail "the deep path is $((${#deep} + 17)) characters"
start_focused "$work/program.log" wine "$deep/calculator.exe"
copied_constant 7 "started from a path of 300 characters"
xdotool key alt+F4
expect_exit "$program_pid"

new_wine_session  # Wine's desktop process goes before its X server

# A laptop's 1366x768 screen, the first start there: the keypad beside the
# screen at 2x, as on Linux, the tape under the status line (the screen has
# room for it at 2x), and its key 5 clicked where it shows.
kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null || true
rm -f "$roaming/calculator/window-scale"
start_x 1366x768
start_window_manager
start_focused "$work/program.log" wine "$program"
read -r w h < <(size_of "$wid" | tr x ' ')
frame_at "$w" "$h" tape
[ "${w}x${h}" = 704x596 ] && [ "$frame_arrangement" = beside-tape ] ||
    fail "on 1366x768 the window is ${w}x${h}, not the keypad beside the screen and the tape at 2x (704x596)"
read -r _ x y kw kh < <(wine "$layout_tool" | tr -d '\r' | grep '^53 ')
xdotool key Escape Delete
xdotool mousemove --window "$wid" $((keypad_x + (x + kw / 2) * 2)) $((keypad_y + (y + kh / 2) * 2)) click 1
capture five 5
expect_screen_matches "$wid" "$work/five.png" 2 0 0
xdotool mousemove 0 0
xdotool key alt+F4
expect_exit "$program_pid"
new_wine_session
echo "keys, the clipboard, the status line, clicks, the second start, sizes, the close, the settings kept, an installed copy's folder, a short screen, a path of 300 characters and the options: as on Linux"
