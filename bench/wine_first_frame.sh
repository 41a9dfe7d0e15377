#!/bin/bash
# The Windows program under Wine: time from its start to its window on the X
# server, and its peak memory once idle, median of several runs, beside a bare
# Win32 window of the same size (build-windows/bench/bare_window.exe: what
# Wine itself costs). Wine's server is kept running between runs, as on a
# desktop where Wine is in use; the Wine prefix is made once, in a temporary
# folder:
#     bench/wine_first_frame.sh [BUILD_WINDOWS] [RUNS]
set -eu
build=$(realpath "${1:-build-windows}")
runs=${2:-9}
work=$(mktemp -d)
server=""
export WINEPREFIX=$work/prefix WINEDEBUG=-all
cleanup() {
    wineserver -k 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=:$((90 + RANDOM % 100))
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &  # as a desktop's
server=$!
sleep 1
mkdir -p "$WINEPREFIX"
wineserver -p  # stays between the runs
wineboot -i >/dev/null 2>&1

# one_run EXE: "MS KIB", the time to a visible window and the peak memory.
one_run() {
    local start pid ms
    mkdir -p "$work/bin" && cp "$1" "$work/bin/"
    rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/calculator
    start=$(date +%s%N)
    wine "$work/bin/$(basename "$1")" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 2000); do
        xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && break
        sleep 0.005
    done
    ms=$((($(date +%s%N) - start) / 1000000))
    sleep 1
    echo "$ms $(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$pid/status")"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
# median EXE: "MS KIB", each the median of the runs.
median() {
    one_run "$1" >/dev/null  # the start that leaves Wine's caches warm
    for _ in $(seq "$runs"); do one_run "$1"; done >"$work/runs"
    echo "$(cut -d' ' -f1 "$work/runs" | sort -n | sed -n "$(((runs + 1) / 2))p")" \
        "$(cut -d' ' -f2 "$work/runs" | sort -n | sed -n "$(((runs + 1) / 2))p")"
}
read -r program_ms program_kib < <(median "$build/calculator.exe")
read -r bare_ms bare_kib < <(median "$build/bench/bare_window.exe")
awk -v p="$program_ms" -v b="$bare_ms" -v pk="$program_kib" -v bk="$bare_kib" -v n="$runs" 'BEGIN {
    printf "window shown  %5d ms   bare window %5d ms   ratio %.2f   (%d runs)\n", p, b, p / b, n
    printf "peak memory   %5.1f MiB bare window %5.1f MiB ratio %.2f\n", pk / 1024, bk / 1024, pk / bk }'
