#!/bin/bash
# Key to screen in the real window, side by side with the floor: the program
# and a bare SDL window of the same size (bench/bare_window, a C program), each
# on the same private Xvfb at the same factor, typed at by bench/key_latency.
# Keys are paced 40 ms apart and each waits for every rectangle of the one
# before; the bare window repaints the rectangles the program repainted for the
# same key. The sides take turns run by run (program, bare window, xcalc when
# installed), RUNS runs of PRESSES presses each; for each figure it prints the
# median of the runs with the least and the most, and the ratio of the medians:
# the time from a digit's press to the phone-screen band being repainted, the
# CPU per key (press and release, every thread), and the peak memory of every
# process of the side (the sum of each one's peak resident set: the program's
# font helper is counted with it).
#     bench/key_latency.sh BUILD_DIR [PROGRAM] [FACTOR] [PRESSES] [RUNS]
set -eu
here=$(dirname "$0")
. "$here/lib.sh"
[ $# -ge 1 ] || { echo "usage: bench/key_latency.sh BUILD_DIR [PROGRAM] [FACTOR] [PRESSES] [RUNS]" >&2; exit 2; }
build=$(realpath "$1")
program=$(realpath "${2:-$build/calculator}")
factor=${3:-2}
presses=${4:-100}
runs=${5:-9}
bench_need Xvfb xdotool cc
[ -x "$program" ] || bench_fail "$program is not built"
for built in "$build/bench/bare_window" "$build/bench/key_latency"; do
    [ -x "$built" ] || bench_fail "$built is not built (libxdamage-dev, libxtst-dev)"
done
work=$(mktemp -d) || bench_fail "no temporary folder could be made (TMPDIR=${TMPDIR:-})"
bench_server="" pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "$bench_server" ] && kill "$bench_server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
bench_compile "$work"
bench_xvfb "$work" 1280x2400
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/calculator" "$XDG_RUNTIME_DIR" "$work/folder" "$work/peaks"
chmod 700 "$XDG_RUNTIME_DIR"
chmod 777 "$work/peaks"
# A desktop session has a session bus; without one libdbus forks a child of
# each side to autolaunch one, which would count in both sides' memory alike.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
echo "$factor" >"$XDG_CONFIG_HOME/calculator/window-scale"
# Run as root, the programs run as nobody: users do not start them as root, and
# libX11 keeps its Compose cache only for an ordinary user.
as_user=()
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
    chmod 755 "$work"
    chown -R "$(id -u nobody):$(id -g nobody)" "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$work/folder"
fi
cp "$program" "$work/folder/"
program="$work/folder/$(basename "$program")"

# measure NAME RECTS_OUT COMMAND...: starts it, types at its window, appends
# "NAME FIGURE VALUE" lines to $work/figures (with RECTS_OUT, writes the
# rectangles it repainted there).
measure() {
    local name=$1 rects=$2 exe wid peaks="$work/peaks/$1.$RANDOM"
    shift 2
    exe=$(realpath "$(command -v "$1")")
    "${as_user[@]}" env LD_PRELOAD="$work/peak.so" PEAK_FILE="$peaks" PEAK_EXE="$exe" "$@" \
        >/dev/null 2>&1 &
    pid=$!
    if [ "$name" = xcalc ]; then  # it names no process id on its window
        wid=$(timeout 10 xdotool search --sync --onlyvisible --class XCalc | head -n1)
    else
        wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" | head -n1)
    fi
    [ -n "$wid" ] || bench_fail "$name showed no window"
    xdotool windowfocus --sync "$wid"
    sleep 0.5
    # the bare window opens at the size the program's window took (the tape
    # beside it included)
    [ "$name" = program ] && xdotool getwindowgeometry "$wid" | awk '/Geometry:/ { print $2 }' >"$work/size"
    local out
    out=$("$build/bench/key_latency" "$wid" "$pid" "$factor" "$presses" $rects) ||
        bench_fail "$name: $out"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    # the processes it forked that ended meanwhile (the one started is read live)
    local others
    others=$(awk -v main="$pid" '$1 != main { s += $2 } END { print s + 0 }' "$peaks" 2>/dev/null || echo 0)
    pid=""
    awk -v n="$name" -v others="$others" '
        $1 == "peak_kib" { print n, "forks_kib", others; $2 += others }
        { print n, $1, $2 }' <<<"$out" >>"$work/figures"
}
# One start before measuring, as every start after a user's first one: libX11
# writes its Compose cache then, and the program its glyph list.
"${as_user[@]}" "$program" >/dev/null 2>&1 &
pid=$!
timeout 10 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null ||
    bench_fail "$(basename "$program") showed no window"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
sides="program bare"
# a classic X calculator (x11-apps), unless BENCH_XCALC=0 (it has no factor or build)
[ "${BENCH_XCALC:-1}" != 0 ] && command -v xcalc >/dev/null && sides="$sides xcalc"
for run in $(seq "$runs"); do
    if [ "$run" = 1 ]; then
        # the bare window repaints exactly the rectangles the program repainted
        measure program "$work/rects" "$program"
        chmod 644 "$work/rects"
    else
        measure program "" "$program"
    fi
    [ -s "$work/size" ] || bench_fail "the program's window size was not read"
    measure bare "" "$build/bench/bare_window" --fonts --rects "$work/rects" --size "$(cat "$work/size")" "$factor"
    case "$sides" in *xcalc*) measure xcalc "" xcalc ;; esac
done

# stat NAME FIGURE: "MEDIAN MIN MAX" of the runs.
stat() {
    awk -v n="$1" -v f="$2" '$1 == n && $2 == f { print $3 }' "$work/figures" | bench_stats ||
        bench_fail "no $2 figure for $1"
}
line() {  # LABEL FIGURE UNIT SCALE FORMAT
    local p b
    p=$(stat program "$2")
    b=$(stat bare "$2")
    awk -v l="$1" -v p="$p" -v b="$b" -v u="$3" -v s="$4" -v f="$5" 'BEGIN {
        split(p, x, " "); split(b, y, " ")
        printf "  %-18s " f " %s (min " f ", max " f ")  bare window " f " (min " f ", max " f ")  ratio %.2f\n",
            l, x[1] / s, u, x[2] / s, x[3] / s, y[1] / s, y[2] / s, y[3] / s, x[1] / y[1] }'
}
echo "factor $factor, $runs runs of $presses presses, the sides in turn:"
line "key to screen band" key_to_band_ms ms 1 "%.2f"
line "CPU per key" cpu_per_key_ms ms 1 "%.3f"
line "peak memory" peak_kib MiB 1024 "%.1f"
awk -v p="$(stat program forks_kib)" -v b="$(stat bare forks_kib)" 'BEGIN {
    split(p, x, " "); split(b, y, " ")
    printf "  (of which processes it forked: program %.1f MiB, bare window %.1f MiB)\n", x[1] / 1024, y[1] / 1024 }'
if [ "${sides#*xcalc}" != "$sides" ]; then
    x=$(stat xcalc key_to_band_ms)
    c=$(stat xcalc cpu_per_key_ms)
    m=$(stat xcalc peak_kib)
    p=$(stat program key_to_band_ms)
    awk -v x="$x" -v c="$c" -v m="$m" -v p="$p" 'BEGIN {
        split(x, a, " "); split(c, b, " "); split(m, d, " "); split(p, e, " ")
        printf "  xcalc: key to its window %.2f ms, CPU per key %.3f ms, peak memory %.1f MiB; program / xcalc %.2f\n",
            a[1], b[1], d[1] / 1024, e[1] / a[1] }'
fi
