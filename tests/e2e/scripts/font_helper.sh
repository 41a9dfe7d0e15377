#!/usr/bin/env bash
# The faces are found in a helper process while the display opens. A helper
# that is stopped does not keep the window away (the program finds the faces
# itself after a deadline), a helper stuck in fontconfig does not outlive a
# killed program, and with no font at all the text is drawn with the faces
# built into the program, which says so once; each window is the headless
# capture to the pixel:
#     font_helper.sh CALCULATOR CALCULATOR_KEYS
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1") runner=$2
keys=(1 2 '*' 5)
"$runner" --png "$work/headless.png" "${keys[@]}" >"$work/runner.out" 2>&1 ||
    fail "the headless run failed: $(cat "$work/runner.out")"

# alive PID: the process runs (a zombie nobody reaps is no process).
alive() { [ -e "/proc/$1" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2>/dev/null; }
# helper_of PID: the font helper the program forked, waiting up to 5 s for it.
helper_of() {
    local child
    for _ in $(seq 100); do
        child=$(pgrep -P "$1" | head -n1) && { echo "$child"; return 0; }
        sleep 0.05
    done
    fail "no font helper appeared for process $1"
}
# A configuration of the system's fonts that names no other file, to be read through a FIFO.
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<fontconfig><dir>/usr/share/fonts</dir><cachedir>/var/cache/fontconfig</cachedir><cachedir>$work/fccache</cachedir></fontconfig>
CONF
mkfifo "$work/fifo.conf" "$work/stuck.conf"  # the second never gets a writer

start_x
# A helper stopped while fontconfig waits for its configuration.
FONTCONFIG_FILE="$work/fifo.conf" start_program "$work/stopped.log" "$program"
helper=$(helper_of "$program_pid")
kill -STOP "$helper"
# Every reader of the FIFO gets the configuration; timeout ends the whole loop
# with it, a writer blocked on the FIFO included.
timeout 60 bash -c 'while :; do cat "$1" >"$2"; done' - "$work/fonts.conf" "$work/fifo.conf" 2>/dev/null &
feeder=$!
pids+=("$feeder")
wid=$(window_of "$program_pid")
focus "$wid"
press "${keys[@]}"
expect_screen_matches "$wid" "$work/headless.png"
alive "$helper" && fail "the stopped helper $helper is still there"
kill "$feeder"
wait "$feeder" 2>/dev/null || true
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
echo "a stopped helper: the window came up, drawn as the headless capture"

# A helper stuck in fontconfig when the program is killed ends with it.
FONTCONFIG_FILE="$work/stuck.conf" start_program "$work/stuck.log" "$program"
helper=$(helper_of "$program_pid")
kill -KILL "$program_pid"
wait "$program_pid" 2>/dev/null || true
for _ in $(seq 40); do
    alive "$helper" || break
    sleep 0.05
done
alive "$helper" && fail "the font helper $helper outlived the killed program"
echo "a stuck helper ended with the killed program"

# No font folder at all: the built-in faces.
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s/fccache</cachedir></fontconfig>\n' "$work" >"$work/none.conf"
: >"$work/program.out"
FONTCONFIG_FILE="$work/none.conf" start_focused "$work/none.log" "$program"
press "${keys[@]}"
expect_screen_matches "$wid" "$work/headless.png"
[ "$(grep -c "fontconfig found no font" "$work/program.out")" = 1 ] ||
    fail "the missing fonts were not said once: $(cat "$work/program.out")"
echo "no font: the text drawn with the built-in faces, said once"
