#!/usr/bin/env bash
# The web page's first visit: bytes on the wire through a counting proxy and
# the first frame on a throttled phone link (bench/web_first_visit.mjs):
#     bench/web_first_visit.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
scripts/setup.sh --web-test
scripts/web.sh --build >/dev/null
modules=build-web/browser
mkdir -p "$modules"
cp tests/web/package.json tests/web/package-lock.json "$modules"/
(cd "$modules" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

for program in calculator calculator-sp2002; do
    wasm=build-web/site/$program.wasm
    printf '%-24s %7d bytes, %7d brotli\n' "$program.wasm" "$(stat -c %s "$wasm")" "$(stat -c %s "$wasm.br")"
done

port=8094
python3 web/serve.py build-web/site --port "$port" >/dev/null &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
done
node bench/web_first_visit.mjs "$port" "$PWD/$modules" "$runs"
