#!/usr/bin/env bash
# Sets up, builds and starts the calculator (or the build named by $1,
# calculator-sp2002 for example). Only the programs and the files they read
# are built; the tests and benchmarks are the test command's (scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# One compiler job per core, but no more than the free memory holds (about
# 1 GiB a job), so a small machine does not start swapping.
cores=$(nproc)
memory_gib=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo 2>/dev/null || echo 0)
jobs=$(( memory_gib < cores ? memory_gib : cores ))
[ "$jobs" -ge 1 ] || jobs=1
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs" --target calculator calculator-sp2002 shipped_skins shipped_lists
exec "build/${1:-calculator}"
