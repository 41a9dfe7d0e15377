#!/usr/bin/env bash
# A burst of 50,000 keys, all waiting at once (typed through XTest while the
# program is stopped), loses none: 1, then "+ 1" again and again, then =,
# shows the count, and the window matches the headless capture of the same
# phone keys:
#     burst_keys.sh CALCULATOR CALCULATOR_KEYS
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1") runner=$2

adds=16666  # each "right 1 1" is + 1: three keys
keys=(1) xkeys=(1)
for _ in $(seq "$adds"); do
    keys+=(right 1 1)
    xkeys+=(Right 1 1)
done
keys+=(enter) xkeys+=(Return)
want=$((adds + 1))

mkdir -p "$work/headless" "$work/headless-config"
"$runner" --folder "$work/headless" --config "$work/headless-config" --png "$work/headless.png" \
    "${keys[@]}" >"$work/runner.out" 2>"$work/runner.err" ||
    fail "the headless run failed: $(cat "$work/runner.out" "$work/runner.err")"
[ "$(cat "$work/runner.out")" = "$want" ] || fail "the headless run shows $(cat "$work/runner.out"), not $want"

start_x
start_focused "$work/program.log" "$program"
kill -STOP "$program_pid"
xdotool key --delay 0 "${xkeys[@]}"
kill -CONT "$program_pid"
# until the program has taken every key: its CPU time stops growing
cpu() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }
last=-1
while [ "$(cpu)" != "$last" ]; do
    last=$(cpu)
    sleep 0.5
done
expect_screen_matches "$wid" "$work/headless.png"
echo "all ${#keys[@]} keys of a burst arrived: the window shows $want"
