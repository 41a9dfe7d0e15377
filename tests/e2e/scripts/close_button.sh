#!/usr/bin/env bash
# The window manager's close button ends the program as its own exit does:
# with 0, and with its settings saved (something written to the settings store
# that was empty while it ran):
#     close_button.sh PROGRAM CLOSE_REQUEST
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1") close_tool=$2

start_x
start_program "$work/program.log" "$program"
wid=$(window_of "$program_pid")
[ -z "$(find "$XDG_CONFIG_HOME" -type f)" ] || fail "settings were written before the end"
"$close_tool" "$wid"
expect_saved_exit "$program_pid" "the close request"
echo "the close button ended the program with 0 and its settings saved"
