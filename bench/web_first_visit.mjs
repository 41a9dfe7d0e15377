// A first visit as a phone on a slow link meets it, in Debian's Chromium driven
// headless: the bytes on the wire (counted by a proxy between the browser and
// the server, the service worker's own fetches included) and the time from
// navigation to the first frame on a 1.6 Mbit/s link with a 150 ms round trip
// and the CPU slowed four times (DevTools' emulation, as Lighthouse's phone).
// The proxy is the slow link too (DevTools' emulation leaves the service
// worker's fetches at full speed): each answer starts a round trip after its
// request, a new connection costs a round trip more (its handshake), and all
// answers share the link's bytes per second. Each run measures the floor page
// too (bench/web_floor/, under /floor/ through the same proxy), the least an
// Emscripten canvas page takes on the same link. Once a page has settled (two
// seconds after its first frame, the worker's fetches done) the memory of its
// tab's renderer is read: its peak and its footprint (bench/web_browser.mjs).
// Median of RUNS fresh profiles; a run that cannot measure prints "FAILED:"
// and exits non-zero. WEB_BENCH_TIMELINE=1 prints each run's requests: when
// each started, when its first and last bytes came (ms from the navigation).
//   node bench/web_first_visit.mjs SERVER_PORT FLOOR_PORT MODULES_FOLDER RUNS
import http from 'node:http';

import { inFreshBrowser, median, rendererMemory } from './web_browser.mjs';

const [serverPort, floorPort, modules, runs = '5'] = process.argv.slice(2);

// The counting proxy: every byte the server sends back, headers and body as sent.
const roundTripMs = 150, bytesPerMs = 1.6e6 / 8 / 1000, cpuSlowdown = 4;
let counted = 0, requests = 0, linkFreeAt = 0;

// When the link has carried this many bytes after everything queued before them.
function sendTime(bytes) {
    const at = Math.max(Date.now(), linkFreeAt);
    linkFreeAt = at + bytes / bytesPerMs;
    return linkFreeAt;
}

const until = at => new Promise(resolve => setTimeout(resolve, Math.max(0, at - Date.now())));

const proxy = http.createServer((request, response) => {
    const asked = Date.now();
    // The handshake of a connection's first request.
    const handshake = request.socket.answered ? 0 : roundTripMs;
    request.socket.answered = true;
    const floor = request.url.startsWith('/floor/');
    const upstream = http.request({ host: '127.0.0.1', port: floor ? floorPort : serverPort,
                                    path: floor ? request.url.slice('/floor'.length) : request.url,
                                    method: request.method, headers: request.headers }, answer => {
        ++requests;
        const head = JSON.stringify(answer.headers).length + 20;
        counted += head;
        const start = Math.max(asked + handshake + roundTripMs, sendTime(head));
        linkFreeAt = Math.max(linkFreeAt, start);
        // One answer's pieces in order, each when the link has carried it.
        // The headers go out on their own, as a link carries them ahead of the body
        // (node would otherwise hold them back until the body's first piece).
        let sent = until(start).then(() => {
            response.writeHead(answer.statusCode, answer.headers);
            response.flushHeaders();
        });
        answer.on('data', chunk => {
            counted += chunk.length;
            const at = sendTime(chunk.length);
            sent = sent.then(() => until(at)).then(() => response.write(chunk));
        });
        answer.on('end', () => { sent = sent.then(() => response.end()); });
    });
    request.pipe(upstream);
});
await new Promise(resolve => proxy.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${proxy.address().port}/`;

// The page's requests as the browser saw them, one line each.
async function timeline(tab, name, firstFrame) {
    const entries = await tab.evaluate(() => [performance.getEntriesByType('navigation')[0],
                                              ...performance.getEntriesByType('resource')]
        .map(e => [e.name, e.startTime, e.responseStart, e.responseEnd, e.transferSize]));
    const ms = t => t.toFixed(0).padStart(5);
    return [`${name}: first frame at ${firstFrame.toFixed(0)} ms; started, first byte, last byte, bytes`,
            ...entries.map(([url, start, first, last, bytes]) =>
                `  ${ms(start)} ${ms(first)} ${ms(last)} ${String(bytes).padStart(7)}  ${new URL(url).pathname}`)]
        .join('\n');
}

const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, hasTouch: true };
const once = page => inFreshBrowser(modules, phone, async (tab, profile) => {
    counted = 0;
    requests = 0;
    linkFreeAt = 0;
    const devtools = await tab.context().newCDPSession(tab);
    await devtools.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
    await tab.goto(url + page);
    const firstFrame = await tab.waitForFunction(() => window.calculatorPage.firstFrameMs,
                                                 null, { timeout: 60000 })
        .then(handle => handle.jsonValue());
    if (!page)
        await tab.evaluate(() => navigator.serviceWorker.ready);
    await tab.waitForTimeout(2000);  // the worker's last fetches; both pages settle as long
    if (process.env.WEB_BENCH_TIMELINE)
        console.log(await timeline(tab, page || 'the page', firstFrame));
    return { firstFrame, bytes: counted, requests, memory: rendererMemory(profile) };
});

const results = [], floors = [];
try {
    for (let i = 0; i < Number(runs); ++i) {
        results.push(await once(''));
        floors.push(await once('floor/'));
    }
} catch (e) {
    console.log(`FAILED: ${e.message.split('\n')[0]}`);
    process.exit(1);
}
proxy.closeAllConnections();
proxy.close();
console.log(`first visit on the wire: ${(median(results.map(r => r.bytes)) / 1024).toFixed(0)} KB ` +
            `in ${median(results.map(r => r.requests))} requests (median of ${runs})`);
const firstFrame = median(results.map(r => r.firstFrame)), floorFrame = median(floors.map(r => r.firstFrame));
console.log(`first frame at 1.6 Mbit/s, 150 ms, CPU ${cpuSlowdown}x slower: ` +
            `${firstFrame.toFixed(0)} ms; the floor page ${floorFrame.toFixed(0)} ms ` +
            `(${(median(floors.map(r => r.bytes)) / 1024).toFixed(0)} KB), ratio ${(firstFrame / floorFrame).toFixed(1)}`);
const mib = kib => (kib / 1024).toFixed(1);
const medianOf = (runs, what) => median(runs.map(r => r.memory[what]));
const peak = medianOf(results, 'peak'), floorPeak = medianOf(floors, 'peak');
console.log(`the tab's renderer, peak (VmHWM): ${mib(peak)} MiB; the floor page ${mib(floorPeak)} MiB, ` +
            `${peak >= floorPeak ? '+' : ''}${mib(peak - floorPeak)} MiB, ratio ${(peak / floorPeak).toFixed(2)}`);
// The tab's memory of the goal: its footprint, as Chromium's task manager shows it.
const footprint = medianOf(results, 'footprint'), floorFootprint = medianOf(floors, 'footprint');
const overMB = (footprint - floorFootprint) * 1024 / 1e6;
console.log(`the tab's memory footprint (RssAnon + VmSwap): ${mib(footprint)} MiB; ` +
            `the floor page ${mib(floorFootprint)} MiB, ${overMB >= 0 ? '+' : ''}${overMB.toFixed(1)} MB`);
// The goals, each as "goal: WHAT at most LIMIT UNIT, measured FIGURE: met" (bench/figures.sh reads them).
const goal = (what, limit, figure, unit) =>
    console.log(`goal: ${what} at most ${limit} ${unit}, measured ${figure} ${unit}: ${Number(figure) <= limit ? 'met' : 'NOT met'}`);
goal('first frame', 2000, firstFrame.toFixed(0), 'ms');
goal('first frame over the floor\'s', 3, (firstFrame / floorFrame).toFixed(2), 'times');
goal('memory footprint over the floor\'s', 20, overMB.toFixed(1), 'MB');
