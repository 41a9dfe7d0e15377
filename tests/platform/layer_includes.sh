#!/usr/bin/env bash
# The layer's include directions, read from the #include lines of a tree:
#   - a host (platform/host/) includes none of the families' headers
#     (platform/{kernel,user,gdi,controls,shell}/): only the seam, the small
#     headers the layer makes for hosts, and its own folder's;
#   - gdi includes nothing of user/, shell/ or controls/ (it learns of windows
#     through the DC hook the window manager hands it);
#   - kernel includes nothing of the families above it.
#     tests/platform/layer_includes.sh [ROOT]     (ROOT: the source tree, default .)
# Prints each offending line and exits 1.
set -uo pipefail
root=${1:-.}
status=0
check() {  # folder, the families it must not include, why
    local found
    [ -d "$root/$1" ] || return 0
    found=$(grep -rnE --include='*.cpp' --include='*.h' \
        "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"platform/($2)/" "$root/$1")
    if [ -n "$found" ]; then
        echo "$3:"
        echo "$found" | sed "s|^$root/||"
        status=1
    fi
}
check platform/host 'kernel|user|gdi|controls|shell' \
    "a host includes a family's header (give hosts what they need in a header of platform/)"
check platform/gdi 'user|shell|controls' "gdi includes a family above it"
check platform/kernel 'user|gdi|controls|shell' "kernel includes a family above it"
exit $status
