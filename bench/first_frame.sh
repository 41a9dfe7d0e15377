#!/bin/bash
# Time from starting the program to its first frame on the X server, whole
# process, and its ratio to the floor: a bare SDL window of the same size that
# loads fontconfig and FreeType (bench/bare_window --fonts). A small preloaded
# library notes the clock when the first frame has been handed to the server
# (SDL_UpdateWindowSurfaceRects returns) and ends the process there. The two
# take turns run by run, so a change in the machine's load meets both alike:
#     bench/first_frame.sh PROGRAM [RUNS] [BARE_WINDOW]
# Runs on a private Xvfb. Prints, for the later and the first start, as an
# ordinary user and (when started as root) as root, the median, least and
# most of each side and the ratio of the medians. With xcalc installed, a
# later start of the program and of xcalc as the server sees them (the last
# rectangle of the first burst of drawing after the window is mapped,
# bench/first_paint.c, since xcalc draws through Xt and not SDL). Any run that draws nothing
# ends the benchmark with a line saying so, and a failed exit.
set -eu
here=$(dirname "$0")
. "$here/lib.sh"
[ $# -ge 1 ] || { echo "usage: bench/first_frame.sh PROGRAM [RUNS] [BARE_WINDOW]" >&2; exit 2; }
[ -x "$1" ] || bench_fail "$1 is not built"
program=$(realpath "$1")
runs=${2:-15}
bare=${3:-$(dirname "$program")/bench/bare_window}
[ -x "$bare" ] || bench_fail "$bare is not built"
[ "$runs" -ge 1 ] 2>/dev/null || bench_fail "RUNS must be a whole number, not $runs"
work=$(mktemp -d) || bench_fail "no temporary folder could be made (TMPDIR=${TMPDIR:-})"
bench_server=""
cleanup() {
    [ -n "$bench_server" ] && kill "$bench_server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
bench_compile "$work"
bench_xvfb "$work"

# Each case runs the program and the bare window the same way:
#   later start: a home used before by one whole session (the program's files
#     are there; the bare window's home has ~/.compose-cache, so libX11 keeps
#     its parsed Compose table there as it does for any ordinary user who has
#     that folder, and maps it on later starts);
#   first start: a new, empty home for every run, no cache of any kind;
# each as an ordinary user (nobody, when started as root) and as root, for
# whom libX11 keeps no Compose cache at all.
as_nobody=()
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    as_nobody=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
    chmod 755 "$work"
fi
runner=()
# fresh_home NAME [compose-cache]: a new home for one run, owned by whoever runs it.
fresh_home() {
    rm -rf "${work:?}/$1"
    mkdir -p "$work/$1/config" "$work/$1/cache"
    [ "${2:-}" = compose-cache ] && mkdir -m 700 "$work/$1/.compose-cache"
    [ ${#runner[@]} -gt 0 ] && chown -R "$(id -u nobody):$(id -g nobody)" "$work/$1"
    true
}
# one_run HOME OUT COMMAND...: the first frame of one start, in microseconds,
# appended to OUT; fails when the start drew nothing.
one_run() {
    local home=$1 out=$2 report
    shift 2
    report=$("${runner[@]}" env HOME="$work/$home" XDG_CONFIG_HOME="$work/$home/config" \
        XDG_CACHE_HOME="$work/$home/cache" LD_PRELOAD="$work/first_frame.so" \
        "$work/start_clock" "$@" 2>&1 || true)
    local us
    us=$(sed -n 's/^first_frame_us //p' <<<"$report")
    [ -n "$us" ] || bench_fail "$(basename "$1") drew no frame (${report:0:200})"
    echo "$us" >>"$out"
    sed -n 's/^first_frame_size //p' <<<"$report" >"$work/last_size"
}
# one_session HOME COMMAND...: a whole start, closed after a second as the
# user would close it (SIGTERM: SDL makes it the quit request), so it leaves
# what a session leaves.
one_session() {
    local home=$1
    shift
    "${runner[@]}" env HOME="$work/$home" XDG_CONFIG_HOME="$work/$home/config" \
        XDG_CACHE_HOME="$work/$home/cache" timeout -s TERM 1 "$@" >/dev/null 2>&1 || true
}
# figures FILE: "MEDIAN MIN MAX" in ms.
figures() {
    local stats
    stats=$(bench_stats <"$1") || bench_fail "no figure in $1"
    awk '{ printf "%.1f %.1f %.1f\n", $1 / 1000, $2 / 1000, $3 / 1000 }' <<<"$stats"
}
# compare LABEL PROGRAM_TIMES FLOOR_TIMES FLOOR_NAME RATIO_NAME: one line of
# the figures, each side's median, least and most, and the ratio of the medians.
compare() {
    local p f
    p=$(figures "$2")
    f=$(figures "$3")
    awk -v l="$1" -v p="$p" -v f="$f" -v floor="$4" -v ratio="$5" 'BEGIN {
        split(p, x, " "); split(f, y, " ")
        printf "%-26s %6.1f ms (min %.1f, max %.1f)  %s %6.1f ms (min %.1f, max %.1f)  %s %.2f\n",
            l, x[1], x[2], x[3], floor, y[1], y[2], y[3], ratio, x[1] / y[1] }'
}
# The bare window opens at the size of the program's window here (its factor
# and arrangement on this screen), found by one start that is not counted.
runner=("${as_nobody[@]}")
fresh_home probe
one_run probe "$work/probe.times" "$program"
read -r width height <"$work/last_size"
[ "${width:-0}" -gt 0 ] || bench_fail "the program's window size was not seen"
bare_cmd=("$bare" --fonts --size "${width}x${height}")
echo "window ${width}x${height}, $runs runs of each side in turn"

# measure_case LABEL first|later
measure_case() {
    local label=$1 kind=$2
    rm -f "$work/program.times" "$work/bare.times"
    if [ "$kind" = later ]; then
        fresh_home used
        one_session used "$program"  # the session that leaves the caches
        fresh_home used_bare compose-cache
        one_session used_bare "${bare_cmd[@]}"
    fi
    for _ in $(seq "$runs"); do
        if [ "$kind" = first ]; then
            fresh_home new
            one_run new "$work/program.times" "$program"
            fresh_home new
            one_run new "$work/bare.times" "${bare_cmd[@]}"
        else
            one_run used "$work/program.times" "$program"
            one_run used_bare "$work/bare.times" "${bare_cmd[@]}"
        fi
    done
    compare "$label" "$work/program.times" "$work/bare.times" "bare window" ratio
}
who=user
[ ${#runner[@]} -eq 0 ] && [ "$(id -u)" = 0 ] && who=root
measure_case "later start, as $who" later
measure_case "first start, as $who" first
if [ ${#as_nobody[@]} -gt 0 ]; then
    runner=()
    measure_case "later start, as root" later
    measure_case "first start, as root" first
fi
# xcalc_case LABEL: the program and xcalc, each timed by its first paint as
# the server sees it, in turn, later starts as an ordinary user.
xcalc_case() {
    runner=("${as_nobody[@]}")
    fresh_home used
    one_session used "$program"
    fresh_home used_xcalc compose-cache
    one_session used_xcalc xcalc
    rm -f "$work/program.paint" "$work/xcalc.paint"
    local home out
    for _ in $(seq "$runs"); do
        for side in program xcalc; do
            home=used
            [ "$side" = xcalc ] && home=used_xcalc
            local command=("$program")
            [ "$side" = xcalc ] && command=(xcalc)
            out=$("${runner[@]}" env HOME="$work/$home" XDG_CONFIG_HOME="$work/$home/config" \
                XDG_CACHE_HOME="$work/$home/cache" "$work/first_paint" 3 "${command[@]}" 2>&1 || true)
            out=$(sed -n 's/^first_paint_us //p' <<<"$out")
            [ -n "$out" ] || bench_fail "$side drew nothing the server saw"
            echo "$out" >>"$work/$side.paint"
        done
    done
    compare "$1" "$work/program.paint" "$work/xcalc.paint" xcalc "program / xcalc"
}
if command -v xcalc >/dev/null; then
    xcalc_case "later start, server's view"
fi
