#!/usr/bin/env bash
# The web build's size and its time from navigation to the first frame in
# Debian's Chromium (headless, served by web/serve.py on this machine):
#     bench/web_first_frame.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
. bench/web_common.sh
web_bench_prepare

for program in calculator calculator-sp2002; do
    wasm=build-web/site/$program.wasm
    printf '%-24s %7d bytes, %7d gzipped; its .js %6d bytes\n' "$program.wasm" \
        "$(stat -c %s "$wasm")" "$(gzip -9c "$wasm" | wc -c)" "$(stat -c %s "build-web/site/$program.js")"
done
printf '%-24s %7d bytes (two DejaVu faces)\n' "fonts/" "$(cat build-web/site/fonts/*.ttf | wc -c)"

port=8093
web_bench_serve "$port"
node bench/web_first_frame.mjs "http://127.0.0.1:$port/" "$PWD/$modules" "$runs"
