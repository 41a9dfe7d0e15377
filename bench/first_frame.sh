#!/bin/bash
# Time from starting the program to its first frame on the X server, whole
# process, median of several runs, and its ratio to a bare SDL window that
# loads fontconfig and FreeType (bench/bare_window --fonts, the floor):
#     bench/first_frame.sh PROGRAM [RUNS] [BARE_WINDOW]
# A small preloaded library notes the clock when the first frame has been
# handed to the server (SDL_UpdateWindowSurfaceRects returns) and ends the
# process there. Runs on a private Xvfb unless DISPLAY is given. Prints the
# later and the first start, as an ordinary user and (when started as root)
# as root, each beside the bare window started the same way.
set -eu
program=$(realpath "$1")
runs=${2:-15}
bare=${3:-$(dirname "$program")/bench/bare_window}
work=$(mktemp -d)
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cat > "$work/first_frame.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
int SDL_UpdateWindowSurfaceRects(void *window, const void *rects, int count)
{
    int (*real)(void *, const void *, int) = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    int result = real(window, rects, count);
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    long long now = t.tv_sec * 1000000LL + t.tv_nsec / 1000;
    fprintf(stderr, "first_frame_us %lld\n", now - atoll(getenv("FIRST_FRAME_START_US")));
    _exit(result == 0 ? 0 : 1);
}
C
cat > "$work/start.c" <<'C'
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
int main(int argc, char **argv)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    char start[32];
    snprintf(start, sizeof start, "%lld", t.tv_sec * 1000000LL + t.tv_nsec / 1000);
    setenv("FIRST_FRAME_START_US", start, 1);
    pid_t child = fork();
    if (child == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int status;
    waitpid(child, &status, 0);
    return 0;
}
C
cc -O2 -shared -fPIC -o "$work/first_frame.so" "$work/first_frame.c" -ldl
cc -O2 -o "$work/start" "$work/start.c"

if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=:$(( 90 + RANDOM % 100 ))
    # -noreset: a desktop's server never resets between clients, and a start
    # that waited for the reset after the previous run would time the server.
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    server=$!
    sleep 1
fi
# Each case runs the program and the bare window the same way:
#   later start: a home used before by one whole session (libX11's Compose
#     cache and the program's files are there, as at every start after a
#     user's first);
#   first start: a new, empty home for every run;
# each as an ordinary user (nobody, when started as root) and as root.
as_nobody=()
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    as_nobody=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
    chmod 755 "$work"
fi
runner=()
# fresh_home NAME: a new home for one run, owned by whoever runs it.
fresh_home() {
    rm -rf "$work/$1"
    mkdir -p "$work/$1/config" "$work/$1/cache"
    [ ${#runner[@]} -gt 0 ] && chown -R "$(id -u nobody):$(id -g nobody)" "$work/$1"
    true
}
# one_run HOME COMMAND...: the first frame of one start, in microseconds.
one_run() {
    local home=$1
    shift
    "${runner[@]}" env HOME="$work/$home" XDG_CONFIG_HOME="$work/$home/config" \
        XDG_CACHE_HOME="$work/$home/cache" LD_PRELOAD="$work/first_frame.so" "$work/start" "$@" 2>&1 |
        sed -n 's/^first_frame_us //p'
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
# stats: median, least and most of the microseconds on stdin, in ms.
stats() {
    sort -n | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "none"; exit 1 }
        printf "%.1f %.1f %.1f\n", v[int((NR + 1) / 2)] / 1000, v[1] / 1000, v[NR] / 1000 }'
}
# measure_case LABEL first|later: the program and the bare window, one run of
# each in turn (so a change in the machine's load meets both alike), their
# medians and the ratio.
measure_case() {
    local label=$1 kind=$2 median low high bare_median
    local with_bare=false
    [ -x "$bare" ] && with_bare=true
    rm -f "$work/program.times" "$work/bare.times"
    if [ "$kind" = later ]; then
        fresh_home used
        one_session used "$program"  # the session that leaves the caches
        fresh_home used_bare
        $with_bare && one_session used_bare "$bare" --fonts 2
    fi
    for _ in $(seq "$runs"); do
        if [ "$kind" = first ]; then
            fresh_home new
            one_run new "$program" >>"$work/program.times"
            fresh_home new
            $with_bare && one_run new "$bare" --fonts 2 >>"$work/bare.times"
        else
            one_run used "$program" >>"$work/program.times"
            $with_bare && one_run used_bare "$bare" --fonts 2 >>"$work/bare.times"
        fi
    done
    read -r median low high < <(stats <"$work/program.times") || { echo "$label: no frame was seen"; return 1; }
    if $with_bare; then
        read -r bare_median _ _ < <(stats <"$work/bare.times")
        awk -v l="$label" -v p="$median" -v lo="$low" -v hi="$high" -v b="$bare_median" -v n="$runs" 'BEGIN {
            printf "%-26s %6.1f ms (min %.1f, max %.1f, %d runs)  bare window %6.1f ms  ratio %.2f\n", l, p, lo, hi, n, b, p / b }'
    else
        printf "%-26s %6.1f ms (min %.1f, max %.1f, %d runs)\n" "$label" "$median" "$low" "$high" "$runs"
    fi
}
runner=("${as_nobody[@]}")
who=user
[ ${#runner[@]} -eq 0 ] && [ "$(id -u)" = 0 ] && who=root
measure_case "later start, as $who" later
measure_case "first start, as $who" first
if [ ${#as_nobody[@]} -gt 0 ]; then
    runner=()
    measure_case "later start, as root" later
    measure_case "first start, as root" first
fi
