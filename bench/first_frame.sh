#!/bin/bash
# Time from starting the program to its first frame on the X server, whole
# process, median of several runs, and its ratio to a bare SDL window that
# loads fontconfig and FreeType (bench/bare_window --fonts, the floor):
#     bench/first_frame.sh PROGRAM [RUNS] [BARE_WINDOW]
# A small preloaded library notes the clock when the first frame has been
# handed to the server (SDL_UpdateWindowSurfaceRects returns) and ends the
# process there. Runs on a private Xvfb unless DISPLAY is given.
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
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    server=$!
    sleep 1
fi
mkdir -p "$work/config" "$work/home"
# Run as root, the programs run as nobody: users do not start them as root, and
# libX11 keeps its Compose cache only for an ordinary user.
as_user=()
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
    chmod 755 "$work"
    chown -R "$(id -u nobody):$(id -g nobody)" "$work/config" "$work/home"
fi
# median_ms COMMAND...: the median first frame of the runs, in milliseconds.
median_ms() {
    for _ in $(seq "$runs"); do
        "${as_user[@]}" env HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/home/.cache" \
            LD_PRELOAD="$work/first_frame.so" "$work/start" "$@" 2>&1 |
            sed -n 's/^first_frame_us //p'
    done | sort -n | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "none"; exit 1 }
        printf "%.1f %.1f %.1f\n", v[int((NR + 1) / 2)] / 1000, v[1] / 1000, v[NR] / 1000 }'
}
read -r median low high < <(median_ms "$program") || { echo "no frame was seen"; exit 1; }
printf "first frame: median %.1f ms, min %.1f, max %.1f (%d runs)\n" "$median" "$low" "$high" "$runs"
if [ -x "$bare" ]; then
    read -r bare_median _ _ < <(median_ms "$bare" --fonts 2)
    awk -v p="$median" -v b="$bare_median" 'BEGIN {
        printf "bare SDL window with fontconfig and FreeType: median %.1f ms; ratio %.2f\n", b, p / b }'
fi
