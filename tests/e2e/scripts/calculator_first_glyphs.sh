#!/usr/bin/env bash
# A start lists the glyphs it drew before its first frame; the next start has
# them rendered while the display opens. That start's window is the first
# one's to the pixel, the list is not written again when nothing changed, and
# a damaged list costs only the time it would have saved:
#     calculator_first_glyphs.sh CALCULATOR
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1")
list="$HOME/.cache/calculator/first-glyphs"

# capture NAME: the whole window, once two looks in a row agree (it is drawn).
capture() {
    import -window "$wid" "$work/$1.png"
    for _ in $(seq 50); do
        sleep 0.1
        import -window "$wid" "$work/$1.next.png"
        [ "$(compare -metric AE "$work/$1.png" "$work/$1.next.png" null: 2>&1 || true)" = 0 ] && return 0
        mv "$work/$1.next.png" "$work/$1.png"
    done
    fail "the window kept changing"
}
# session NAME: a start, its window captured, closed as the user closes it.
session() {
    start_focused "$work/$1.log" "$program"
    capture "$1"
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
}
# expect_same_window NAME: the window of that session is the first one's.
expect_same_window() {
    local differ
    differ=$(compare -metric AE "$work/first.png" "$work/$1.png" null: 2>&1 || true)
    [ "$differ" = 0 ] || fail "$differ pixels of the $1 start differ from the first start's"
}

start_x
session first
[ "$(wc -l <"$list")" -ge 20 ] || fail "the list holds $(wc -l <"$list") glyphs"
cp "$list" "$work/list.first"
written=$(stat -c '%i %y' "$list")

session second
expect_same_window second
[ "$(stat -c '%i %y' "$list")" = "$written" ] || fail "an unchanged list was written again"

{
    head -c 3000 /dev/urandom
    printf '\n14 0 30\n999 9 zz\n%*s\n' 500 ''
} >"$list"
session damaged
expect_same_window damaged
cmp -s "$list" "$work/list.first" || fail "the damaged list was not written anew"
echo "the glyphs of the first frame come from the list, drawn the same"
