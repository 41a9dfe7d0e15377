#!/usr/bin/env bash
# With a Latin and a Russian layout (setxkbmap us,ru) and the Russian group
# active, the keys act by their Latin places, as desktop programs take
# shortcuts: the hex letters on the keys a-f, # on Shift+3 ("№"), Ctrl+C and
# Ctrl+V on the keys of c and v. xdotool sends each Cyrillic key by its key code
# with the Russian group locked, as the keyboard does.
#     cyrillic_layout.sh CALCULATOR CALCULATOR_KEYS
set -euo pipefail
. "$(dirname "$0")/lib.sh"
command -v setxkbmap >/dev/null 2>&1 || skip "setxkbmap is not installed (scripts/setup.sh --test)"
program=$(private_copy "$1") runner=$2

# capture NAME WORD...: the headless driver's screen after the words, which
# must show the line LINE (the variable) too.
capture() {
    local name=$1 got
    shift
    got=$("$runner" --png "$work/$name.png" "$@" 2>"$work/runner.out" | tail -n1) ||
        fail "the headless run failed: $(cat "$work/runner.out")"
    [ "$got" = "$line" ] || fail "the headless driver gives '$got' for $*, not '$line'"
}

start_x
setxkbmap -layout us,ru
start_focused "$work/program.log" "$program"

# Hex ("Функции", "Представление", the third item), then ф и с в у а: the keys a-f.
line=ABCDEF capture hex soft1 3 3 text=abcdef
press soft1 3 3
xdotool key --delay 40 Cyrillic_ef Cyrillic_i Cyrillic_es Cyrillic_ve Cyrillic_u Cyrillic_a
expect_screen_matches "$wid" "$work/hex.png"

# Decimal, then 1 № 3 + 0 =: # is the exponent marker, 1e3 + 0 = 1000.
line=1000 capture pound soft1 3 3 text=abcdef soft1 3 1 text=1#3+0=
press soft1 3 1
xdotool key --delay 40 1 numerosign 3 plus 0 equal
expect_screen_matches "$wid" "$work/pound.png"

# Ctrl+C on the key of c (с) copies the number, Ctrl+V on the key of v (м)
# pastes one another program copied, as if typed.
xdotool key ctrl+Cyrillic_es
got=
for _ in $(seq 50); do
    got=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
    [ "$got" = 1000 ] && break
    sleep 0.1
done
[ "$got" = 1000 ] || fail "Ctrl+C under the Russian layout put '$got' on the clipboard, not 1000"
printf '%s' 42 | xclip -selection clipboard -i
line=42 capture pasted soft1 3 3 text=abcdef soft1 3 1 text=1#3+0= text=42
xdotool key ctrl+Cyrillic_em
expect_screen_matches "$wid" "$work/pasted.png"
echo "under the Russian layout the hex letters, #, Ctrl+C and Ctrl+V acted"
