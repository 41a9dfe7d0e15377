#!/usr/bin/env bash
# The web build's size and its time from navigation to the first frame in
# Debian's Chromium (headless, served by Python's http.server on this machine):
#     bench/web_first_frame.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
scripts/setup.sh --web-test
scripts/web.sh --build >/dev/null
modules=build-web/browser
mkdir -p "$modules"
cp tests/web/package.json tests/web/package-lock.json "$modules"/
(cd "$modules" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

for program in calculator calculator-sp2002; do
    wasm=build-web/site/$program.wasm
    printf '%-24s %7d bytes, %7d gzipped; its .js %6d bytes\n' "$program.wasm" \
        "$(stat -c %s "$wasm")" "$(gzip -9c "$wasm" | wc -c)" "$(stat -c %s "build-web/site/$program.js")"
done
printf '%-24s %7d bytes (two DejaVu faces)\n' "fonts/" "$(cat build-web/site/fonts/* | wc -c)"

port=8093
python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
done
node bench/web_first_frame.mjs "http://127.0.0.1:$port/" "$PWD/$modules" "$runs"
