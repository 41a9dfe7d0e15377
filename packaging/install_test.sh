#!/usr/bin/env bash
# cmake --install gives a folder that runs wherever it is moved, and a desktop
# entry that starts the installed program with its icon:
#     install_test.sh BUILD_DIR
set -euo pipefail
build=$1
. "$(dirname "$0")/../tests/e2e/scripts/lib.sh"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.out" 2>&1 || fail "install failed: $(cat "$work/install.out")"
entry="$prefix/share/applications/calculator.desktop"
[ -f "$entry" ] || fail "no desktop entry"
[ -f "$prefix/share/icons/hicolor/64x64/apps/calculator.png" ] || fail "no icon for the menu"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ "$exec_line" = "\"$prefix/calculator/calculator\"" ] || fail "the entry runs $exec_line"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -f "$icon" ] || fail "the entry's icon $icon is missing"
for program in calculator calculator-sp2002; do
    [ -x "$prefix/calculator/$program" ] || fail "$program was not installed"
done

# Moved somewhere else, the folder still runs: both programs open their window.
mv "$prefix/calculator" "$work/moved"
start_x
for program in calculator calculator-sp2002; do
    start_program "$work/$program.log" "$work/moved/$program"
    window_of "$program_pid" >/dev/null
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
done
echo "the installed folder runs where it was moved"
