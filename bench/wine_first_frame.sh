#!/bin/bash
# The Windows program under Wine: time from its start to its window on the X
# server, and its peak memory once idle, beside a bare Win32 window of the
# same size (build-windows/bench/bare_window.exe: what Wine itself costs), and
# the count of Windows modules (DLLs, drivers) each has loaded then. The two
# take turns run by run; for each it prints the median of the runs with the
# least and the most, and the ratio of the medians. Wine's server is kept
# running between runs, as on a desktop where Wine is in use; the Wine prefix
# is made once, in a temporary folder. A run that could not measure (no window,
# a program that ended before it was read) ends the benchmark with a line
# saying so and a failed exit, never a figure:
#     bench/wine_first_frame.sh [BUILD_WINDOWS] [RUNS]
set -eu
here=$(dirname "$0")
. "$here/lib.sh"
build=$(realpath "${1:-build-windows}")
runs=${2:-9}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || bench_fail "RUNS must be a count of runs, not '$runs'"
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

# one_run OUT EXE [ARG]: appends "MS KIB MODULES" to OUT: the time to a
# visible window, the peak memory, the Windows modules mapped; the window's
# size is left in $work/size. Fails the benchmark when a run cannot measure.
one_run() {
    local out=$1 exe=$2 start pid ms shown=0 kib modules wid=""
    shift 2
    mkdir -p "$work/bin" && cp "$exe" "$work/bin/"
    rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/calculator
    start=$(date +%s%N)
    wine "$work/bin/$(basename "$exe")" "$@" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 2000); do
        wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
        if [ -n "$wid" ]; then
            shown=1
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.005
    done
    ms=$((($(date +%s%N) - start) / 1000000))
    [ "$shown" = 1 ] || bench_fail "$(basename "$exe") showed no window under Wine"
    sleep 1
    kib=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$pid/status" 2>/dev/null)
    # the .dll, .drv and .exe files mapped: Wine's builtin modules and the program
    modules=$(awk '$6 ~ /\.(dll|drv|exe)$/ { print $6 }' "/proc/$pid/maps" 2>/dev/null | sort -u | wc -l)
    [ -n "$kib" ] && [ "$modules" -gt 0 ] ||
        bench_fail "$(basename "$exe") ended before its memory was read"
    xwininfo -id "$wid" 2>/dev/null |
        awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { if (w && h) print w "x" h }' >"$work/size"
    echo "$ms $kib $modules" >>"$out"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
# the starts that leave Wine's caches warm (a program's first start in a prefix
# may wait seconds for Wine's services); the first tells the size the
# program's window takes on this screen, which the bare window is given
one_run "$work/warm" "$build/calculator.exe"
size=$(cat "$work/size")
[ -n "$size" ] || bench_fail "the size of calculator.exe's window could not be read (xwininfo)"
one_run "$work/warm" "$build/bench/bare_window.exe" "$size"
[ "$(cat "$work/size")" = "$size" ] ||
    bench_fail "the bare window took $(cat "$work/size"), not the program's $size"
for _ in $(seq "$runs"); do
    one_run "$work/program" "$build/calculator.exe"
    one_run "$work/bare" "$build/bench/bare_window.exe" "$size"
done
# stats SIDE N: "MEDIAN MIN MAX COUNT" of column N of a side's runs, all of them.
stats() {
    local line
    line=$(cut -d' ' -f"$2" "$work/$1" | bench_stats) || return 1
    [ "$(echo "$line" | cut -d' ' -f4)" = "$runs" ] || return 1
    echo "$line"
}
pt=$(stats program 1) && bt=$(stats bare 1) && pm=$(stats program 2) && bm=$(stats bare 2) &&
    pd=$(stats program 3) && bd=$(stats bare 3) || bench_fail "not every run gave its figures"
echo "window $size, both sides"
awk -v pt="$pt" -v bt="$bt" -v pm="$pm" -v bm="$bm" -v pd="$pd" -v bd="$bd" -v n="$runs" 'BEGIN {
    split(pt, a, " "); split(bt, b, " "); split(pm, c, " "); split(bm, d, " ")
    split(pd, e, " "); split(bd, f, " ")
    printf "window shown  %5d ms (min %d, max %d)  bare window %5d ms (min %d, max %d)  ratio %.2f   (%d runs each, in turn)\n",
        a[1], a[2], a[3], b[1], b[2], b[3], a[1] / b[1], n
    printf "peak memory   %5.1f MiB (min %.1f, max %.1f)  bare window %5.1f MiB (min %.1f, max %.1f)  ratio %.2f\n",
        c[1] / 1024, c[2] / 1024, c[3] / 1024, d[1] / 1024, d[2] / 1024, d[3] / 1024, c[1] / d[1]
    printf "modules       %5d loaded (min %d, max %d)  bare window %5d loaded (min %d, max %d)\n",
        e[1], e[2], e[3], f[1], f[2], f[3] }'
