// The calculator's page in Debian's Chromium, driven headless: what it shows is
// compared with the headless host's capture after the same keys. Run by
// tests/web/run.sh, which builds the site and names what these tests need:
//   CALC_WEB_SITE         the built site (build-web/site)
//   CALC_KEYS             the key-script driver (build/calculator-keys)
//   CALC_BROWSER_MODULES  the folder whose node_modules hold playwright-core
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { compareScreens, readPng } from './screen.mjs';

const site = process.env.CALC_WEB_SITE;
const source = fileURLToPath(new URL('../..', import.meta.url));
const keysDriver = process.env.CALC_KEYS;
const require = createRequire(path.join(process.env.CALC_BROWSER_MODULES, '/'));
const { chromium } = require('playwright-core');

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'calc-web-test-'));
process.on('exit', () => fs.rmSync(work, { recursive: true, force: true }));

// ---- the site, the browser, the headless captures ------------------------------------

// Python's http.server on a free port; stop() is the network going away. It tells
// the browser to keep nothing in its HTTP cache, so that a page seen offline can
// only have come from the service worker.
const noStoreServer = `
import functools, http.server, sys
class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header('Cache-Control', 'no-store')
        super().end_headers()
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0),
                                         functools.partial(Handler, directory=sys.argv[1]))
print('port', server.server_address[1], flush=True)
server.serve_forever()
`;
async function serve(folder = site) {
    const server = spawn('python3', ['-c', noStoreServer, folder], { stdio: ['ignore', 'pipe', 'inherit'] });
    const port = await new Promise((resolve, reject) => {
        let seen = '';
        server.stdout.on('data', chunk => {
            seen += chunk;
            const found = /port (\d+)/.exec(seen);
            if (found)
                resolve(Number(found[1]));
        });
        server.on('exit', code => reject(new Error('http.server ended: ' + code)));
    });
    return {
        url: page => `http://127.0.0.1:${port}/${page}`,
        stop: () => new Promise(resolve => {
            server.once('exit', resolve);
            server.kill();
        }),
    };
}

// A browser with a profile of its own, as a phone's user has: touch, a dense
// screen, and the clipboard allowed unless the test says otherwise.
async function openBrowser({ clipboard = true } = {}) {
    const profile = fs.mkdtempSync(path.join(work, 'profile-'));
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update',
                  '--disable-sync'];
    if (process.getuid && process.getuid() === 0)
        args.push('--no-sandbox');  // Chromium's sandbox refuses to run as root
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.CALC_CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args,
        viewport: { width: 412, height: 915 },
        deviceScaleFactor: 2,
        hasTouch: true,
        permissions: clipboard ? ['clipboard-read', 'clipboard-write'] : [],
    });
    const problems = [];
    const watch = page => {
        page.on('console', m => {
            // A page of the site that is no HTML page (shipped.json) asks for the site's icon.
            if (m.type() === 'error' && !m.location().url.endsWith('/favicon.ico'))
                problems.push(m.text());
        });
        page.on('pageerror', e => problems.push(e.message));
    };
    context.pages().forEach(watch);
    context.on('page', watch);
    return {
        context,
        problems,
        page: async () => context.pages()[0] || context.newPage(),
        close: () => context.close(),
    };
}

// The headless host's screen after the same key words (calculator-keys' words).
function capture(words, { sp2002 = false, config = null } = {}) {
    const png = path.join(work, `capture-${Math.random().toString(36).slice(2)}.png`);
    const args = [...(sp2002 ? ['--sp2002'] : []), ...(config ? ['--config', config] : []),
                  '--png', png, ...words];
    execFileSync(keysDriver, args, { stdio: ['ignore', 'ignore', 'inherit'] });
    return readPng(png);
}

async function screenOf(page) {
    const shown = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const rgb = [];
        for (let i = 0; i < data.length; i += 4)
            rgb.push(data[i], data[i + 1], data[i + 2]);
        return { width: canvas.width, height: canvas.height, rgb };
    });
    return { ...shown, rgb: Uint8Array.from(shown.rgb) };
}

// Waits until the canvas shows the expected screen (the program works between frames).
async function expectScreen(page, expected, what) {
    let last = null;
    for (const deadline = Date.now() + 5000; Date.now() < deadline;) {
        last = compareScreens(expected, await screenOf(page));
        if (last.sameSize && last.strayInk === 0)
            return;
        await page.waitForTimeout(50);
    }
    assert.fail(`${what}: the page's screen is not the headless capture: ${JSON.stringify(last)}`);
}

async function load(page, url) {
    await page.goto(url);
    await page.waitForFunction(() => window.calculatorPage && window.calculatorPage.frames > 0);
}

// ---- keys ---------------------------------------------------------------------------

const virtualKey = {
    soft1: 112, soft2: 113, talk: 114, back: 27, enter: 13,
    left: 37, up: 38, right: 39, down: 40, '*': 119, '#': 120,
};
const pcKey = {
    soft1: 'F1', soft2: 'F2', talk: 'F3', back: 'Escape', enter: 'Enter',
    left: 'ArrowLeft', up: 'ArrowUp', right: 'ArrowRight', down: 'ArrowDown', '*': 'F8', '#': 'F9',
};

async function tap(page, words) {
    for (const word of words) {
        const vk = virtualKey[word] ?? word.charCodeAt(0);
        await page.locator(`#keypad [data-vk="${vk}"]`).tap();
    }
}

async function type(page, words) {
    for (const word of words)
        await page.keyboard.press(pcKey[word] ?? word);
}

// 2, then + (key 1 on the layer Right selects), 3, Enter: 5.
const sum = ['2', 'right', '1', '3', 'enter'];

// ---- tests --------------------------------------------------------------------------

test('the page loads without console errors; taps and the keyboard compute 2 + 3 = 5', async () => {
    const server = await serve();
    const browser = await openBrowser();
    try {
        const page = await browser.page();
        await load(page, server.url(''));
        const expected = capture(sum);
        await tap(page, sum);
        await expectScreen(page, expected, 'after tapping the keys');
        await load(page, server.url('index.html'));
        await type(page, sum);
        await expectScreen(page, expected, 'after typing the keys');
        assert.equal(await page.title(), 'Vaze Dido');
        assert.deepEqual(browser.problems, []);
    } finally {
        await browser.close();
        await server.stop();
    }
});

test('F1 opens the functions menu and a digit chooses in it', async () => {
    const server = await serve();
    const browser = await openBrowser();
    try {
        const page = await browser.page();
        await load(page, server.url(''));
        await type(page, ['soft1']);
        await expectScreen(page, capture(['soft1']), 'F1');
        await type(page, ['3']);
        await expectScreen(page, capture(['soft1', '3']), 'F1 3');
        await type(page, ['3']);
        await expectScreen(page, capture(['soft1', '3', '3']), 'F1 3 3');
        assert.deepEqual(browser.problems, []);
    } finally {
        await browser.close();
        await server.stop();
    }
});

test('a setting stays in force after the exit command and after the page is hidden', async () => {
    const server = await serve();
    const browser = await openBrowser();
    const config = fs.mkdtempSync(path.join(work, 'config-'));
    const digits = ['1', '2', '3', '4', '5', '6', '7'];
    try {
        const grouped = (capture(['soft2', '4', 'soft1', '6'], { config }), capture(digits, { config }));
        const plain = capture(digits);
        const page = await browser.page();
        await load(page, server.url(''));
        await type(page, ['soft2', '4', 'soft1', '6']);  // digit grouping on, then Exit
        await page.getByText('Калькулятор закрыт.').waitFor();
        await load(page, server.url(''));
        await type(page, digits);
        await expectScreen(page, grouped, 'grouping after Exit and a reload');

        // Grouping off, then the page hidden. Headless Chromium keeps every page
        // visible, so the test makes the change of state the browser would.
        await type(page, ['soft2', '4']);
        await expectScreen(page, capture(['soft2', '4', '1', '2', '3', '4', '5', '6', '7',
                                          'soft2', '4']), 'grouping off');
        const flushes = await page.evaluate(() => window.calculatorPage.flushes);
        await page.evaluate(() => {
            Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
            document.dispatchEvent(new Event('visibilitychange'));
        });
        await page.waitForFunction(n => window.calculatorPage.flushes > n, flushes);
        await load(page, server.url(''));
        await type(page, digits);
        await expectScreen(page, plain, 'no grouping after hiding and a reload');
        assert.deepEqual(browser.problems, []);
    } finally {
        await browser.close();
        await server.stop();
    }
});

test('after the first visit the page loads and works with the network gone', async () => {
    const server = await serve();
    const browser = await openBrowser();
    try {
        const page = await browser.page();
        await load(page, server.url(''));
        await page.evaluate(() => navigator.serviceWorker.ready);
        await server.stop();
        await browser.context.setOffline(true);
        await load(page, server.url(''));
        await type(page, sum);
        await expectScreen(page, capture(sum), 'offline');
        assert.deepEqual(browser.problems, []);
    } finally {
        await browser.close();
    }
});

test('copy puts the number on the clipboard; a refused read pastes nothing', async () => {
    const server = await serve();
    let browser = await openBrowser();
    try {
        const page = await browser.page();
        await load(page, server.url(''));
        await type(page, [...sum, 'soft1', '4']);  // Functions, Copy
        await page.waitForFunction(async () => (await navigator.clipboard.readText()) === '5');
        await page.keyboard.press('Control+C');  // the desktop's shortcut copies too
        await page.evaluate(() => navigator.clipboard.writeText('x'));
        await page.keyboard.press('Control+C');
        await page.waitForFunction(async () => (await navigator.clipboard.readText()) === '5');
        assert.deepEqual(browser.problems, []);
        await browser.close();

        browser = await openBrowser({ clipboard: false });
        const refused = await browser.page();
        await load(refused, server.url(''));
        await type(refused, ['7', 'soft1', '5']);  // Functions, Paste
        await expectScreen(refused, capture(['7', 'soft1', '5']), 'a paste without permission');
        assert.deepEqual(browser.problems, []);
    } finally {
        await browser.close();
        await server.stop();
    }
});

test('a second tab offers to take over; the first then saves and steps aside', async () => {
    const server = await serve();
    const browser = await openBrowser();
    const config = fs.mkdtempSync(path.join(work, 'config-'));
    const digits = ['1', '2', '3', '4', '5', '6', '7'];
    try {
        const first = await browser.page();
        await load(first, server.url(''));
        await type(first, ['soft2', '4']);  // digit grouping on, not saved yet

        const second = await browser.context.newPage();
        await second.goto(server.url('sp2002.html'));  // the other build shares the files
        const takeOver = second.getByRole('button', { name: 'Открыть здесь' });
        await takeOver.waitFor();
        await second.getByText('Калькулятор открыт в другой вкладке.').waitFor();
        await takeOver.click();
        await second.waitForFunction(() => window.calculatorPage.frames > 0);
        await first.getByText('Калькулятор открыт в другой вкладке.').waitFor();

        capture(['soft2', '4', 'soft1', '6'], { sp2002: true, config });
        await type(second, digits);
        await expectScreen(second, capture(digits, { sp2002: true, config }),
                           'the second tab with the first tab\'s setting');
        assert.deepEqual(browser.problems, []);
    } finally {
        await browser.close();
        await server.stop();
    }
});

// ---- the shipped program folder -----------------------------------------------------

// A copy of the site that ships these files (name: text) in its program folder;
// with copy given, that copy becomes the next version of its site.
function siteShipping(files, copy = null) {
    if (!copy) {
        copy = fs.mkdtempSync(path.join(work, 'site-'));
        fs.cpSync(site, copy, { recursive: true });
    }
    const data = fs.mkdtempSync(path.join(work, 'data-'));
    for (const [name, text] of Object.entries(files))
        fs.writeFileSync(path.join(data, name), text);
    const faces = fs.readdirSync(path.join(site, 'fonts')).map(f => path.join(site, 'fonts', f));
    execFileSync('node', [path.join(source, 'web/make_site.mjs'), '--site', copy,
                          '--page', path.join(source, 'web/site'),
                          '--icon', path.join(site, 'icon-512.png'),
                          '--faces', ...faces,
                          '--shipped', ...Object.keys(files).map(n => path.join(data, n))]);
    return copy;
}

// The program folder as the browser's storage holds it, read from a page of the
// site that is not the calculator (name: text).
async function storedProgramFolder(page) {
    return page.evaluate(() => new Promise((resolve, reject) => {
        const open = indexedDB.open('/calculator');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
            const files = {};
            const store = open.result.transaction('FILE_DATA').objectStore('FILE_DATA');
            store.openCursor().onsuccess = e => {
                const cursor = e.target.result;
                if (!cursor) {
                    open.result.close();
                    resolve(files);
                    return;
                }
                const prefix = '/calculator/program/';
                if (cursor.key.startsWith(prefix) && cursor.value.contents)
                    files[cursor.key.slice(prefix.length)] = new TextDecoder().decode(cursor.value.contents);
                cursor.continue();
            };
        };
    }));
}

// What the user does to a file between visits (the list dialogs rewrite list files).
async function editStoredFile(page, name, text) {
    await page.evaluate(([name, text]) => new Promise((resolve, reject) => {
        const open = indexedDB.open('/calculator');
        open.onsuccess = () => {
            const t = open.result.transaction('FILE_DATA', 'readwrite');
            const key = '/calculator/program/' + name;
            t.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644,
                                             contents: new TextEncoder().encode(text) }, key);
            t.oncomplete = () => { open.result.close(); resolve(); };
            t.onerror = () => reject(t.error);
        };
    }), [name, text]);
}

test('shipped files reach the program folder; a newer page never replaces a changed one', async () => {
    const browser = await openBrowser();
    const copy = siteShipping({ 'kept.txt': 'kept 1', 'updated.txt': 'updated 1' });
    const server = await serve(copy);
    try {
        const calculator = await browser.page();
        await load(calculator, server.url(''));
        await calculator.close();  // gone with its last write, as a closed tab is
        const page = await browser.context.newPage();
        await page.goto(server.url('shipped.json'));  // the same site, without the calculator
        assert.deepEqual(await storedProgramFolder(page),
                         { 'kept.txt': 'kept 1', 'updated.txt': 'updated 1' });
        await editStoredFile(page, 'kept.txt', 'my own');
        // The next page version; its worker takes over at once in real use, here
        // the old one is simply gone.
        await page.evaluate(async () => {
            for (const r of await navigator.serviceWorker.getRegistrations())
                await r.unregister();
            for (const name of await caches.keys())
                await caches.delete(name);
        });
        siteShipping({ 'kept.txt': 'kept 2', 'updated.txt': 'updated 2', 'new.txt': 'new 2' }, copy);
        const next = await browser.context.newPage();
        await load(next, server.url(''));
        const expected = { 'kept.txt': 'my own', 'updated.txt': 'updated 2', 'new.txt': 'new 2' };
        let stored = null;
        for (const deadline = Date.now() + 5000; Date.now() < deadline;) {
            stored = await storedProgramFolder(page);  // written back once the program waits
            if (stored['new.txt'])
                break;
            await page.waitForTimeout(50);
        }
        assert.deepEqual(stored, expected);
        assert.deepEqual(browser.problems, []);
    } finally {
        await browser.close();
        await server.stop();
    }
});
