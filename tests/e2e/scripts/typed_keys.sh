#!/usr/bin/env bash
# The table of typed keys (tests/tools/typed_keys.txt) typed into the desktop
# window as a user types it: after each row the window shows the screen the
# headless driver's text= gives after the same rows.
#     typed_keys.sh CALCULATOR CALCULATOR_KEYS
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1") runner=$2

start_x
start_focused "$work/program.log" "$program"
expect_typed_rows "$wid"
