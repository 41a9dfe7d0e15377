#!/usr/bin/env bash
# Formats C++ files in place with clang-format (.clang-format): every tracked
# .cpp and .h file, or only the files named.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then
    clang-format -i "$@"
else
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
fi
