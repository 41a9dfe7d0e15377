// Time from navigation to the page's first frame on the canvas, in Debian's
// Chromium driven headless: the first visit (everything from the server) and
// a later one (from the service worker's cache), median of RUNS fresh profiles.
//   node bench/web_first_frame.mjs SITE_URL MODULES_FOLDER RUNS
import { inFreshBrowser, median } from './web_browser.mjs';

const [url, modules, runs = '9'] = process.argv.slice(2);

const once = () => inFreshBrowser(modules, { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2 },
                                  async page => {
    const firstFrame = async () => {
        await page.goto(url);
        // performance.now() counts from the navigation's start.
        return page.waitForFunction(() => window.calculatorPage.firstFrameMs)
            .then(handle => handle.jsonValue());
    };
    const first = await firstFrame();
    await page.evaluate(() => navigator.serviceWorker.ready);
    while (!await page.evaluate(async () => !!(await caches.match(location.href))))
        await page.waitForTimeout(50);  // the worker keeps the page's own files
    const cached = await firstFrame();
    return { first, cached };
});

const results = [];
for (let i = 0; i < Number(runs); ++i)
    results.push(await once());
console.log(`first visit:  ${median(results.map(r => r.first)).toFixed(0)} ms (median of ${runs})`);
console.log(`later visit:  ${median(results.map(r => r.cached)).toFixed(0)} ms (service worker's cache)`);
