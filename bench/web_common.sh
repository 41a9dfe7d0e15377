# What the web benchmarks share, sourced by them from the source folder: the
# tools and the built site (web_bench_prepare), and the site served on a port
# until the script ends (web_bench_serve PORT).
web_bench_prepare() {
    scripts/setup.sh --web-test
    scripts/web.sh --build >/dev/null
    modules=build-web/browser
    mkdir -p "$modules"
    cp tests/web/package.json tests/web/package-lock.json "$modules"/
    (cd "$modules" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
}

web_bench_serve() {
    python3 web/serve.py build-web/site --port "$1" >/dev/null &
    server=$!
    trap 'kill $server 2>/dev/null || true' EXIT
    for _ in $(seq 50); do
        (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && break
        sleep 0.1
    done
}
