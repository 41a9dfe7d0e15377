#!/usr/bin/env bash
# With no display to show a window on, the desktop program says so and ends
# with 1 at once, before it takes the single-instance lock (SDL would
# otherwise run it on a driver that shows nothing):
#     no_display.sh PROGRAM
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1")

code=0
DISPLAY=:4999 WAYLAND_DISPLAY= timeout 10 "$program" >"$work/program.out" 2>&1 || code=$?
[ "$code" -eq 1 ] || fail "the program ended with $code (124: still running after 10 s), not 1"
grep -q "cannot open a display" "$work/program.out" || fail "it did not say that it cannot open a display"
[ -z "$(find "$XDG_RUNTIME_DIR" -name '*.lock')" ] || fail "it took the single-instance lock"
echo "without a display the program said so and ended with 1"
