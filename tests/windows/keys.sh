#!/usr/bin/env bash
# The Windows program under Wine typed as a user types, in one run from a
# fresh start: the table of typed keys (tests/tools/typed_keys.txt), each row
# giving the headless driver's screen after the same rows, then, with the
# Russian group of us,ru active, the hex letters, # on Shift+3, Ctrl+C and
# Ctrl+V by their Latin places (lib.sh's expect_typed_rows, expect_cyrillic_keys).
#     tests/windows/keys.sh CALCULATOR_EXE CALCULATOR_KEYS_EXE
# Run by tests/windows/run.sh, which makes the Wine prefix.
set -euo pipefail
. "$(dirname "$0")/../e2e/scripts/lib.sh"
. "$(dirname "$0")/lib.sh"
for tool in wine openbox setxkbmap; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/setup.sh --test)"
done
: "${WINEPREFIX:?the Wine prefix (tests/windows/run.sh makes one)}"
program=$(private_copy "$1") runner=$2
headless_driver() { wine "$runner" "$@"; }
png_at=Z:

fresh_user_folder  # the settings an earlier run of the prefix kept: none, as on the headless host

start_x 1024x1400
start_window_manager
# The layouts before Wine's session starts, which reads them once; Wine's
# session holds the display it started with: a new one for this server.
setxkbmap -layout us,ru
new_wine_session

start_focused "$work/program.log" wine "$program"
expect_typed_rows "$wid"
expect_cyrillic_keys "$wid"
xdotool key alt+F4
for _ in $(seq 200); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.05
done
new_wine_session  # Wine's desktop process goes before its X server
