#!/usr/bin/env bash
# Checks that C++ files are as clang-format (.clang-format) writes them:
#   scripts/check_format.sh          every tracked .cpp and .h file
#   scripts/check_format.sh BASE     only those changed since the commit BASE
# Prints each file that differs and exits 1; scripts/format.sh rewrites them.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then
    mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$1" -- '*.cpp' '*.h')
else
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
[ ${#files[@]} -eq 0 ] && exit 0
if ! clang-format --dry-run -Werror "${files[@]}" 2>/tmp/calc-format.$$; then
    grep -o '^[^:]*:[0-9]*:[0-9]*: error' /tmp/calc-format.$$ | cut -d: -f1 | sort -u |
        sed 's/^/not formatted: /'
    rm -f /tmp/calc-format.$$
    echo "run scripts/format.sh to format them" >&2
    exit 1
fi
rm -f /tmp/calc-format.$$
