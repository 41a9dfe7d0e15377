#!/usr/bin/env bash
# Files planted in the program's way never hold its start: FIFOs at the
# remembered factor and its temporary file, and in place of libX11's cached
# Compose table. The window appears, and a new factor is written down as a
# plain file. As an ordinary user (root gets no Compose cache):
#     calculator_fifos.sh CALCULATOR
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$(private_copy "$1")
as_user=()
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null || skip "setpriv is not installed"
    as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
    chmod 755 "$work"
fi
export LANG=C.UTF-8  # the locale's Compose file, so that libX11 keeps a cache
cache="$HOME/.cache/calculator/compose"
mkdir -p "$XDG_CONFIG_HOME/calculator"
[ "$(id -u)" = 0 ] && chown -R "$(id -u nobody):$(id -g nobody)" "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$work/bin"

start_x
# A first start leaves the Compose cache; each of its files becomes a FIFO.
start_focused "$work/first.log" "${as_user[@]}" "$program"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
[ -n "$(ls -A "$cache" 2>/dev/null)" ] || fail "no Compose cache in $cache"
for f in "$cache"/*; do
    rm "$f"
    "${as_user[@]}" mkfifo "$f"
done
scale="$XDG_CONFIG_HOME/calculator/window-scale"
rm -f "$scale" "$scale.tmp"
"${as_user[@]}" mkfifo "$scale" "$scale.tmp"

start_program "$work/second.log" "${as_user[@]}" "$program"
wid=$(window_of "$program_pid")
# A new factor is written down through the temporary file: 1x under, 176 x 418.
xdotool windowsize "$wid" 176 418
for _ in $(seq 50); do
    [ -f "$scale" ] && break
    sleep 0.1
done
[ -f "$scale" ] || fail "the factor was not written down over the FIFO"
[ "$(cat "$scale")" = "1 under" ] || fail "window-scale holds '$(cat "$scale")', not '1 under'"
kill -0 "$program_pid" || fail "the program ended"
echo "the FIFOs at window-scale, its temporary file and the Compose cache held nothing up"
