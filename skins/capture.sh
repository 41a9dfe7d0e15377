#!/usr/bin/env bash
# Captures each shipped skin as the calculator draws it, for the README:
#     skins/capture.sh BUILD_DIR OUT_DIR
# Each run starts with a stored settings record that names the skin, in a
# configuration folder of its own; the program folder is the build folder.
set -euo pipefail
build=$(cd "$1" && pwd)
out=$2
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The 88-byte settings record (little-endian): font_bold, font_size 2,
# representation, precision 6, angle_unit, skin_name (16 UTF-16 cells),
# digit_grouping, constants_file "constant".
utf16_cells() {  # text, cells
    local text=$1 i
    for ((i = 0; i < $2; i++)); do
        if ((i < ${#text})); then printf '%s\0' "${text:i:1}"; else printf '\0\0'; fi
    done
}
store_skin_name() {  # config folder, skin name
    local folder="$1/calculator/registry/HKEY_LOCAL_MACHINE/Software/Zelcor"
    mkdir -p "$folder"
    {
        printf '\3\0\0\0'                          # REG_BINARY
        printf '\0\0\0\0\2\0\0\0\0\0\0\0\6\0\0\0\0\0\0\0'
        utf16_cells "$2" 16
        printf '\0\0\0\0'
        utf16_cells constant 16
    } >"$folder/Options"
}

# skin        keys before the capture (Programmer on its Left layer: the bit operations)
while read -r skin keys; do
    config="$work/$skin"
    store_skin_name "$config" "$skin"
    # shellcheck disable=SC2086  # the keys are words
    (set -f; "$build/calculator-keys" --folder "$build" --config "$config" \
        --png "$out/skin_$(echo "$skin" | tr 'A-Z' 'a-z').png" $keys >/dev/null)
done <<'SKINS'
Dark        1 2 3 4 * 5
Retro       1 2 3 4 * 5
Programmer  2 5 5 up 5 left
SKINS
