#!/usr/bin/env bash
# Runs the benchmarks whose figures the README shows and writes their output
# into the README between the "figures" markers, with the machine and its
# load, so no figure there is ever copied by hand:
#     bench/figures.sh [--no-web] [--no-soak]
# Expects build/ built (scripts/test.sh or cmake --build --preset default).
# Takes a few minutes; on a shared machine compare ratios within one run.
set -euo pipefail
cd "$(dirname "$0")/.."
web=1 soak=1
for arg in "$@"; do
    case "$arg" in
    --no-web) web=0 ;;
    --no-soak) soak=0 ;;
    *) echo "usage: bench/figures.sh [--no-web] [--no-soak]" >&2; exit 2 ;;
    esac
done
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# section TITLE COMMAND...: the command's output as one block of the figures.
section() {
    local title=$1
    shift
    echo "running: $title" >&2
    {
        printf '%s\n\n```\n' "$title"
        # the benchmarks' raw lines and the web build's configure line are left out
        "$@" 2>&1 | grep -Ev '^(running|configure:|program |bare |xcalc )' || echo "(failed: $*)"
        printf '```\n\n'
    } >>"$out"
}

{
    printf 'Measured %s on %s: %s cores, %s; load average before: %s.\n\n' \
        "$(date -u +%Y-%m-%d)" "$(uname -sr)" "$(nproc)" \
        "$(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n1)" \
        "$(cut -d' ' -f1-3 /proc/loadavg)"
} >"$out"
section "Key to screen, factor 2 (\`bench/key_latency.sh build build/calculator 2 300\`)" \
    bench/key_latency.sh build build/calculator 2 300
section "Key to screen, factor 2, the Smartphone 2002 build" \
    bench/key_latency.sh build build/calculator-sp2002 2 300
section "Key to screen, factor 4" bench/key_latency.sh build build/calculator 4 200
section "First frame (\`bench/first_frame.sh build/calculator 31\`)" \
    bench/first_frame.sh build/calculator 31
section "The present path without a display (\`build/bench/present_bench\`)" \
    sh -c 'build/bench/present_bench --benchmark_format=console 2>/dev/null | grep -E "^(BM|Benchmark)"'
section "A long paste (\`build/bench/paste_bench\`)" \
    sh -c '[ -x build/bench/paste_bench ] && build/bench/paste_bench 2>/dev/null || echo "not built"'
section "The largest list's save (\`bench/list_save_memory.sh build/calculator-keys\`)" \
    bench/list_save_memory.sh build/calculator-keys
if [ "$soak" = 1 ]; then
    section "Soak (\`bench/soak.sh build/calculator build/calculator-keys\`)" \
        bench/soak.sh build/calculator build/calculator-keys
fi
if [ "$web" = 1 ]; then
    section "The web page's first visit (\`bench/web_first_visit.sh\`)" bench/web_first_visit.sh
    section "The web page's first frame, unthrottled (\`bench/web_first_frame.sh\`)" \
        bench/web_first_frame.sh
    section "Lighthouse, mobile (\`bench/web_lighthouse.sh\`)" bench/web_lighthouse.sh
fi
if [ -x build-windows/calculator.exe ] && command -v wine >/dev/null; then
    section "The Windows program under Wine (\`bench/wine_first_frame.sh build-windows 9\`)" \
        bench/wine_first_frame.sh build-windows 9
fi
printf 'Load average after: %s.\n' "$(cut -d' ' -f1-3 /proc/loadavg)" >>"$out"

python3 - "$out" <<'PY'
import sys
begin, end = "<!-- figures: begin (bench/figures.sh writes this part) -->", "<!-- figures: end -->"
text = open("README.md", encoding="utf-8").read()
figures = open(sys.argv[1], encoding="utf-8").read()
if begin not in text or end not in text:
    sys.exit("README.md has no figures markers")
head, rest = text.split(begin, 1)
_, tail = rest.split(end, 1)
open("README.md", "w", encoding="utf-8").write(head + begin + "\n" + figures + end + tail)
PY
echo "README.md: figures written" >&2
