#!/usr/bin/env bash
# Sets up, builds and starts the calculator (or the build named by $1,
# calculator-sp2002 for example).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)"
exec "build/${1:-calculator}"
