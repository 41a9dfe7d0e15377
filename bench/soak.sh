#!/bin/bash
# Soak run of the desktop program: 20,000 mixed phone keys, menus and dialogs
# typed by xdotool into one window on a private Xvfb, at machine speed in
# bursts of 500 (the program catches up between bursts). Reports
# the program's memory before and after, and whether any key was lost: the
# displayed number must equal what the headless key-script driver shows after
# the same keys (a lost or merged key changes it).
#     bench/soak.sh PROGRAM CALCULATOR_KEYS [KEYS]
# e.g. bench/soak.sh build/calculator build/calculator-keys
set -eu
. "$(dirname "$0")/lib.sh"
[ $# -ge 2 ] || { echo "usage: bench/soak.sh PROGRAM CALCULATOR_KEYS [KEYS]" >&2; exit 2; }
[ -x "$1" ] || bench_fail "$1 is not built"
[ -x "$2" ] || bench_fail "$2 is not built"
program=$(realpath "$1") runner=$(realpath "$2") count=${3:-20000}
bench_need Xvfb xdotool xclip
work=$(mktemp -d) || bench_fail "no temporary folder could be made (TMPDIR=${TMPDIR:-})"
server="" app=""
cleanup() {
    local status=$?
    # the program saves its settings as it ends: let it, before its folders go
    [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$work/bin" "$work/headless" "$work/headless-config"
chmod 700 "$XDG_RUNTIME_DIR"
cp "$program" "$work/bin/"  # nothing beside it: the same files as the headless run

# Blocks of phone keys that each end on the main window: typing and layers,
# the menus, the precision and font dialogs, the about box, Back. Nothing
# depends on the clock (no letter cycle), so both runs see the same keys.
blocks=(
    "1 2 3 right 1 4 5 enter"
    "9 left 1"
    "up 1"
    "7 down 1"
    "5 back back 6"
    "8 * 2 5 left 0"
    "soft2 3 up enter"
    "soft2 2 down enter"
    "soft2 4"
    "soft2 8 enter"
    "soft1 3 2 up 2"
    "soft1 3 1"
    "talk right 3 4 enter"
)
read -ra words < <(awk -v n="$count" -v blocks="$(printf '%s|' "${blocks[@]}")" 'BEGIN {
    srand(14); k = split(blocks, b, "|") - 1; out = ""; total = 0
    while (total < n) { w = b[int(rand() * k) + 1]; c = split(w, parts, " ")
        if (total + c > n) break
        out = out " " w; total += c }
    print out }')

# The phone keys as the headless driver names them: '*' is the phone star (F8),
# not the keypad's multiplication key, which the desktop program takes as an operator.
x_key() {
    case $1 in
        [0-9]) echo "$1" ;; '*') echo F8 ;; '#') echo F9 ;;
        left) echo Left ;; up) echo Up ;; right) echo Right ;; down) echo Down ;;
        enter) echo Return ;; back) echo BackSpace ;; talk) echo F3 ;;
        soft1) echo F1 ;; soft2) echo F2 ;;
    esac
}
xkeys=()
for w in "${words[@]}"; do xkeys+=("$(x_key "$w")"); done

expected=$("$runner" --folder "$work/headless" --config "$work/headless-config" "${words[@]}" 2>/dev/null) ||
    bench_fail "the headless run failed"

Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
"$work/bin/$(basename "$program")" >"$work/program.out" 2>&1 &
app=$!
wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$app" | head -n1 || true)
[ -n "$wid" ] || bench_fail "the program showed no window: $(head -c 200 "$work/program.out")"
xdotool windowfocus --sync "$wid"
sleep 0.5
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$app/status"; }
before=$(rss)

# until the program has taken every key: its CPU time stops growing
cpu() { awk '{ print $14 + $15 }' "/proc/$app/stat"; }
settle() {
    local last=-1
    while [ "$(cpu)" != "$last" ]; do last=$(cpu); sleep 0.2; done
}
burst=500
start=$(date +%s%N)
for ((i = 0; i < ${#xkeys[@]}; i += burst)); do
    xdotool key --delay 0 "${xkeys[@]:i:burst}"
    settle
done
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
after=$(rss)

xdotool key F1 4  # "Копировать": the displayed number onto the clipboard
got=""
for _ in $(seq 50); do
    got=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
    [ -n "$got" ] && break
    sleep 0.1
done
kill -0 "$app" 2>/dev/null || bench_fail "the program ended during the run"
[ -n "$got" ] || bench_fail "the program put nothing on the clipboard"

echo "keys typed: ${#words[@]} in $elapsed_ms ms"
echo "memory (resident): before ${before} KiB, after ${after} KiB, growth $((after - before)) KiB"
if [ "$got" = "$expected" ]; then
    echo "keys lost: 0 (the display shows $got, as the headless run)"
else
    bench_fail "keys lost: at least 1 (the display shows '$got', the headless run '$expected')"
fi
