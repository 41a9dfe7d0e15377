#!/usr/bin/env bash
# The calculator's "Копировать" and "Вставить" reach the system clipboard:
# other programs read the displayed number, and a number they copied shows
# on the display as if typed:
#     calculator_clipboard.sh CALCULATOR CALCULATOR_KEYS
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1") runner=$2

# The screen after typing 42, to compare with the screen after pasting it.
"$runner" --png "$work/typed.png" 4 2 >"$work/runner.out" 2>&1 ||
    fail "the headless run failed: $(cat "$work/runner.out")"

start_x
start_focused "$work/program.log" "$program"

# 123.5, then Функции (left soft key) and its fourth item, Копировать.
press 1 2 3 '*' 5 soft1 4
got=
for _ in $(seq 50); do
    got=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
    [ "$got" = "123.5" ] && break
    sleep 0.1
done
[ "$got" = "123.5" ] || fail "the clipboard holds '$got', not the displayed 123.5"

# Another program copies 42; Функции, Вставить (the fifth item).
printf '%s' 42 | xclip -selection clipboard -i
press soft1 5
expect_screen_matches "$wid" "$work/typed.png"
echo "copy and paste went through the system clipboard"
