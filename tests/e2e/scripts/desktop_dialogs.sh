#!/usr/bin/env bash
# The desktop program's dialogs, paste and undo as a desktop user meets them,
# under a window manager: Escape cancels a list dialog and erases nothing, a
# click chooses a skin, Tab selects a field's text, a paste never loses the
# number, the status line shows no binary noise, Ctrl+Z takes a key back:
#     desktop_dialogs.sh CALCULATOR CALCULATOR_KEYS FRAME_PICTURE SKIN
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1") runner=$2 frame_tool=$3 skin=$4
folder=$(dirname "$program")
list="$folder/constant.txt"
printf '; constants\r\n1,2,1,1,1,1\r\nSpeed of light=2.997925e+08\r\nTwo=2\r\n' >"$list"
cp "$list" "$work/constant.before"
cp "$skin" "$folder/"

# The screens to expect, from the headless runner with phone keys, on a copy
# of the same folder (a run writes nothing there without an "Ok").
mkdir -p "$work/folder"
cp "$list" "$skin" "$work/folder/"
capture() {
    local name=$1
    shift
    "$runner" --folder "$work/folder" --png "$work/$name.png" "$@" >"$work/runner.out" 2>&1 ||
        fail "the headless run failed: $(cat "$work/runner.out")"
}
capture five 5
capture seven 7
capture one_and_half 1 '*' 5
capture three 2 right 1 3
capture half cmd=IDM_DEGREE 3 0 down 1
capture value_selected soft2 7 down down down down down down down
capture skin_chosen 5 cmd=IDM_SKIN down soft1  # the 5 typed after the Escapes

start_x
start_window_manager
start_focused "$work/program.log" "$program"
scale=$(scale_of "$wid")
expect_status() { expect_status_line "$wid" "$scale" "$1" "$work/status.ppm" "$frame_tool"; }
click() { xdotool mousemove --window "$wid" "$(($1 * scale))" "$(($2 * scale))" click 1; sleep 0.2; }

# "Константы...", Down seven times to the value field, Down round to the first
# slot, Escape three times, F1: the dialog was cancelled, the file untouched.
press soft2 7 down down down down down down down down
xdotool key --delay 80 Escape Escape Escape
press soft1
sleep 0.5
cmp -s "$list" "$work/constant.before" || fail "Escape changed constant.txt: $(od -c "$list" | head)"
xdotool key Escape  # the menu F1 opened
press 5             # the main window's again
expect_screen_matches "$wid" "$work/five.png"

# Tab from the first slot to the value field selects its text; 5 replaces it.
press soft2 7
xdotool key --delay 80 Tab Tab Tab Tab Tab Tab Tab
expect_screen_matches "$wid" "$work/value_selected.png"
xdotool type --delay 60 "5"
press soft1
saved() { tr -d '\r' <"$list" | grep -qx 'Speed of light=5.000000e+00'; }
for _ in $(seq 50); do
    saved && break
    sleep 0.1
done
saved || fail "typing over the selected value gave: $(cat "$list")"

# "Скин...": a click on the first row (Dark), then a click on the "Ok" label.
press soft2 1
click 60 30
click 20 212
expect_screen_matches "$wid" "$work/skin_chosen.png"

# Back to the built-in skin for the rest: "Скин...", its last row by keys.
press soft2 1 down down soft1

# A paste never loses the number.
xdotool key Delete
press 7
printf '%s' abc | xclip -selection clipboard -i
xdotool key ctrl+v
expect_screen_matches "$wid" "$work/seven.png"
expect_status "Вставка: не число"
printf '%s' 1,5 | xclip -selection clipboard -i
xdotool key ctrl+v
expect_screen_matches "$wid" "$work/one_and_half.png"
# 10 MB of digits: xclip sends it in pieces (INCR); all of it arrives, too long.
head -c $((10 * 1024 * 1024)) /dev/zero | tr '\0' '7' | xclip -selection clipboard -i
xdotool key ctrl+v
expect_status "Вставка: число длиннее строки"
expect_screen_matches "$wid" "$work/one_and_half.png"

# sin 30° is 0.5 to 15 digits: no "≈" on the status line.
press soft2 5 3
xdotool key Delete
press 3 0 down 1
expect_screen_matches "$wid" "$work/half.png"
expect_status ""
press soft2 5 1  # radians again

# Ctrl+Z after 2+3= gives back the 3 with "2 +" waiting.
xdotool key Delete
xdotool type --delay 60 "2+3="
xdotool key ctrl+z
expect_screen_matches "$wid" "$work/three.png"
expect_status "2 +   Отменено: Enter"
echo "Escape, the mouse, Tab, paste, the status line and undo work in the desktop program"
