#!/usr/bin/env bash
# The desktop window shows, pixel for pixel after scaling, what the headless
# host captures after the same keys:
#     screenshot.sh PROGRAM HEADLESS_RUNNER [KEY...]
# HEADLESS_RUNNER takes "--png FILE KEY..." (calculator-keys, e2e_probe_headless);
# KEY names a phone key: 0-9 * # left up right down enter back talk soft1 soft2.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1") runner=$2
shift 2
keys=("$@")

"$runner" --png "$work/headless.png" "${keys[@]}" >"$work/runner.out" 2>&1 ||
    fail "the headless run failed: $(cat "$work/runner.out")"

start_x
start_focused "$work/program.log" "$program"
press "${keys[@]}"

expect_screen_matches "$wid" "$work/headless.png"
echo "the window matches the headless capture"
