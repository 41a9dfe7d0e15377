#!/usr/bin/env bash
# cmake --install gives the usual layout (programs in bin/, stripped; shipped
# files in share/calculator/; icons of every size; the desktop entry), and an
# installed copy keeps its skins and lists in the user's data folder, filled
# from share/calculator/ without replacing the user's own files:
#     install_test.sh BUILD_DIR
set -euo pipefail
build=$1
. "$(dirname "$0")/../tests/e2e/scripts/lib.sh"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.out" 2>&1 || fail "install failed: $(cat "$work/install.out")"

for program in calculator calculator-sp2002; do
    [ -x "$prefix/bin/$program" ] || fail "$program is not in bin/"
    # a stripped program has no symbol table left
    if readelf -S "$prefix/bin/$program" | grep -q '\.symtab'; then
        fail "$program was installed unstripped"
    fi
done
for size in 16 22 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/calculator.png"
    [ -f "$icon" ] || fail "no ${size}px icon"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "the ${size}px icon is $(identify -format '%wx%h' "$icon")"
done
entry="$prefix/share/applications/calculator.desktop"
[ -f "$entry" ] || fail "no desktop entry"
[ "$(sed -n 's/^Exec=//p' "$entry")" = "\"$prefix/bin/calculator\"" ] || fail "the entry runs $(sed -n 's/^Exec=//p' "$entry")"
[ -f "$(sed -n 's/^Icon=//p' "$entry")" ] || fail "the entry's icon is missing"
[ -d "$prefix/share/calculator" ] || fail "no share/calculator/"
[ -f "$prefix/share/calculator/help/keypad_digits.png" ] || fail "the help pictures were not installed"
for page in calculator calculator-sp2002; do
    [ -s "$prefix/share/man/man1/$page.1" ] || fail "no manual page $page(1)"
    [ -s "$prefix/share/man/ru/man1/$page.1" ] || fail "no Russian manual page $page(1)"
done

# The shipped skins and list files are installed.
shipped="$prefix/share/calculator"
for name in constant.txt currency.txt Dark.skin Retro.skin Programmer.skin; do
    [ -s "$shipped/$name" ] || fail "$name was not installed in share/calculator/"
done

# What the copy ships, replaced by marked files, and a file of the user's own
# of the same name that must survive.
printf 'shipped\n' >"$shipped/constant.txt"
printf 'shipped\n' >"$shipped/currency.txt"
printf 'shipped\n' >"$shipped/blue.skin"
export XDG_DATA_HOME="$work/data"
user="$XDG_DATA_HOME/calculator"
touch "$work/before-start"
sleep 1  # file times in whole seconds on some file systems

start_x
start_program "$work/program.log" "$prefix/bin/calculator"
wid=$(window_of "$program_pid")
for name in constant.txt blue.skin; do
    [ "$(cat "$user/$name" 2>/dev/null)" = shipped ] || fail "$name was not copied into $user"
done
[ ! -e "$user/help" ] || fail "the help pictures were copied into the user's folder"

# Nothing was written where the copy is installed.
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
written=$(find "$prefix" -newer "$work/before-start")
[ -z "$written" ] || fail "the program wrote into the installed copy: $written"

# A later start replaces nothing the user changed and brings back nothing
# the user deleted.
printf 'mine\n' >"$user/currency.txt"
rm "$user/blue.skin"
start_program "$work/program2.log" "$prefix/bin/calculator"
window_of "$program_pid" >/dev/null
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
[ "$(cat "$user/currency.txt")" = mine ] || fail "the user's currency.txt was replaced"
[ ! -e "$user/blue.skin" ] || fail "a skin the user deleted came back"

# A later install ships a new skin: it reaches the folder made before it, and
# the deleted one still stays away.
printf 'shipped later\n' >"$shipped/green.skin"
start_program "$work/program3.log" "$prefix/bin/calculator"
window_of "$program_pid" >/dev/null
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
[ "$(cat "$user/green.skin" 2>/dev/null)" = "shipped later" ] || fail "a skin shipped later did not reach $user"
[ ! -e "$user/blue.skin" ] || fail "a skin the user deleted came back with a later install"
[ "$(cat "$user/currency.txt")" = mine ] || fail "the user's currency.txt was replaced by a later start"

# A build-folder copy keeps its own folder: nothing new appears in the user's.
before=$(ls "$user")
start_program "$work/build.log" "$build/calculator"
window_of "$program_pid" >/dev/null
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
[ "$(ls "$user")" = "$before" ] || fail "the build-folder copy changed the user's folder"

# Removed as the README says, nothing the install wrote is left (only what
# this test put there itself).
xargs -d '\n' rm -f -- <"$build/install_manifest.txt"
left=$(find "$prefix" -type f ! -name blue.skin ! -name green.skin)
[ -z "$left" ] || fail "left after removing the install: $left"
echo "installed in the usual layout; the installed copy keeps its files in $user; removed without a trace"
