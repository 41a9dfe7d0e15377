#!/usr/bin/env bash
# The calculator as a web page: installs Debian's Emscripten and what it needs,
# builds both programs into build-web/site/ and serves them on
# http://127.0.0.1:8080/ with web/serve.py (compressed; index.html: calculator,
# sp2002.html: calculator-sp2002).
#     scripts/web.sh            set up, build and serve
#     scripts/web.sh --build    set up and build only
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --web
# Debian's Emscripten finds its JavaScript helpers (acorn) among Debian's node
# modules; a node installed from elsewhere does not look there by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Emscripten keeps the C library it builds in a cache that must be writable.
if [ ! -w "$(em-config CACHE 2>/dev/null || echo /nonexistent)" ]; then
    export EM_CACHE=$PWD/build-web/em-cache
fi

# The shipped skins and the icons are drawn by native tools, in the native build folder.
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target shipped_skins menu_icons

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel -DCALC_NATIVE_BUILD="$PWD/build" >/dev/null
cmake --build build-web -j"$(nproc)"
[ "${1:-}" = "--build" ] && exit 0

echo "The calculator: http://127.0.0.1:8080/ (Smartphone 2002 build: /sp2002.html); Ctrl+C stops."
exec python3 web/serve.py build-web/site --port 8080
