// The calculator's page in Debian's Chromium, driven headless: what it shows is
// compared with the headless host's capture after the same keys. Run by
// tests/web/run.sh, which builds the site and names what these tests need:
//   CALC_WEB_SITE         the built site (build-web/site)
//   CALC_KEYS             the key-script driver (build/calculator-keys)
//   CALC_BROWSER_MODULES  the folder whose node_modules hold playwright-core
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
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

// The site's server (web/serve.py) on a free port; stop() is the network going
// away. It tells the browser to keep nothing in its HTTP cache, so that a page
// seen offline can only have come from the service worker.
async function serve(folder = site, { store = false } = {}) {
    const server = spawn('python3', [path.join(source, 'web/serve.py'), folder, '--port', '0',
                                     ...(store ? [] : ['--no-store'])],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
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
// The browser's language is Russian unless a test says otherwise: the captures
// of calculator-keys it is compared with are the program's own texts.
async function openBrowser({ clipboard = true, siteData = true, viewport = { width: 412, height: 915 },
                             deviceScaleFactor = 2, locale = 'ru-RU' } = {}) {
    const profile = fs.mkdtempSync(path.join(work, 'profile-'));
    if (!siteData) {  // the user's "Block sites from saving data", as the settings page sets it
        fs.mkdirSync(path.join(profile, 'Default'));
        fs.writeFileSync(path.join(profile, 'Default', 'Preferences'), JSON.stringify(
            { profile: { default_content_setting_values: { cookies: 2 } } }));
    }
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update',
                  '--disable-sync'];
    if (process.getuid && process.getuid() === 0)
        args.push('--no-sandbox');  // Chromium's sandbox refuses to run as root
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.CALC_CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args,
        viewport,
        deviceScaleFactor,
        locale,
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
function capture(words, { sp2002 = false, config = null, lang = 'C.UTF-8' } = {}) {
    const png = path.join(work, `capture-${Math.random().toString(36).slice(2)}.png`);
    const args = [...(sp2002 ? ['--sp2002'] : []), ...(config ? ['--config', config] : []),
                  '--png', png, ...words];
    const env = { ...process.env, LC_ALL: lang, LANGUAGE: '' };
    execFileSync(keysDriver, args, { stdio: ['ignore', 'ignore', 'inherit'], env });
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

// Waits until an async function in the page answers true (waitForFunction
// takes the promise itself for true).
async function waitInPage(page, fn, what) {
    for (const deadline = Date.now() + 10000; Date.now() < deadline;) {
        if (await page.evaluate(fn))
            return;
        await page.waitForTimeout(50);
    }
    assert.fail(`${what}: not so within 10 s`);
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

// The rows of the screen as the page gives them to screen readers.
async function screenRows(page) {
    return page.locator('#screen-text p').allTextContents();
}

async function expectRow(page, row, what) {
    let rows = [];
    for (const deadline = Date.now() + 5000; Date.now() < deadline;) {
        rows = await screenRows(page);
        if (rows.some(r => r.split(' ').includes(row)))
            return;
        await page.waitForTimeout(50);
    }
    assert.fail(`${what}: no row of the screen reads ${row}: ${JSON.stringify(rows)}`);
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

test('a setting stays in force after the exit command and after a reload right after the change', async () => {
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

        // Grouping off, and the page reloaded a moment later, with nothing said to it.
        await type(page, ['soft2', '4']);
        await page.waitForTimeout(300);
        await page.reload();
        await page.waitForFunction(() => window.calculatorPage && window.calculatorPage.frames > 0);
        await type(page, digits);
        await expectScreen(page, plain, 'no grouping after a reload 300 ms after the change');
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
        // The worker keeps the page's own files once the page has named them, and
        // the skins arrive after the first frame.
        await waitInPage(page, async () => !!(await caches.match(location.href)) &&
                                           window.calculatorPage.skinsLaidOut, 'the first visit kept');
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
        await waitInPage(page, async () => (await navigator.clipboard.readText()) === '5', 'copied');
        await page.keyboard.press('Control+C');  // the desktop's shortcut copies too
        await page.evaluate(() => navigator.clipboard.writeText('x'));
        await page.keyboard.press('Control+C');
        await waitInPage(page, async () => (await navigator.clipboard.readText()) === '5', 'copied');
        assert.deepEqual(browser.problems, []);
        await browser.close();

        browser = await openBrowser({ clipboard: false });
        const refused = await browser.page();
        await load(refused, server.url(''));
        await type(refused, ['7', 'soft1', '5']);  // Functions, Paste
        await expectScreen(refused, capture(['7', 'soft1', '5']), 'a paste without permission');
        await refused.getByText('Браузер не дал прочитать буфер обмена').waitFor();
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

// ---- as a phone user meets it ---------------------------------------------------------

// The calculator's page loaded in a browser of its own (openBrowser's options),
// handed to body; then the browser is checked for console errors and closed.
async function onPage(options, body) {
    const server = await serve();
    const browser = await openBrowser(options);
    try {
        const page = await browser.page();
        await load(page, server.url(''));
        await body(page);
        assert.deepEqual(browser.problems, []);
    } finally {
        await browser.close();
        await server.stop();
    }
}

test('a precision change survives a reload 300 ms later', async () => {
    const config = fs.mkdtempSync(path.join(work, 'config-'));
    const change = ['soft2', '3', 'left', 'soft1'];  // Settings, Precision, one less, Ok
    capture(change, { config });
    const expected = capture(['up', '7'], { config });  // pi at that precision
    await onPage({}, async page => {
        await type(page, change);
        await page.waitForTimeout(300);
        await page.reload();
        await page.waitForFunction(() => window.calculatorPage && window.calculatorPage.frames > 0);
        await type(page, ['up', '7']);
        await expectScreen(page, expected, 'the precision after the reload');
    });
});

test('with site data blocked the calculator runs and says the files will not last', async () => {
    await onPage({ siteData: false }, async page => {
        await page.getByText('Браузер не даёт хранить файлы').waitFor();
        await type(page, sum);
        await expectScreen(page, capture(sum), 'without storage');
    });
});

test('the desktop keys: 2.5*4= gives 10 and the screen-reader mirror reads it', async () => {
    await onPage({}, async page => {
        await page.keyboard.type('2.5*4=');
        await expectRow(page, '10', 'after 2.5*4=');
        assert.equal(await page.locator('#screen-text').getAttribute('aria-live'), 'polite');
        // The numeric keypad's operators and Enter, and Delete clearing.
        await page.keyboard.press('Delete');
        for (const key of ['Numpad9', 'NumpadDivide', 'Numpad4', 'NumpadEnter'])
            await page.keyboard.press(key);
        await expectRow(page, '2.25', 'after 9 / 4 Enter on the numeric keypad');
    });
});

test('with an English browser the screen, its mirror for screen readers and the page speak English', async () => {
    await onPage({ locale: 'en-US' }, async page => {
        await type(page, ['soft1']);
        await expectScreen(page, capture(['soft1'], { lang: 'en_US.UTF-8' }), 'F1 in English');
        await expectRow(page, 'Functions', 'the soft key read out');
        assert.equal(await page.locator('#keypad').getAttribute('aria-label'), 'Phone keys');
        assert.equal(await page.locator('html').getAttribute('lang'), 'en');
        assert.match(await page.locator('link[rel="manifest"]').getAttribute('href'), /\.en\.webmanifest$/);
    });
});

test('keys are buttons: a click, Enter and Space on a focused key type it', async () => {
    await onPage({}, async page => {
        await page.locator('#keypad [data-vk="55"]').evaluate(b => b.click());  // 7
        await page.locator('#keypad [data-vk="56"]').focus();
        await page.keyboard.press('Enter');  // 8
        await page.locator('#keypad [data-vk="57"]').focus();
        await page.keyboard.press('Space');  // 9
        await expectScreen(page, capture(['7', '8', '9']), 'after a click, Enter and Space');
        await expectRow(page, '789', 'the mirror after 7 8 9');
    });
});

test('taps on the screen: the soft-key label opens the menu, the keypad picture types, an item is chosen', async () => {
    await onPage({}, async page => {
        const box = await page.locator('#screen').boundingBox();
        const at = (x, y) => page.touchscreen.tap(box.x + (x + 0.5) * box.width / 176,
                                                  box.y + (y + 0.5) * box.height / 220);
        await at(30, 210);  // "Функции"
        await expectScreen(page, capture(['soft1']), 'the tapped soft key');
        await expectRow(page, 'Выход', 'the open menu as text');
        await at(88, 64);  // the 2 of the keypad picture, under the menu: closes it
        await at(88, 64);  // and now presses it
        await expectScreen(page, capture(['2']), 'the tapped 2 of the keypad picture');
        await expectRow(page, '2', 'the number after the tap');
        await at(30, 210);
        await expectRow(page, 'Выход', 'the menu again');
        await at(40, 188);  // "6 Выход"
        await page.getByText('Калькулятор закрыт.').waitFor();
    });
});

// Whole device pixels per phone pixel, nothing to scroll, keys a thumb can hit
// and a screen at one CSS pixel per phone pixel or more.
const layouts = [
    // width height ratio  least key  least screen width (CSS px)
    [412, 915, 2.625, 48, 176],
    [360, 640, 3, 44, 176],
    [320, 568, 2, 32, 176],
    [915, 412, 2.625, 44, 176],
    [640, 360, 1, 44, 176],
    [640, 360, 3, 44, 176],
    [1024, 1366, 2, 48, 176],
];
for (const [width, height, ratio, leastKey, leastScreen] of layouts) {
    test(`the layout at ${width}x${height}@${ratio}`, async () => {
        await onPage({ viewport: { width, height }, deviceScaleFactor: ratio }, async page => {
            const seen = await page.evaluate(() => {
                const canvas = document.getElementById('screen');
                const r = canvas.getBoundingClientRect();
                const keys = [...document.querySelectorAll('#keypad [data-vk]')].map(k => {
                    const b = k.getBoundingClientRect();
                    return Math.min(b.width, b.height);
                });
                const root = document.scrollingElement;
                return { factor: r.width * devicePixelRatio / canvas.width,
                         factorY: r.height * devicePixelRatio / canvas.height,
                         cssWidth: r.width, bottom: Math.max(...[...document.querySelectorAll('.key')]
                             .map(k => k.getBoundingClientRect().bottom)),
                         scrolls: root.scrollHeight > innerHeight || root.scrollWidth > innerWidth,
                         leastKey: Math.min(...keys) };
            });
            // Layout keeps sizes in 1/64 CSS px; the device-pixel size is whole and
            // a whole number of device pixels per phone pixel.
            for (const factor of [seen.factor, seen.factorY])
                assert.ok(Math.abs(factor - Math.round(factor)) * 176 < 0.1 && factor >= 1,
                          `device pixels per phone pixel: ${factor}`);
            assert.equal(Math.round(seen.factorY), Math.round(seen.factor));
            assert.equal(seen.scrolls, false, 'the page scrolls');
            assert.ok(seen.bottom <= height, `a key is below the view: ${seen.bottom}`);
            assert.ok(seen.leastKey >= leastKey, `a key of ${seen.leastKey} CSS px`);
            assert.ok(seen.cssWidth >= leastScreen, `the screen is ${seen.cssWidth} CSS px wide`);
        });
    });
}

// A proxy in front of the server that counts what goes through it, by path.
async function countingProxy(server) {
    const target = new URL(server.url(''));
    const seen = [];
    const proxy = http.createServer((request, response) => {
        const upstream = http.request({ host: target.hostname, port: target.port, path: request.url,
                                        method: request.method, headers: request.headers }, answer => {
            const entry = { path: request.url, status: answer.statusCode,
                            bytes: JSON.stringify(answer.headers).length };
            seen.push(entry);
            response.writeHead(answer.statusCode, answer.headers);
            answer.on('data', chunk => { entry.bytes += chunk.length; });
            answer.pipe(response);
        });
        request.pipe(upstream);
    });
    await new Promise(resolve => proxy.listen(0, '127.0.0.1', resolve));
    return {
        url: page => `http://127.0.0.1:${proxy.address().port}/${page}`,
        seen,
        close: () => new Promise(resolve => proxy.close(resolve)),
    };
}

test('a first visit fetches each file once, compressed, and not the other page\'s program', async () => {
    const server = await serve(site, { store: true });  // as a real host: the browser may keep files
    const proxy = await countingProxy(server);
    const browser = await openBrowser();
    try {
        const page = await browser.page();
        await load(page, proxy.url(''));
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.waitForTimeout(1000);  // the worker's own fetches
        const paths = proxy.seen.filter(s => s.status !== 304).map(s => s.path);
        assert.deepEqual(paths.filter((p, i) => paths.indexOf(p) !== i), [], 'fetched twice');
        assert.deepEqual(paths.filter(p => p.includes('sp2002.js') || p.includes('sp2002.wasm')), []);
        const total = proxy.seen.reduce((sum, s) => sum + s.bytes, 0);
        assert.ok(total <= 600 * 1024, `${total} bytes on the wire`);
        assert.deepEqual(browser.problems, []);
    } finally {
        await browser.close();
        await proxy.close();
        await server.stop();
    }
});
