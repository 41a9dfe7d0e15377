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
for tool in wine openbox setxkbmap; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/setup.sh --test)"
done
: "${WINEPREFIX:?the Wine prefix (tests/windows/run.sh makes one)}"
program=$(private_copy "$1") runner=$2
headless_driver() { wine "$runner" "$@"; }
png_at=Z:

# The settings an earlier run of the prefix kept: none, as on the headless host.
roaming=$(find "$WINEPREFIX/drive_c/users" -mindepth 3 -maxdepth 3 -path '*/AppData/Roaming' | head -n1)
[ -n "$roaming" ] || fail "the Wine prefix has no user folder"
rm -rf "$roaming/calculator"

start_x 1024x1400
start_window_manager
# The layouts before Wine's session starts, which reads them once; Wine's
# session holds the display it started with: a new one for this server.
setxkbmap -layout us,ru
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

start_focused "$work/program.log" wine "$program"
expect_typed_rows "$wid"
expect_cyrillic_keys "$wid"
xdotool key alt+F4
for _ in $(seq 200); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.05
done
wineserver -k 2>/dev/null || true  # Wine's desktop process, before its X server goes
wineserver -w 2>/dev/null || true
