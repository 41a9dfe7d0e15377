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

# fresh_user_folder: the user's folder of the prefix's user (sets roaming),
# with nothing of the program's in it, as a fresh user has it.
fresh_user_folder() {
    roaming=$(find "$WINEPREFIX/drive_c/users" -mindepth 3 -maxdepth 3 -path '*/AppData/Roaming' | head -n1)
    [ -n "$roaming" ] || fail "the Wine prefix has no user folder"
    rm -rf "$roaming/calculator"
}

# new_wine_session: Wine's session (its desktop process) ended; it holds the
# display it started with, so a new X server needs a new one, and it must go
# before its X server does.
new_wine_session() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}
