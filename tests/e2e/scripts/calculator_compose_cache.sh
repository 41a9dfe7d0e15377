#!/usr/bin/env bash
# Started from libX11's cached Compose table, the program still types Cyrillic
# (ё included) into a name of "Константы...", kept in code page 1251. The first
# start leaves the cache; the second reads it. As an ordinary user (root gets
# no cache):
#     calculator_compose_cache.sh CALCULATOR
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1")
list="$(dirname "$program")/constant.txt"
printf '1,2,3,4,5,6\nAa=1\n' >"$list"
as_user=()
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null || skip "setpriv is not installed"
    as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
    chmod 755 "$work"
    chown -R "$(id -u nobody):$(id -g nobody)" "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$work/bin"
fi
export LANG=C.UTF-8  # the locale's Compose file is the large one
cache="$HOME/.cache/calculator/compose"

start_x
start_focused "$work/first.log" "${as_user[@]}" "$program"
[ -n "$(ls -A "$cache" 2>/dev/null)" ] || fail "no Compose cache in $cache"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true

start_focused "$work/second.log" "${as_user[@]}" "$program"
# Настройки, its seventh item Константы...; Меню, Добавить (the first item).
press soft2 7 soft2 1
xdotool type --delay 50 'ёаз'
press down 6 '*' 6 2 6
press soft1 soft1

want=$(printf 'Aa=1.000000e+00\n\xb8\xe0\xe7=6.626000e+00\n')
for _ in $(seq 50); do
    [ "$(tail -n 2 "$list")" = "$want" ] && break
    sleep 0.1
done
got=$(tail -n 2 "$list" | od -c | head -n 4)
[ "$(tail -n 2 "$list")" = "$want" ] || fail "the constants file ends with: $got"
echo "Cyrillic typed into a start from the cached Compose table reaches the file"
