// Time from navigation to the page's first frame on the canvas, in Debian's
// Chromium driven headless: the first visit (everything from the server) and
// a later one (from the service worker's cache), median of RUNS fresh profiles.
//   node bench/web_first_frame.mjs SITE_URL MODULES_FOLDER RUNS
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

const [url, modules, runs = '9'] = process.argv.slice(2);
const { chromium } = createRequire(path.join(modules, '/'))('playwright-core');

async function once() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'calc-web-bench-'));
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
    if (process.getuid() === 0)
        args.push('--no-sandbox');
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: '/usr/bin/chromium', headless: true, args,
        viewport: { width: 412, height: 915 }, deviceScaleFactor: 2,
    });
    try {
        const page = context.pages()[0] || await context.newPage();
        const firstFrame = async () => {
            await page.goto(url);
            // performance.now() counts from the navigation's start.
            return page.waitForFunction(() => window.calculatorPage.firstFrameMs)
                .then(handle => handle.jsonValue());
        };
        const first = await firstFrame();
        await page.evaluate(() => navigator.serviceWorker.ready);
        const cached = await firstFrame();
        return { first, cached };
    } finally {
        await context.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

const median = values => [...values].sort((a, b) => a - b)[values.length >> 1];
const results = [];
for (let i = 0; i < Number(runs); ++i)
    results.push(await once());
console.log(`first visit:  ${median(results.map(r => r.first)).toFixed(0)} ms (median of ${runs})`);
console.log(`later visit:  ${median(results.map(r => r.cached)).toFixed(0)} ms (service worker's cache)`);
