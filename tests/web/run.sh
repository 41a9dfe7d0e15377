#!/usr/bin/env bash
# The browser tests: installs Emscripten and Chromium from Debian's archive and
# playwright-core from the npm registry into build-web/browser/ (it drives
# Debian's Chromium; no browser is downloaded), builds the site
# (scripts/web.sh --build), then runs node's test runner.
#     tests/web/run.sh KEYS_DRIVER      (build/calculator-keys, for the captures)
# Exits 77 when the tools cannot be installed here; any other failure is a failure.
set -euo pipefail
cd "$(dirname "$0")/../.."
keys=$(realpath "$1")
cannot() {
    echo "tests/web: $1" >&2
    exit 77
}

scripts/setup.sh --web-test || cannot "Emscripten or Chromium cannot be installed"
command -v npm >/dev/null || cannot "npm is missing"
modules=build-web/browser
mkdir -p "$modules"
cp tests/web/package.json tests/web/package-lock.json "$modules"/
(cd "$modules" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) ||
    cannot "playwright-core cannot be installed from the npm registry"

scripts/web.sh --build

CALC_WEB_SITE=$PWD/build-web/site CALC_KEYS=$keys CALC_BROWSER_MODULES=$PWD/$modules \
    node --test tests/web/page.test.mjs
