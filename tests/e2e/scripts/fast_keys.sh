#!/usr/bin/env bash
# Keys typed at machine speed (xdotool with no delay) all arrive, none merged:
# a release followed by a press of the same key is a second press, so each
# Back (which acts on its release) removes one character. The window must
# match the headless capture of the same phone keys:
#     fast_keys.sh CALCULATOR CALCULATOR_KEYS
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1") runner=$2

# 12345, then twenty times Back and 2, then five Backs in a row, then 13.
typed="12345" keys=(1 2 3 4 5)
for _ in $(seq 20); do
    typed+=$'\b2'
    keys+=(back 2)
done
typed+=$'\b\b\b\b\b13'
keys+=(back back back back back 1 3)

"$runner" --png "$work/headless.png" "${keys[@]}" >"$work/runner.out" 2>"$work/runner.err" ||
    fail "the headless run failed: $(cat "$work/runner.out" "$work/runner.err")"
[ "$(cat "$work/runner.out")" = "13" ] || fail "the headless run shows $(cat "$work/runner.out"), not 13"

start_x
start_focused "$work/program.log" "$program"
xdotool type --delay 0 "$typed"
expect_screen_matches "$wid" "$work/headless.png"
echo "every key typed at machine speed arrived"
