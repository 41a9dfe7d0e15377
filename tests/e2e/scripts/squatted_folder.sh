#!/usr/bin/env bash
# With the usual folders of the single-instance lock taken by someone else and
# the user's cache not writable, there is still one copy per user: the second
# start brings the first forward and ends with 0, no second window appears:
#     squatted_folder.sh PROGRAM
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1")

# Both places in line are open to all (as another user's squat would be, refused too).
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR/calculator-$(id -u)" "$XDG_RUNTIME_DIR/calculator"
chmod 777 "$TMPDIR/calculator-$(id -u)" "$XDG_RUNTIME_DIR/calculator"
if [ "$(id -u)" = 0 ]; then
    chown nobody "$TMPDIR/calculator-$(id -u)" "$XDG_RUNTIME_DIR/calculator"
fi
# A cache below a plain file: nothing can be written there, whoever asks.
echo x >"$work/not-a-folder"
export XDG_CACHE_HOME="$work/not-a-folder/cache"

start_x
start_program "$work/first.log" "$program"
first=$program_pid
wid=$(window_of "$first")
grep -q "refusing" "$work/program.out" || fail "the first start did not say what it refused"

code=0
timeout 10 "$program" >"$work/second.out" 2>&1 || code=$?
[ "$code" -eq 0 ] || fail "the second start ended with $code: $(cat "$work/second.out")"
kill -0 "$first" 2>/dev/null || fail "the first copy is gone"
windows=$(xdotool search --onlyvisible --name . 2>/dev/null | wc -l)
[ "$windows" -eq 1 ] || fail "$windows windows on the screen, not 1"
echo "one copy with the lock's folders squatted and the cache unwritable; the second start ended with 0"
