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
work=$(mktemp -d)
out="$work/figures"
trap 'rm -rf "$work"' EXIT
failed=0

# section ID TITLE COMMAND...: the command's output as one block of the
# figures, kept as $work/ID for the goals below. A benchmark that fails is
# named, and the README is then left as it was.
section() {
    local id=$1 title=$2
    shift 2
    echo "running: $title" >&2
    if ! "$@" >"$work/$id" 2>&1; then
        echo "FAILED: $title: $(tail -n 1 "$work/$id")" >&2
        failed=1
    fi
    {
        printf '%s\n\n```\n' "$title"
        # the web build's configure lines are left out
        grep -Ev '^(running|configure:)' "$work/$id" || true
        printf '```\n\n'
    } >>"$out"
}

{
    printf 'Measured %s on %s: %s cores, %s; load average before: %s.\n\n' \
        "$(date -u +%Y-%m-%d)" "$(uname -sr)" "$(nproc)" \
        "$(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n1)" \
        "$(cut -d' ' -f1-3 /proc/loadavg)"
} >"$out"
section keys2 "Key to screen, factor 2 (\`bench/key_latency.sh build build/calculator 2 30 9\`)" \
    bench/key_latency.sh build build/calculator 2 30 9
section keys2sp "Key to screen, factor 2, the Smartphone 2002 build" \
    env BENCH_XCALC=0 bench/key_latency.sh build build/calculator-sp2002 2 30 9
section keys4 "Key to screen, factor 4" env BENCH_XCALC=0 bench/key_latency.sh build build/calculator 4 30 9
section start "First frame (\`bench/first_frame.sh build/calculator 31\`)" \
    bench/first_frame.sh build/calculator 31
section present "The present path without a display (\`build/bench/present_bench\`)" \
    sh -c 'build/bench/present_bench --benchmark_format=console 2>/dev/null | grep -E "^(BM|Benchmark)"'
section paste "A long paste (\`build/bench/paste_bench\`)" build/bench/paste_bench
section listsave "The largest list's save (\`bench/list_save_memory.sh build/calculator-keys\`)" \
    bench/list_save_memory.sh build/calculator-keys
if [ "$soak" = 1 ]; then
    section soak "Soak (\`bench/soak.sh build/calculator build/calculator-keys\`)" \
        bench/soak.sh build/calculator build/calculator-keys
fi
if [ "$web" = 1 ]; then
    section webvisit "The web page's first visit (\`bench/web_first_visit.sh\`)" bench/web_first_visit.sh
    section webframe "The web page's first frame, unthrottled (\`bench/web_first_frame.sh\`)" \
        bench/web_first_frame.sh
    section lighthouse "Lighthouse, mobile (\`bench/web_lighthouse.sh\`)" bench/web_lighthouse.sh
fi
if [ -f build-windows/calculator.exe ] && command -v wine >/dev/null; then
    section wine "The Windows program under Wine (\`bench/wine_first_frame.sh build-windows 9\`)" \
        bench/wine_first_frame.sh build-windows 9
fi

# goal LABEL ID PATTERN LIMIT: the ratio on the line of $work/ID that matches
# PATTERN, against its goal.
goal() {
    local ratio
    ratio=$(grep -E "$3" "$work/$2" 2>/dev/null | head -n1 | sed -n 's/.*ratio \([0-9.]*\).*/\1/p')
    if [ -z "$ratio" ]; then
        printf '%-34s goal %-6s measured  -     (not measured)\n' "$1" "$4"
        return
    fi
    awk -v l="$1" -v r="$ratio" -v g="$4" 'BEGIN {
        printf "%-34s goal %-6s measured %5.2f  %s\n", l, g, r, (r <= g ? "met" : "NOT met") }'
}
# web_goal LABEL PATTERN LIMIT: the web benchmark's own line "goal: WHAT at most
# LIMIT UNIT, measured FIGURE UNIT: met" that matches PATTERN (a time, a ratio
# to the floor page or a difference from it).
web_goal() {
    local limit figure unit verdict
    read -r limit figure unit verdict < <(grep -E "^goal: $2 at most" "$work/webvisit" 2>/dev/null | head -n1 |
        sed -n 's/^goal: .* at most \([0-9.]*\) \([a-zA-Z]*\), measured \([0-9.]*\) [a-zA-Z]*: \(.*\)$/\1 \3 \2 \4/p') || true
    if [ -z "${figure:-}" ]; then
        printf '%-34s goal %-6s measured  -     (not measured)\n' "$1" "$3"
        return
    fi
    printf '%-34s goal %-6s measured %5s  %s\n' "$1, $unit" "$limit" "$figure" "$verdict"
}
{
    printf 'Goals, each a ratio of medians to its floor, the web page'"'"'s also a time and a difference (from the blocks above)\n\n```\n'
    goal "later start, as user" start "^later start, as user" 1.0
    goal "first start, as user" start "^first start, as user" 1.1
    goal "later start, as root" start "^later start, as root" 1.1
    goal "first start, as root" start "^first start, as root" 1.1
    goal "key to band, factor 2" keys2 "key to screen band" 1.1
    goal "key to band, factor 4" keys4 "key to screen band" 1.1
    goal "CPU per key, factor 2" keys2 "CPU per key" 1.25
    goal "CPU per key, factor 4" keys4 "CPU per key" 1.25
    goal "memory, all processes, factor 2" keys2 "peak memory" 1.15
    goal "Wine: window shown" wine "^window shown" 1.05
    goal "Wine: memory" wine "^peak memory" 1.15
    web_goal "web: first frame" "first frame" 2000
    web_goal "web: first frame / floor" "first frame over the floor's" 3
    web_goal "web: memory over the floor" "memory footprint over the floor's" 20
    printf '```\n\n'
} >>"$out"
printf 'Load average after: %s.\n' "$(cut -d' ' -f1-3 /proc/loadavg)" >>"$out"
cat "$out"
if [ "$failed" = 1 ]; then
    echo "FAILED: a benchmark could not measure; README.md is left as it was" >&2
    exit 1
fi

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
