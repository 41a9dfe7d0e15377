#!/usr/bin/env bash
# A second start of a single-instance program brings the first one forward
# and ends with 0 within a second, while the first runs on:
#     single_instance.sh PROGRAM [ARGS...]
set -euo pipefail
. "$(dirname "$0")/lib.sh"

program=$(private_copy "$1")
shift
set -- "$program" "$@"
start_x
start_program "$work/first.log" "$@"
first=$program_pid
wid=$(window_of "$first")

# Something else has the keyboard, so that bringing the first forward shows.
xeyes_pid=
if command -v xeyes >/dev/null 2>&1; then
    xeyes &
    xeyes_pid=$!
    pids+=("$xeyes_pid")
    other=$(timeout 10 xdotool search --sync --onlyvisible --classname xeyes | head -n1)
    focus "$other"
fi

start=$(date +%s%N)
code=0
E2E_PROBE_LOG="$work/second.log" timeout 1 "$@" >>"$work/program.out" 2>&1 || code=$?
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$code" -eq 0 ] || fail "the second start ended with $code after $elapsed_ms ms (124: still running after 1 s)"
kill -0 "$first" 2>/dev/null || fail "the first instance is gone"
[ "$(xdotool search --onlyvisible --pid "$first" | head -n1)" = "$wid" ] || fail "the first instance lost its window"

if [ -n "$xeyes_pid" ]; then
    for _ in $(seq 40); do
        [ "$(xdotool getwindowfocus)" = "$wid" ] && break
        sleep 0.05
    done
    [ "$(xdotool getwindowfocus)" = "$wid" ] || fail "the first instance's window was not given the keyboard"
fi
echo "the second start ended with 0 in $elapsed_ms ms; the first runs on, in front"
