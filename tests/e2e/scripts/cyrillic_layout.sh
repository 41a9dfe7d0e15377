#!/usr/bin/env bash
# With a Latin and a Russian layout (setxkbmap us,ru) and the Russian group
# active, the desktop window's keys act by their Latin places: the hex letters,
# # on Shift+3, Ctrl+C and Ctrl+V (expect_cyrillic_keys in lib.sh).
#     cyrillic_layout.sh CALCULATOR CALCULATOR_KEYS
set -euo pipefail
. "$(dirname "$0")/lib.sh"
command -v setxkbmap >/dev/null 2>&1 || skip "setxkbmap is not installed (scripts/setup.sh --test)"
program=$(private_copy "$1") runner=$2

start_x
setxkbmap -layout us,ru
start_focused "$work/program.log" "$program"
expect_cyrillic_keys "$wid"
