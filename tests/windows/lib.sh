# What the Windows end-to-end scripts share, beside tests/e2e/scripts/lib.sh
# (sourced after it).

# copied_constant VALUE WHAT: the first constant of "Функции", "Константы",
# put on the display of the focused window and read back through the
# clipboard, is VALUE; else the test fails, saying WHAT.
copied_constant() {
    press soft1 2 3
    xdotool key ctrl+c
    local got=
    for _ in $(seq 50); do
        got=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
        [ "$got" = "$1" ] && break
        sleep 0.1
    done
    [ "$got" = "$1" ] || fail "$2: the first constant is '$got', not $1"
}
