#!/usr/bin/env bash
# A name typed on the PC keyboard, Cyrillic included, reaches the item dialog
# of "Константы..." and is kept in the constants file in code page 1251:
#     calculator_list_names.sh CALCULATOR
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1")
list="$(dirname "$program")/constant.txt"
printf '1,2,3,4,5,6\nAa=1\n' >"$list"

start_x
start_focused "$work/program.log" "$program"

# Настройки, its seventh item Константы...; Меню, Добавить (the first item).
press soft2 7 soft2 1
xdotool type --delay 50 'Планк'
press down 6 '*' 6 2 6
# Ok in the item dialog, then Ok in the list dialog: the file is written.
press soft1 soft1

want=$(printf 'Aa=1.000000e+00\n\xcf\xeb\xe0\xed\xea=6.626000e+00\n')
for _ in $(seq 50); do
    [ "$(tail -n 2 "$list")" = "$want" ] && break
    sleep 0.1
done
got=$(tail -n 2 "$list" | od -c | head -n 4)
[ "$(tail -n 2 "$list")" = "$want" ] || fail "the constants file ends with: $got"
echo "the typed Cyrillic name is in the file in code page 1251"
