#!/usr/bin/env bash
# Lighthouse's mobile audit of both pages (its simulated slow 4G phone), on
# Debian's Chromium; Lighthouse itself comes from the npm registry into
# build-web/lighthouse/:
#     bench/web_lighthouse.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/web_common.sh
web_bench_prepare
tools=build-web/lighthouse
mkdir -p "$tools"
[ -x "$tools/node_modules/.bin/lighthouse" ] ||
    (cd "$tools" && npm install --no-audit --no-fund --loglevel=error lighthouse@12.8.2 >/dev/null)

port=8096
web_bench_serve "$port"
flags="--headless=new --disable-gpu"
[ "$(id -u)" -eq 0 ] && flags="$flags --no-sandbox"  # Chromium's sandbox refuses to run as root
for page in "" sp2002.html; do
    report=$(mktemp)
    CHROME_PATH=/usr/bin/chromium "$tools/node_modules/.bin/lighthouse" "http://127.0.0.1:$port/$page" \
        --quiet --form-factor=mobile --chrome-flags="$flags" --output=json --output-path="$report"
    node -e '
        const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
        const scores = Object.values(r.categories).map(c => `${c.title} ${Math.round(c.score * 100)}`);
        const largest = r.audits["largest-contentful-paint-element"];
        const item = largest && largest.details && largest.details.items[0];
        const node = item && (item.items ? item.items[0].node : item.node);
        console.log(`${process.argv[2]}: ${scores.join(", ")}; largest paint: ${node ? node.selector : "?"}`);' "$report" "/${page}"
    rm -f "$report"
done
