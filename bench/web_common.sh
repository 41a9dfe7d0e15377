# What the web benchmarks share, sourced by them from the source folder: the
# tools and the built site (web_bench_prepare), the floor page built into
# build-web/floor (web_floor_build), and a folder served on a port until the
# script ends (web_bench_serve PORT [FOLDER], the site by default).
web_bench_prepare() {
    scripts/setup.sh --web-test
    scripts/web.sh --build >/dev/null
    modules=build-web/browser
    mkdir -p "$modules"
    cp tests/web/package.json tests/web/package-lock.json "$modules"/
    (cd "$modules" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
}

# The least Emscripten page that shows a phone screen (bench/web_floor/), built
# as the site is (Debian's emcc, sizes first) with the same compressed twins.
web_floor_build() {
    local out=build-web/floor
    mkdir -p "$out"
    NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} \
        emcc -Os -sENVIRONMENT=web bench/web_floor/floor.c -o "$out/floor.js"
    cp bench/web_floor/index.html "$out/"
    node -e '
        const fs = require("fs"), zlib = require("zlib");
        for (const f of ["index.html", "floor.js", "floor.wasm"]) {
            const file = process.argv[1] + "/" + f, bytes = fs.readFileSync(file);
            fs.writeFileSync(file + ".br", zlib.brotliCompressSync(bytes,
                { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }));
            fs.writeFileSync(file + ".gz", zlib.gzipSync(bytes, { level: 9 }));
        }' "$out"
}

web_bench_serve() {
    python3 web/serve.py "${2:-build-web/site}" --port "$1" >/dev/null &
    local started=$!
    servers="${servers:-} $started"
    trap 'kill $servers 2>/dev/null || true' EXIT
    for _ in $(seq 50); do
        (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && break
        sleep 0.1
    done
}
