#!/usr/bin/env bash
# A second start on another display than the running copy's (a second X
# session of the same user) cannot bring it forward: it says on stderr where
# the copy runs and ends with a failure, showing no window; the first runs on:
#     other_display.sh PROGRAM
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1")

start_x
first_display=$DISPLAY
start_program "$work/first.log" "$program"
first=$program_pid
window_of "$first" >/dev/null

# The second session: another X server, the same user's runtime folder.
Xvfb -displayfd 6 -screen 0 1280x1024x24 -nolisten tcp 6>"$work/display2" 2>"$work/xvfb2.log" &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$work/display2" ] && break
    sleep 0.05
done
[ -s "$work/display2" ] || fail "the second Xvfb did not start: $(cat "$work/xvfb2.log")"
second_display=":$(head -n1 "$work/display2")"

code=0
DISPLAY=$second_display timeout 10 "$program" >"$work/second.out" 2>&1 || code=$?
[ "$code" -ne 0 ] || fail "the second start ended with 0, and nothing shows on $second_display"
[ "$code" -ne 124 ] || fail "the second start still ran after 10 s"
grep -q "runs on display $first_display" "$work/second.out" ||
    fail "the second start did not say where the copy runs: $(cat "$work/second.out")"
[ -z "$(DISPLAY=$second_display xdotool search --onlyvisible --name . 2>/dev/null)" ] ||
    fail "a window appeared on $second_display"
kill -0 "$first" 2>/dev/null || fail "the first copy is gone"
echo "the start on $second_display said: $(cat "$work/second.out") (status $code)"
