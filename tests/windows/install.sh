#!/usr/bin/env bash
# The installer under Wine, as a Windows user meets it: msiexec /i quietly
# puts the programs under %LOCALAPPDATA%\Programs\Calculator with Start-menu
# entries and an entry in the list of installed programs; the program started
# from the shortcut's target keeps a constant saved with "Ok" in the user's
# folder (on disk at once, shown after a restart); a newer version's installer
# replaces the programs, keeps the user's folder and brings its new skin to it;
# msiexec /x removes the programs and the shortcuts and leaves the user's folder.
#     tests/windows/install.sh STAGE WXS_FOLDER ICON
# STAGE is the zip's folder (scripts/windows.sh); the installers are made here
# from it, the second with a version above and a skin more. Run by
# tests/windows/run.sh, which makes the Wine prefix.
set -euo pipefail
. "$(dirname "$0")/../e2e/scripts/lib.sh"
. "$(dirname "$0")/lib.sh"
for tool in wine wixl msiinfo openbox xclip; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/setup.sh --test)"
done
: "${WINEPREFIX:?the Wine prefix (tests/windows/run.sh makes one)}"
stage=$(cd "$1" && pwd) wxs=$(cd "$2" && pwd) icon=$(realpath "$3")
# no menu entries of the Linux desktop for the shortcuts
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-};winemenubuilder.exe=d"

# installer VERSION STAGE: an installer of that version's files, in $work.
# wixl takes its sources' paths relative to its folder only: from / here.
installer() {
    (cd / && "${wxs#/}/files.sh" "${2#/}" >"$work/files-$1.wxs" &&
        wixl -a x64 -D Version="$1" -D Stage="${2#/}" -D Icon="${icon#/}" \
            -o "$work/calculator-$1.msi" "${wxs#/}/calculator.wxs" "${work#/}/files-$1.wxs") \
        2>"$work/wixl.log" || fail "wixl failed: $(cat "$work/wixl.log")"
    echo "$work/calculator-$1.msi"
}
first=$(installer 1.0.0 "$stage")
# Wine runs msiexec as an administrator, so what it cannot show is that no
# rights are asked for; the package says so itself: its summary's word count
# has bit 8, "no elevated privileges needed".
words=$(msiinfo suminfo "$first" | sed -n 's/^Source: \([0-9]*\).*/\1/p')
[ $((words & 8)) -eq 8 ] || fail "the installer asks for elevated rights (word count '$words')"
cp -r "$stage" "$work/stage-2"
cp "$stage/Dark.skin" "$work/stage-2/Later.skin"  # shipped only by the newer version
second=$(installer 1.0.1 "$work/stage-2")

users="$WINEPREFIX/drive_c/users"
local_data=$(find "$users" -mindepth 3 -maxdepth 3 -path '*/AppData/Local' | head -n1)
roaming=$(find "$users" -mindepth 3 -maxdepth 3 -path '*/AppData/Roaming' | head -n1)
[ -n "$local_data" ] && [ -n "$roaming" ] || fail "the Wine prefix has no user folders"
installed="$local_data/Programs/Calculator"
menu="$roaming/Microsoft/Windows/Start Menu/Programs/Calculator"
user="$roaming/calculator"
rm -rf "$installed" "$menu" "$user"

msi() { wine msiexec "$@" /qn >>"$work/program.out" 2>&1 || fail "msiexec $* failed"; }
# The entry in the list of installed programs (Wine keeps it under HKLM, Windows
# under HKCU for a per-user install): its DisplayVersion, empty when none.
listed_version() {
    local key
    for key in 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' \
        'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'; do
        wine reg query "$key" /s 2>/dev/null | tr -d '\r' |
            awk '/^HKEY/ { name = "" } /DisplayName .* Calculator$/ { name = 1 }
                 name && /DisplayVersion/ { print $3; exit }'
    done | head -n1
}

echo "== install"
msi /i "Z:$first"
for f in calculator.exe calculator-sp2002.exe constant.txt currency.txt Dark.skin en/constant.txt \
    doc/README.txt; do
    [ -f "$installed/$f" ] || fail "the install put no $f in $installed"
done
[ ! -e "$installed/README.txt" ] || fail "a read-me beside the lists would be offered as a list"
for link in "Calculator.lnk" "Calculator (Smartphone 2002).lnk"; do
    [ -f "$menu/$link" ] || fail "no Start-menu entry $link"
done
[ "$(listed_version)" = 1.0.0 ] || fail "no entry 1.0.0 in the installed programs: '$(listed_version)'"
# The shortcut's target, as the shell link holds it (its local path).
target=$(strings "$menu/Calculator.lnk" | grep -i '^C:\\.*\\calculator\.exe$' | tail -n1)
[ -n "$target" ] || fail "the shortcut names no calculator.exe"

start_x 1024x1400
start_window_manager
wineserver -k 2>/dev/null || true  # Wine's desktop process, for this X server
wineserver -w 2>/dev/null || true

echo "== the installed program: a constant saved"
start_focused "$work/program.log" wine "$target"
# "Настройки", "Константы...": the first constant's value field, erased and 42
# typed; "Ok" writes the list into the user's folder.
press soft2 7 up
for _ in $(seq 14); do press back; done
press 4 2 soft1
want=$(printf '\xd1\xea\xee\xf0\xee\xf1\xf2\xfc \xf1\xe2\xe5\xf2\xe0=4.200000e+01')  # 1251
for _ in $(seq 50); do
    grep -qF "$want" "$user/constant.txt" 2>/dev/null && break
    sleep 0.1
done
grep -qF "$want" "$user/constant.txt" 2>/dev/null ||
    fail "Ok did not write the constant into $user/constant.txt"
cmp -s "$installed/constant.txt" "$stage/constant.txt" || fail "the save rewrote the shipped list"
xdotool key alt+F4
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.05; done

# shown_constant VALUE: the first constant after a restart of the installed program.
shown_constant() {
    start_focused "$work/program.log" wine "$target"
    copied_constant "$1" "after a restart"
    xdotool key alt+F4
    for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.05; done
}
shown_constant 42

echo "== upgrade to 1.0.1"
msi /i "Z:$second"
[ "$(listed_version)" = 1.0.1 ] || fail "after the upgrade the entry is '$(listed_version)', not 1.0.1"
[ -f "$installed/Later.skin" ] && [ -f "$installed/calculator.exe" ] ||
    fail "the upgrade did not put the new version's files in place"
[ "$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
    tr -d '\r' | grep -c 'DisplayName .* Calculator$')" -le 1 ] || fail "two versions are listed"
shown_constant 42  # the user's folder kept
[ -f "$user/Later.skin" ] || fail "the newer version's skin did not reach the user's folder"

echo "== remove"
msi /x "Z:$second"
[ ! -e "$installed/calculator.exe" ] && [ ! -e "$installed/calculator-sp2002.exe" ] ||
    fail "the programs stay after the removal"
[ ! -e "$menu/Calculator.lnk" ] || fail "the Start-menu entries stay after the removal"
[ ! -e "$installed" ] || fail "the removal left $(find "$installed" | head -n 5 | tr '\n' ' ')"
[ -z "$(listed_version)" ] || fail "the removed program is still listed"
grep -qF "$want" "$user/constant.txt" || fail "the removal took the user's folder"
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
echo "install, Start-menu entries, a saved constant kept over a restart, an upgrade, a removal that keeps the user's folder"
