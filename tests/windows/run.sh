#!/usr/bin/env bash
# The Windows build's tests: cross-builds the programs, the unit tests, the zip
# and the installer (scripts/windows.sh), then runs the whole unit suite, the
# end-to-end test of the program and the installer's test under Wine, in a
# Wine prefix of its own, made in a temporary folder and removed after.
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

scripts/windows.sh  # the programs, the tests, the zip's folder and the installer

WINEPREFIX=$(mktemp -d /tmp/calc-wine-XXXXXX)
# no .NET or HTML engine is wanted: a new prefix then asks to install none
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# the program's own texts, as every capture was made: the Windows host takes a
# locale the environment names before the system's display language
export LC_ALL=C.UTF-8 LANGUAGE=

# Cases left out on Windows, each for its reason (whole files that fork() a
# test mid-save are not built: tests/windows/CMakeLists.txt):
# - FIFOs and Unix sockets in place of a file have no Windows counterpart to make;
excluded="RegistryTest.ANamedPipeInPlaceOfAValueReadsAsMissing"
excluded+=":FileTest.ANamedPipeOrSocketIsRefusedWithoutWaiting"
excluded+=":SkinTest.NamedPipeInPlaceOfTheFileIsAMissingSkin"
excluded+=":InstallFolder.AFifoAtTheRecordsNamesIsNotWaitedOn"
# - the decimal-comma locale is compiled with a POSIX shell's tools;
excluded+=":WideString.NumbersIgnoreTheUserLocale"
# - symbolic links need a privilege an ordinary Windows user lacks, and a file
#   has no POSIX mode to keep;
excluded+=":SaveTest.PlantedNamesAreNeitherFollowedNorInTheWay:SaveTest.KeepsTheModeAndTheLink"
excluded+=":InstallFolder.ALinkAtTheRecordsNamesIsNotFollowed"
# (a FIFO and a link at the tape's history, in one test)
excluded+=":TapeKeptTest.AFifoOrALinkAtTheNameReadsAsNoneAndIsReplaced"
# - the driver run through a POSIX shell (its quoting, env -u, 2>/dev/null): the
#   Windows driver, --sp2002 included, is run below by itself;
excluded+=":DriverTest.*:ListDialogTest.BothBuildsConvertInTheirOwnOrder"
excluded+=":LanguageTest.TheDriverFollowsLangAndRussianCapturesStayAsTheyAre"
# The layer's Windows-named calls are C++ functions (mangled names); the system's
# are C imports (__imp_ names): the layer defines no C-linkage function that
# could stand for one, and calls none of the system's functions it imitates.
echo "== the layer's calls and the system's stay apart"
nm=x86_64-w64-mingw32-nm
layer=build-windows/platform/host/win32/libplatform.a
unmangled=$($nm --defined-only "$layer" | awk '$2 == "T" && $3 !~ /^_Z/ { print $3 }')
imitated=$($nm -C --defined-only "$layer" | sed -n 's/^[0-9a-f]* T \([A-Z][A-Za-z0-9]*\)(.*/\1/p' | sort -u)
imported=$($nm "$layer" | sed -n 's/^ *U __imp_//p' | sort -u)
both=$(comm -12 <(echo "$imitated") <(echo "$imported"))
ours=$($nm -C --defined-only "$layer" | grep -c ' T CreateWindowExW(' || true)
systems=$($nm build-windows/platform/host/win32/libhost_win32.a | grep -c ' U __imp_CreateWindowExW$' || true)
if [ -n "$unmangled" ] || [ -n "$both" ] || [ "$ours" -eq 0 ] || [ "$systems" -eq 0 ]; then
    echo "the layer's and the system's calls mix: C-linkage [$unmangled], imported [$both]," \
        "the layer's CreateWindowExW $ours, the host's import $systems" >&2
    exit 1
fi
echo "$(echo "$imitated" | wc -l) Windows-named calls of the layer, all C++; none imported from the system"

root=$PWD
scratch=$(mktemp -d /tmp/calc-wine-tests-XXXXXX)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX" "$scratch"' EXIT
failed=0
tests="platform engine settings ui skin lists app skin_wm2003 skin_sp2002 currency_wm2003"
tests+=" currency_sp2002 install win32_libc win32_trig win32_resources win32_languages"
for test in $tests; do
    test=test_$test
    echo "== $test.exe under Wine"
    (cd "$scratch" && wine "$root/build-windows/tests/$test.exe" --gtest_brief=1 \
        --gtest_filter="-$excluded") || failed=1
done

echo "== calculator.exe under Wine, Xvfb and a window manager"
status=0
tools=build-windows/tests
bash tests/windows/e2e.sh build-windows/calculator.exe $tools/calculator-keys.exe \
    $tools/frame_picture.exe $tools/keypad_layout.exe || status=$?
[ "$status" -eq 77 ] || [ "$status" -eq 0 ] || failed=1

echo "== calculator.exe under Wine: the tape beside the phone screen"
status=0
bash tests/windows/tape.sh build-windows/calculator.exe $tools/calculator-keys.exe \
    $tools/frame_picture.exe || status=$?
[ "$status" -eq 77 ] || [ "$status" -eq 0 ] || failed=1

echo "== calculator.exe under Wine: the typed keys and a Russian layout"
status=0
bash tests/windows/keys.sh build-windows/calculator.exe $tools/calculator-keys.exe || status=$?
[ "$status" -eq 77 ] || [ "$status" -eq 0 ] || failed=1

echo "== calculator-keys.exe --sp2002 runs the Smartphone 2002 build's driver"
got=$(cd "$scratch" && wine "$root/build-windows/tests/calculator-keys.exe" --sp2002 1 2 '#' 3 | tr -d '\r')
[ "$got" = 12e3 ] || { echo "calculator-keys.exe --sp2002 printed '$got', not 12e3" >&2; failed=1; }

echo "== the installer under Wine: install, run, upgrade, removal"
status=0
bash tests/windows/install.sh build-windows/package/calculator packaging/windows \
    build/packaging/icons/calculator.ico || status=$?
[ "$status" -eq 77 ] || [ "$status" -eq 0 ] || failed=1
exit $failed
