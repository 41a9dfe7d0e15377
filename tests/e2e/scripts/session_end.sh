#!/usr/bin/env bash
# The ends of a desktop session that nobody answers: a hang-up ends the
# program as SIGTERM does and the X server going away is a normal end (both
# with 0 and the settings saved, the lost display said in one line); a
# termination signal while the settings cannot be saved, or while their error
# message is up, ends the program with the message on standard error and a
# failure status instead of waiting for an OK nobody will press:
#     session_end.sh PROGRAM CLOSE_REQUEST
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1") close_tool=$2
options_key="calculator/registry/HKEY_LOCAL_MACHINE/Software/Zelcor/Options"

# fresh_start: a new settings store, the program started and its window up.
fresh_start() {
    rm -rf "$XDG_CONFIG_HOME" && mkdir -p "$XDG_CONFIG_HOME"
    : >"$work/program.out"
    start_program "$work/program.log" "$program"
    wid=$(window_of "$program_pid")
}

# expect_failed_exit WHAT: the program ends within 5 s with a failure status,
# the failed save's message on standard error.
expect_failed_exit() {
    exit_within_5s "$program_pid" "$1"
    [ "$exit_code" -ne 0 ] || fail "the program ended with 0 after $1, though its settings were not saved"
    grep -q "Ошибка записи в Registry" "$work/program.out" || fail "the message is not on standard error after $1"
}

start_x
fresh_start
kill -HUP "$program_pid"
expect_saved_exit "$program_pid" "SIGHUP"

fresh_start
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
expect_saved_exit "$program_pid" "the X server was killed"
# one line of ours, and nothing of libX11's own (a sanitizer's report may follow)
[ "$(grep -c "the connection to the display .* was lost" "$work/program.out")" = 1 ] &&
    ! grep -qi "X connection\|X server\|XIO" "$work/program.out" ||
    fail "the lost display was not said in one line: $(cat "$work/program.out")"

# The settings value made a folder: their save fails at the end.
start_x
fresh_start
mkdir -p "$XDG_CONFIG_HOME/$options_key"
kill -TERM "$program_pid"
expect_failed_exit "SIGTERM with the settings unwritable"

# Closed by the user, the failed save's message waits for its OK; a SIGTERM then ends it.
fresh_start
mkdir -p "$XDG_CONFIG_HOME/$options_key"
"$close_tool" "$wid"
sleep 1
kill -0 "$program_pid" 2>/dev/null || fail "the message of the failed save was not shown after the close button"
kill -TERM "$program_pid"
expect_failed_exit "SIGTERM while the message of the failed save was up"
echo "SIGHUP and the lost display saved and ended with 0; SIGTERM ended the program over a failed save"
