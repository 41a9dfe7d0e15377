#!/bin/bash
# The Windows program under Wine: time from its start to its window on the X
# server, and its peak memory once idle, beside a bare Win32 window of the
# same size (build-windows/bench/bare_window.exe: what Wine itself costs). The
# two take turns run by run; for each it prints the median of the runs with
# the least and the most, and the ratio of the medians. Wine's server is kept
# running between runs, as on a desktop where Wine is in use; the Wine prefix
# is made once, in a temporary folder. A run whose window never shows ends the
# benchmark with a line saying so, and a failed exit:
#     bench/wine_first_frame.sh [BUILD_WINDOWS] [RUNS]
set -eu
here=$(dirname "$0")
. "$here/lib.sh"
build=$(realpath "${1:-build-windows}")
runs=${2:-9}
bench_need wine wineserver wineboot Xvfb xdotool xwininfo
for exe in "$build/calculator.exe" "$build/bench/bare_window.exe"; do
    [ -f "$exe" ] || bench_fail "$exe is not built (scripts/windows.sh)"
done
work=$(mktemp -d) || bench_fail "no temporary folder could be made (TMPDIR=${TMPDIR:-})"
bench_server=""
export WINEPREFIX=$work/prefix WINEDEBUG=-all
cleanup() {
    wineserver -k 2>/dev/null || true
    [ -n "$bench_server" ] && kill "$bench_server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
bench_xvfb "$work"
mkdir -p "$WINEPREFIX"
wineserver -p  # stays between the runs
wineboot -i >/dev/null 2>&1 || bench_fail "wineboot could not make the prefix"

# one_run EXE [ARG]: "MS KIB", the time to a visible window and the peak
# memory; the window's size is left in $work/size.
one_run() {
    local start pid ms shown=0 kib wid=""
    mkdir -p "$work/bin" && cp "$1" "$work/bin/"
    rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/calculator
    start=$(date +%s%N)
    wine "$work/bin/$(basename "$1")" "${@:2}" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 2000); do
        wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
        if [ -n "$wid" ]; then
            shown=1
            break
        fi
        sleep 0.005
    done
    ms=$((($(date +%s%N) - start) / 1000000))
    [ "$shown" = 1 ] || bench_fail "$(basename "$1") showed no window under Wine"
    sleep 1
    kib=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$pid/status" 2>/dev/null)
    [ -n "$kib" ] || bench_fail "$(basename "$1") ended before its memory was read"
    xwininfo -id "$wid" 2>/dev/null |
        awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { if (w && h) print w "x" h }' >"$work/size"
    echo "$ms $kib"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
# the starts that leave Wine's caches warm; the first tells the size the
# program's window takes on this screen, which the bare window is given
one_run "$build/calculator.exe" >/dev/null
size=$(cat "$work/size")
[ -n "$size" ] || bench_fail "the size of calculator.exe's window could not be read (xwininfo)"
one_run "$build/bench/bare_window.exe" "$size" >/dev/null
[ "$(cat "$work/size")" = "$size" ] ||
    bench_fail "the bare window took $(cat "$work/size"), not the program's $size"
for _ in $(seq "$runs"); do
    one_run "$build/calculator.exe" >>"$work/program"
    one_run "$build/bench/bare_window.exe" "$size" >>"$work/bare"
done
# column FILE N: "MEDIAN MIN MAX COUNT" of column N.
column() { cut -d' ' -f"$2" "$1" | bench_stats || bench_fail "no figures in $1"; }
echo "window $size, both sides"
awk -v pt="$(column "$work/program" 1)" -v bt="$(column "$work/bare" 1)" \
    -v pm="$(column "$work/program" 2)" -v bm="$(column "$work/bare" 2)" -v n="$runs" 'BEGIN {
    split(pt, a, " "); split(bt, b, " "); split(pm, c, " "); split(bm, d, " ")
    printf "window shown  %5d ms (min %d, max %d)  bare window %5d ms (min %d, max %d)  ratio %.2f   (%d runs each, in turn)\n",
        a[1], a[2], a[3], b[1], b[2], b[3], a[1] / b[1], n
    printf "peak memory   %5.1f MiB (min %.1f, max %.1f)  bare window %5.1f MiB (min %.1f, max %.1f)  ratio %.2f\n",
        c[1] / 1024, c[2] / 1024, c[3] / 1024, d[1] / 1024, d[2] / 1024, d[3] / 1024, c[1] / d[1] }'
