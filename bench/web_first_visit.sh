#!/usr/bin/env bash
# The web page's first visit: bytes on the wire through a counting proxy and
# the first frame on a throttled phone link and CPU, beside the floor page's
# (bench/web_first_visit.mjs, bench/web_floor/):
#     bench/web_first_visit.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
. bench/web_common.sh
web_bench_prepare
web_floor_build

for program in calculator calculator-sp2002; do
    wasm=build-web/site/$program.wasm
    printf '%-24s %7d bytes, %7d brotli\n' "$program.wasm" "$(stat -c %s "$wasm")" "$(stat -c %s "$wasm.br")"
done

port=8094 floor_port=8095
web_bench_serve "$port"
web_bench_serve "$floor_port" build-web/floor
node bench/web_first_visit.mjs "$port" "$floor_port" "$PWD/$modules" "$runs"
