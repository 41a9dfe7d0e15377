#!/usr/bin/env bash
# Text goes both ways between the system clipboard (the X11 CLIPBOARD
# selection, here set and read with xclip) and the program's edit control:
#     clipboard.sh PROBE
set -euo pipefail
. "$(dirname "$0")/lib.sh"
probe=$1

start_x
log="$work/probe.log"
start_focused "$log" "$probe"
wait_for "$log" ready

# Another program owns the clipboard; Ctrl+V in the edit takes its text.
printf '%s' 'Вставка 42' | xclip -selection clipboard -i
xdotool key ctrl+v
wait_for "$log" "edit Вставка 42"
xdotool key ctrl+g
wait_for "$log" "clip Вставка 42"

# The edit copies; other programs read it while this one runs and serves it.
xdotool key ctrl+c
wait_for "$log" "edit Копия 12.5"
got=$(timeout 5 xclip -selection clipboard -o)
[ "$got" = "Копия 12.5" ] || fail "xclip read '$got' from the clipboard"

# An empty clipboard pastes nothing.
printf '' | xclip -selection clipboard -i
xdotool key ctrl+v
wait_for "$log" "edit "
echo "the clipboard works both ways"
