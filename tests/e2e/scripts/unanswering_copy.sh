#!/usr/bin/env bash
# A running copy that does not answer holds a second start no longer than the
# conversation's deadline: a copy that drips a byte every 0.45 s (each would
# renew a wait for the next) and a copy that is stopped (SIGSTOP) both have the
# second start refuse, say why and end with 1 within a few seconds:
#     unanswering_copy.sh PROGRAM SLOW_COPY
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1") slow_copy=$2
folder="$XDG_RUNTIME_DIR/calculator"
mkdir -m 700 "$folder"

# second_start WHAT: the second start ends with 1 within 4 s (2 s of
# conversation, the program's own pause before it asks again), saying why.
second_start() {
    local start code=0 elapsed_ms
    start=$(date +%s%N)
    timeout -k 2 10 "$program" >"$work/second.err" 2>&1 || code=$?
    elapsed_ms=$((($(date +%s%N) - start) / 1000000))
    [ "$code" -eq 1 ] || fail "the second start beside $1 ended with $code after $elapsed_ms ms (124: still running after 10 s)"
    [ "$elapsed_ms" -lt 4000 ] || fail "the second start beside $1 took $elapsed_ms ms"
    grep -q "does not answer" "$work/second.err" || fail "the second start beside $1 did not say why: $(cat "$work/second.err")"
    echo "beside $1: refused in $elapsed_ms ms"
}

start_x
"$slow_copy" "$folder" MirovelCalc >"$work/slow.out" 2>&1 &
slow=$!
pids+=("$slow")
wait_for "$work/slow.out" ready
second_start "a copy that answers a byte at a time"
kill "$slow"
wait "$slow" 2>/dev/null || true

start_program "$work/first.log" "$program"
window_of "$program_pid" >/dev/null
kill -STOP "$program_pid"
second_start "a stopped copy"
kill -CONT "$program_pid"
