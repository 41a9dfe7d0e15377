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
// Emscripten canvas page takes on the same link. Median of RUNS fresh profiles.
//   node bench/web_first_visit.mjs SERVER_PORT FLOOR_PORT MODULES_FOLDER RUNS
import http from 'node:http';

import { inFreshBrowser, median } from './web_browser.mjs';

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
        let sent = until(start).then(() => response.writeHead(answer.statusCode, answer.headers));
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

const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, hasTouch: true };
const once = page => inFreshBrowser(modules, phone, async tab => {
    counted = 0;
    requests = 0;
    linkFreeAt = 0;
    const devtools = await tab.context().newCDPSession(tab);
    await devtools.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
    await tab.goto(url + page);
    const firstFrame = await tab.waitForFunction(() => window.calculatorPage.firstFrameMs,
                                                 null, { timeout: 60000 })
        .then(handle => handle.jsonValue());
    if (!page) {
        await tab.evaluate(() => navigator.serviceWorker.ready);
        await tab.waitForTimeout(2000);  // the worker's last fetches
    }
    return { firstFrame, bytes: counted, requests };
});

const results = [], floors = [];
for (let i = 0; i < Number(runs); ++i) {
    results.push(await once(''));
    floors.push(await once('floor/'));
}
proxy.closeAllConnections();
proxy.close();
console.log(`first visit on the wire: ${(median(results.map(r => r.bytes)) / 1024).toFixed(0)} KB ` +
            `in ${median(results.map(r => r.requests))} requests (median of ${runs})`);
const firstFrame = median(results.map(r => r.firstFrame)), floorFrame = median(floors.map(r => r.firstFrame));
console.log(`first frame at 1.6 Mbit/s, 150 ms, CPU ${cpuSlowdown}x slower: ` +
            `${firstFrame.toFixed(0)} ms; the floor page ${floorFrame.toFixed(0)} ms ` +
            `(${(median(floors.map(r => r.bytes)) / 1024).toFixed(0)} KB), ratio ${(firstFrame / floorFrame).toFixed(1)}`);
