#!/usr/bin/env bash
# The calculator for Windows: installs Debian's MinGW-w64 and what it needs,
# cross-builds both programs and the Windows unit tests into build-windows/,
# and packs build-windows/calculator-windows.zip: calculator.exe,
# calculator-sp2002.exe, the shipped skins and list files, and doc/README.txt
# (in a folder of its own: a .txt beside the lists would be offered as one);
# and the same files as an installer, build-windows/calculator-windows.msi.
#     scripts/windows.sh            set up, build and pack
#     scripts/windows.sh --build    set up and build only
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --windows
jobs=${JOBS:-$(nproc)}  # JOBS=N on a shared machine

# The icon and the shipped skins are drawn by native tools, in the native build folder.
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs" --target menu_icons

cmake --preset windows -DCALC_ICON="$PWD/build/packaging/icons/calculator.ico" >/dev/null
cmake --build --preset windows -j"$jobs"
[ "${1:-}" = "--build" ] && exit 0

cmake --build --preset default -j"$jobs" --target shipped_skins

for program in calculator calculator-sp2002; do
    [ -f "build-windows/$program.exe" ] || {
        echo "scripts/windows.sh: build-windows/$program.exe was not built" >&2
        exit 1
    }
done
stage=build-windows/package/calculator
rm -rf build-windows/package build-windows/calculator-windows.zip
mkdir -p "$stage/doc"
cp build-windows/calculator.exe build-windows/calculator-sp2002.exe "$stage"/
cp build/*.skin data/*.txt "$stage"/
# the lists under another language's names (data/<language>/), which an
# installed copy's user folder is first filled with, as on Linux
for folder in data/*/; do
    language=$(basename "$folder")
    compgen -G "$folder*.txt" >/dev/null || continue
    mkdir -p "$stage/$language"
    cp "$folder"*.txt "$stage/$language"/
done
cp platform/host/win32/README.txt "$stage"/doc/README.txt
(cd build-windows/package && zip -qr ../calculator-windows.zip calculator)
echo "build-windows/calculator-windows.zip"

# The installer of the same files (packaging/windows/calculator.wxs), beside
# the zip; CALC_MSI_VERSION gives it another version (the upgrade test).
version=${CALC_MSI_VERSION:-$(sed -n 's/^#define CALC_VERSION "\(.*\)"$/\1/p' build-windows/generated/calc_version.h)}
packaging/windows/files.sh "$stage" >build-windows/package/files.wxs
wixl -a x64 -D Version="$version" -D Stage="$stage" -D Icon=build/packaging/icons/calculator.ico \
    -o build-windows/calculator-windows.msi packaging/windows/calculator.wxs build-windows/package/files.wxs
echo "build-windows/calculator-windows.msi"
