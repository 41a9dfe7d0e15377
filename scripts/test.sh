#!/usr/bin/env bash
# Sets up, builds and runs every test: the format check; the programs and
# tests in build/ with warnings as errors; once more under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/; the fuzz targets built with clang
# in build-fuzz/, each run a few hundred times (three of the four presets of
# CMakePresets.json); the Debian package (build-package/); the web page in
# Chromium (build-web/); last, the Windows build (the fourth preset,
# build-windows/) under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
jobs=$(nproc)

# The C++ files as clang-format writes them (.clang-format).
scripts/check_format.sh

cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs"
ctest --preset default -j"$jobs"

# The Debian package, built in build-package/ and checked by lintian,
# appstreamcli and desktop-file-validate.
scripts/package.sh

cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"

# Only the fuzz targets and what they link; their tests carry the label fuzz.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"
ctest --preset fuzz -j"$jobs"

# The web page in Debian's Chromium, compared with the headless captures of build/.
status=0
tests/web/run.sh build/calculator-keys || status=$?
if [ "$status" -eq 77 ]; then
    echo "SKIPPED: the web page's browser tests: their tools cannot be installed on this machine"
elif [ "$status" -ne 0 ]; then
    exit "$status"
fi

# The Windows build: its unit tests under Wine.
status=0
tests/windows/run.sh || status=$?
if [ "$status" -eq 77 ]; then
    echo "SKIPPED: the Windows build's tests under Wine: MinGW-w64 or Wine cannot be installed on this machine"
elif [ "$status" -ne 0 ]; then
    exit "$status"
fi
