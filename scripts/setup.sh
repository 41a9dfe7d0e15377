#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when
# they are missing. Nothing is downloaded from anywhere but Debian's archive.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev libstb-dev
    libxdamage-dev libxtst-dev
)
if [ "${1:-}" = "--web" ] || [ "${1:-}" = "--web-test" ]; then
    # The web build (scripts/web.sh): Emscripten, stb_truetype and the faces the
    # page bundles, fonttools to cut them down, Python for the server; Chromium
    # for the browser tests.
    packages=(cmake make emscripten libstb-dev fonts-dejavu-core fonttools python3)
    [ "$1" = "--web-test" ] && packages+=(chromium)
fi
if [ "${1:-}" = "--windows" ]; then
    # The Windows build (scripts/windows.sh): MinGW-w64 with posix threads,
    # GoogleTest's sources to build with it, stb_truetype and the faces the
    # programs carry, zip and wixl (msitools) for the zip and the installer.
    packages=(cmake make g++-mingw-w64-x86-64-posix googletest libstb-dev fonts-dejavu-core zip wixl msitools)
fi
if [ "${1:-}" = "--test" ]; then
    # End-to-end tests: a virtual X server, key and clipboard tools, screenshots,
    # and the reference BMP writer; clang and its runtimes for the fuzz targets;
    # the locale sources, to prove numbers ignore a decimal-comma locale;
    # clang-format for the format check.
    packages+=(xvfb xdotool xclip imagemagick x11-apps clang libclang-rt-14-dev locales clang-format gettext)
    # A real window manager for the window's sizes (maximise, restore).
    packages+=(openbox x11-utils wmctrl)
    # The Windows build's tests under Wine (tests/windows/run.sh), with a window
    # manager: Wine leaves raising and closing a window to one.
    packages+=(g++-mingw-w64-x86-64-posix googletest wine wine64 zip wixl msitools)
fi
if [ "${1:-}" = "--test" ] || [ "${1:-}" = "--package" ]; then
    # The Debian package (scripts/package.sh): its tools and its checks.
    packages+=(dpkg-dev lintian appstream desktop-file-utils)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
