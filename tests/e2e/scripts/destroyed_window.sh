#!/usr/bin/env bash
# The window destroyed by another client (as xdotool windowclose does with
# XDestroyWindow) ends the program as its close button does: with 0, and with
# its settings saved:
#     destroyed_window.sh PROGRAM
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1")

start_x
start_program "$work/program.log" "$program"
wid=$(window_of "$program_pid")
press 1 2  # something drawn after the window went would fail too
[ -z "$(find "$XDG_CONFIG_HOME" -type f)" ] || fail "settings were written before the end"
xdotool windowclose "$wid"
expect_saved_exit "$program_pid" "its window was destroyed"
echo "the destroyed window ended the program with 0 and its settings saved"
