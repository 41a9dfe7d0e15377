#!/bin/bash
# Key to screen in the real window, side by side with the floor: the program
# and a bare SDL window of the same size (bench/bare_window), each on the same
# private Xvfb at the same factor, typed at by bench/key_latency. Prints for
# each the median time from a digit's press to the phone-screen band being
# repainted, the CPU per key (press and release), the peak memory, and the
# ratios program / bare window; xcalc beside them when it is installed. Keys are paced 40 ms apart and each waits for
# every rectangle of the one before; the bare window repaints the rectangles
# the program repainted for the same key:
#     bench/key_latency.sh BUILD_DIR [PROGRAM] [FACTOR] [PRESSES]
set -eu
build=$(realpath "$1")
program=$(realpath "${2:-$build/calculator}")
factor=${3:-2}
presses=${4:-200}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/setup.sh --test)"; exit 1; }
done
for built in "$build/bench/bare_window" "$build/bench/key_latency"; do
    [ -x "$built" ] || { echo "$built is not built (libxdamage-dev, libxtst-dev)"; exit 1; }
done
work=$(mktemp -d)
server="" pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 5 -screen 0 1280x2400x24 -nolisten tcp -noreset 5>"$work/display" 2>/dev/null &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/calculator" "$XDG_RUNTIME_DIR" "$work/folder"
chmod 700 "$XDG_RUNTIME_DIR"
echo "$factor" >"$XDG_CONFIG_HOME/calculator/window-scale"
# Run as root, the programs run as nobody: users do not start them as root, and
# libX11 keeps its Compose cache only for an ordinary user.
as_user=()
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
    chmod 755 "$work"
    chown -R "$(id -u nobody):$(id -g nobody)" "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$work/folder"
fi

# measure NAME RECTS_OUT COMMAND...: starts it, types at its window, prints its
# figures (and, with RECTS_OUT, writes the rectangles it repainted).
measure() {
    local name=$1 rects=$2
    shift 2
    "${as_user[@]}" "$@" >/dev/null 2>&1 &
    pid=$!
    local wid
    if [ "$name" = xcalc ]; then  # it names no process id on its window
        wid=$(timeout 10 xdotool search --sync --onlyvisible --class XCalc | head -n1)
    else
        wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" | head -n1)
    fi
    xdotool windowfocus --sync "$wid"
    sleep 0.5
    "$build/bench/key_latency" "$wid" "$pid" "$factor" "$presses" $rects | sed "s/^/$name /"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
}
cp "$program" "$work/folder/"
# One start before measuring, as every start after a user's first one: libX11
# writes its Compose cache then.
"${as_user[@]}" "$work/folder/$(basename "$program")" >/dev/null 2>&1 &
pid=$!
timeout 10 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null || true
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
{
    # the bare window repaints exactly the rectangles the program repainted
    measure program "$work/rects" "$work/folder/$(basename "$program")"
    chmod 644 "$work/rects"
    measure bare "" "$build/bench/bare_window" --fonts --rects "$work/rects" "$factor"
    # a classic X calculator, typed at the same way (x11-apps)
    if command -v xcalc >/dev/null; then
        measure xcalc "" xcalc
    fi
} | tee "$work/figures"
awk -v factor="$factor" -v presses="$presses" '
    { v[$1 " " $2] = $3 }
    END {
        printf "factor %d, %d presses:\n", factor, presses
        printf "  key to screen band  %.2f ms  (bare window %.2f ms)  ratio %.2f\n",
            v["program key_to_band_ms"], v["bare key_to_band_ms"], v["program key_to_band_ms"] / v["bare key_to_band_ms"]
        printf "  CPU per key         %.3f ms (bare window %.3f ms) ratio %.2f\n",
            v["program cpu_per_key_ms"], v["bare cpu_per_key_ms"],
            (v["bare cpu_per_key_ms"] > 0 ? v["program cpu_per_key_ms"] / v["bare cpu_per_key_ms"] : 0)
        printf "  peak memory         %.1f MiB (bare window %.1f MiB) ratio %.2f\n",
            v["program peak_kib"] / 1024, v["bare peak_kib"] / 1024, v["program peak_kib"] / v["bare peak_kib"]
        if (v["xcalc key_to_band_ms"] > 0)
            printf "  xcalc: key to its window %.2f ms, CPU per key %.3f ms; program / xcalc %.2f\n",
                v["xcalc key_to_band_ms"], v["xcalc cpu_per_key_ms"],
                v["program key_to_band_ms"] / v["xcalc key_to_band_ms"]
    }' "$work/figures"
