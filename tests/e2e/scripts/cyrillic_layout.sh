#!/usr/bin/env bash
# With a Latin and a Russian layout (setxkbmap us,ru) and the Russian group
# active, or the Russian layout alone (LAYOUTS ru), the desktop window's keys
# act by their Latin places: the hex letters, # on Shift+3, Ctrl+C and Ctrl+V
# (expect_cyrillic_keys in lib.sh).
#     cyrillic_layout.sh CALCULATOR CALCULATOR_KEYS [LAYOUTS]
set -euo pipefail
. "$(dirname "$0")/lib.sh"
command -v setxkbmap >/dev/null 2>&1 || skip "setxkbmap is not installed (scripts/setup.sh --test)"
program=$(private_copy "$1") runner=$2 layouts=${3:-us,ru}

start_x
setxkbmap -layout "$layouts"
start_focused "$work/program.log" "$program"
expect_cyrillic_keys "$wid"
