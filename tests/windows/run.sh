#!/usr/bin/env bash
# The Windows build's tests: cross-builds the programs and the unit tests of the
# platform layer and the engine (scripts/windows.sh --build), then runs the
# unit tests under Wine in a Wine prefix of their own, made in a temporary
# folder and removed after.
#     tests/windows/run.sh
# Exits 77 when MinGW-w64 or Wine cannot be installed here; any other failure
# is a failure.
set -euo pipefail
cd "$(dirname "$0")/../.."
cannot() {
    echo "tests/windows: $1" >&2
    exit 77
}

scripts/setup.sh --windows || cannot "MinGW-w64 cannot be installed"
scripts/setup.sh --test >/dev/null || cannot "Wine cannot be installed"
command -v wine >/dev/null || cannot "wine is missing"

scripts/windows.sh --build

WINEPREFIX=$(mktemp -d /tmp/calc-wine-XXXXXX)
export WINEPREFIX WINEDEBUG=-all
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT

# Cases left out on Windows: FIFOs and Unix sockets in place of a file have no
# Windows counterpart to make.
excluded="RegistryTest.ANamedPipeInPlaceOfAValueReadsAsMissing"
excluded+=":FileTest.ANamedPipeOrSocketIsRefusedWithoutWaiting"
failed=0
for test in test_platform test_engine; do
    echo "== $test.exe under Wine"
    (cd "tests/${test#test_}" && wine ../../build-windows/tests/$test.exe --gtest_brief=1 \
        --gtest_filter="-$excluded") || failed=1
done
exit $failed
