#!/usr/bin/env bash
# Sets up, builds and runs every test: once in build/, once more under
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/; then builds
# the fuzz targets with clang in build-fuzz/ and runs each a few hundred times;
# last, the web page in Chromium (build-web/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCALC_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs"

# Only the fuzz targets and what they link; their tests carry the label fuzz.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALC_FUZZ=ON >/dev/null
cmake --build build-fuzz --target fuzz -j"$jobs"
ctest --test-dir build-fuzz -L fuzz --output-on-failure -j"$jobs"

# The web page in Debian's Chromium, compared with the headless captures of build/.
status=0
tests/web/run.sh build/calculator-keys || status=$?
if [ "$status" -eq 77 ]; then
    echo "SKIPPED: the web page's browser tests: their tools cannot be installed on this machine"
elif [ "$status" -ne 0 ]; then
    exit "$status"
fi
