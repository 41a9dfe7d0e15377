#!/usr/bin/env bash
# Peak memory of a save of the largest list the program reads: a 16 MiB
# constant.txt of 999,965 items, as the headless program (calculator-keys)
# loads it, opens "Константы..." on it, and ends it with "Отмена" or with one
# value changed and "Ok". Written in full, that list would be longer than the
# program reads back, so the save is refused and the file must stay as it was:
#     bench/list_save_memory.sh CALCULATOR_KEYS
# e.g. bench/list_save_memory.sh build/calculator-keys
set -euo pipefail
runner=$(realpath "$1")
[ -x /usr/bin/time ] || { echo "GNU time is not installed (apt-get install time)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk 'BEGIN { print "1,2,3,4,5,6"; for (i = 1; i <= 999965; i++) printf "c%06d=%d.%d\n", i, i % 97, i % 1000 }' \
    >"$work/constant.txt"
before=$(md5sum <"$work/constant.txt")
printf 'constant.txt: %d bytes, 999965 items\n' "$(stat -c %s "$work/constant.txt")"

# peak WHAT KEYS...: the run's peak resident memory in MiB and its time.
peak() {
    local what=$1
    shift
    rm -rf "$work/folder" "$work/config"
    mkdir -p "$work/folder" "$work/config"
    cp "$work/constant.txt" "$work/folder/"
    /usr/bin/time -f '%M %e' -o "$work/time" "$runner" --folder "$work/folder" --config "$work/config" "$@" >/dev/null
    read -r kib seconds <"$work/time"
    printf '  %6.1f MiB  %5.2f s  %s\n' "$(echo "$kib / 1024" | bc -l)" "$seconds" "$what"
}
peak "started, the list loaded"
peak "the dialog opened, then \"Отмена\"" cmd=IDM_CONSTANTS soft2
peak "one value changed, then \"Ok\"" cmd=IDM_CONSTANTS up 5 soft1
if [ "$(md5sum <"$work/folder/constant.txt")" = "$before" ]; then
    echo "the save was refused: constant.txt kept byte for byte"
else
    echo "constant.txt was rewritten: $(stat -c %s "$work/folder/constant.txt") bytes"
fi
