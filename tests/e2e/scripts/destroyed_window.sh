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
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$program_pid" 2>/dev/null && fail "the program still runs 5 s after its window was destroyed"
code=0
wait "$program_pid" || code=$?
[ "$code" -eq 0 ] || fail "the program ended with $code"
[ -n "$(find "$XDG_CONFIG_HOME" -type f)" ] || fail "no settings were saved"
echo "the destroyed window ended the program with 0 and its settings saved"
