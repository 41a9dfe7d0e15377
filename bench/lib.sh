# What the desktop benchmarks share (sourced): failing loudly, the figures of
# several runs, the preloaded measuring libraries and a private X server.
# A benchmark that cannot measure prints a line saying why and exits non-zero:
# it never prints a figure it did not measure.

# bench_fail MESSAGE: the benchmark's last line, and a failed exit.
bench_fail() {
    echo "FAILED: $*"
    exit 1
}

# bench_need TOOL...: each on the PATH, or a loud failure naming it.
bench_need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || bench_fail "$tool is not installed (scripts/setup.sh --test)"
    done
}

# bench_stats: "MEDIAN MIN MAX COUNT" of the numbers on stdin, one a line;
# fails when there are none.
bench_stats() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) exit 1
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%s %s %s %d\n", m, v[1], v[NR], NR }'
}

# bench_compile WORK: the measuring helpers, built into WORK from bench/.
bench_compile() {
    local here
    here=$(dirname "${BASH_SOURCE[0]}")
    bench_need cc
    cc -O2 -shared -fPIC -o "$1/first_frame.so" "$here/first_frame_preload.c" -ldl &&
        cc -O2 -shared -fPIC -o "$1/peak.so" "$here/peak_preload.c" -ldl &&
        cc -O2 -o "$1/start_clock" "$here/start_clock.c" &&
        { ! command -v xcalc >/dev/null ||
            cc -O2 -o "$1/first_paint" "$here/first_paint.c" -lX11 -lXdamage; } ||
        bench_fail "the measuring helpers in bench/ did not compile"
}

# bench_xvfb WORK [SCREEN]: a private X server, as a desktop's (-noreset: it
# never resets between clients); sets DISPLAY and bench_server (its pid).
bench_xvfb() {
    bench_need Xvfb
    Xvfb -displayfd 5 -screen 0 "${2:-1280x1024}x24" -nolisten tcp -noreset 5>"$1/display" \
        2>"$1/xvfb.log" &
    bench_server=$!
    local _
    for _ in $(seq 200); do [ -s "$1/display" ] && break; sleep 0.05; done
    [ -s "$1/display" ] || bench_fail "Xvfb did not start: $(head -n 3 "$1/xvfb.log")"
    export DISPLAY=":$(head -n1 "$1/display")"
}
