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
        assert.equal(await page.title(), 'Калькулятор — Vaze Dido');  // the program, then its skin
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
        // The worker keeps the files the page fetched before it took the page
        // once the page has named them, after the skins (which follow the first frame).
        await waitInPage(page, () => window.calculatorPage.offlineKept, 'the first visit kept');
        await server.stop();
        await browser.context.setOffline(true);
        await load(page, server.url(''));
        await type(page, sum);
        await expectScreen(page, capture(sum), 'offline');
        // The other program, never opened online, has nothing kept: it says so.
        await page.goto(server.url('sp2002.html')).catch(() => {});
        await page.getByText('Откройте её один раз, когда сеть есть').waitFor();
        assert.deepEqual(browser.problems.filter(p => !/503/.test(p)), []);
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

// The program judges the paste (in Hex "abc" is a number); the page shows its
// word where the desktop's status line shows it, in a live region.
test('a paste that holds no number keeps the number, and the status line says why', async () => {
    const server = await serve();
    const browser = await openBrowser();
    try {
        const page = await browser.page();
        await load(page, server.url(''));
        const status = page.getByRole('status').filter({ hasText: 'Вставка: не число' });
        await page.evaluate(() => navigator.clipboard.writeText('abc'));
        await type(page, ['7', 'soft1', '5']);  // Functions, Paste
        await status.waitFor();
        await expectScreen(page, capture(['7']), 'after pasting abc over 7');
        await expectRow(page, '7', 'the mirror after the refused paste');

        await type(page, ['8']);  // the next key that does something puts the word away
        await status.waitFor({ state: 'detached' });

        await type(page, ['soft1', '3', '3', 'soft1', '5']);  // Hex, then the same paste
        await expectScreen(page, capture(['7', '8', 'soft1', '3', '3', 'text=abc']), 'abc pasted in Hex');
        assert.equal(await status.count(), 0);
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

// What the user does to a file between visits (the list dialogs rewrite list
// files); name is in the program folder unless a folder of the storage is given.
async function editStoredFile(page, name, text, folder = 'program') {
    await page.evaluate(([name, text, folder]) => new Promise((resolve, reject) => {
        const open = indexedDB.open('/calculator');
        open.onsuccess = () => {
            const t = open.result.transaction('FILE_DATA', 'readwrite');
            const key = `/calculator/${folder}/${name}`;
            t.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644,
                                             contents: new TextEncoder().encode(text) }, key);
            t.oncomplete = () => { open.result.close(); resolve(); };
            t.onerror = () => reject(t.error);
        };
    }), [name, text, folder]);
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

// Where each key of the keypad lies (CSS px), by its phone key.
async function keyBoxes(page) {
    return page.evaluate(() => Object.fromEntries([...document.querySelectorAll('#keypad [data-vk]')]
        .map(k => { const b = k.getBoundingClientRect(); return [k.dataset.vk, [b.x, b.y, b.width, b.height]]; })));
}

test('with site data blocked the calculator runs, says the files will not last and moves no key', async () => {
    const small = { viewport: { width: 320, height: 568 } };
    let boxes = null;
    await onPage(small, async page => { boxes = await keyBoxes(page); });
    await onPage({ ...small, siteData: false }, async page => {
        const note = page.getByText('Браузер не даёт хранить файлы');
        await note.waitFor();
        assert.deepEqual(await keyBoxes(page), boxes);
        await type(page, sum);
        await expectScreen(page, capture(sum), 'without storage');
        await note.tap();  // read: put away
        await note.waitFor({ state: 'hidden' });
        assert.deepEqual(await keyBoxes(page), boxes);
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
        assert.equal(await page.getByRole('button', { name: 'Tape' }).count(), 1);
        assert.equal(await page.locator('html').getAttribute('lang'), 'en');
        assert.match(await page.locator('link[rel="manifest"]').getAttribute('href'), /\.en\.webmanifest$/);
    });
});

test('a screen reader is told what is selected in a menu, a submenu and a dialog', async () => {
    await onPage({}, async page => {
        // What the accessibility tree says is selected, and the row marked current.
        const choice = page.getByRole('status', { name: 'Выбрано' });
        const expectChoice = async (said, what) => {
            for (const deadline = Date.now() + 5000; Date.now() < deadline;) {
                if ((await choice.ariaSnapshot()).endsWith(`: ${said}`))
                    break;
                await page.waitForTimeout(50);
            }
            assert.equal(await choice.ariaSnapshot(), `- status "Выбрано": ${said}`, what);
        };
        const currentRow = () => page.locator('#screen-text p[aria-current="true"]').textContent();
        await type(page, ['soft1']);
        await expectChoice('Валюта', 'the menu opened');
        await type(page, ['down']);
        await expectChoice('Константы', 'Down in the menu');
        assert.equal(await currentRow(), '2 Константы');
        // A submenu's rows are its own, not its parent's numbers beside them.
        await type(page, ['down', 'right', 'down']);
        await expectChoice('Дес. экспон.', 'Down in the submenu');
        const rows = await screenRows(page);
        assert.deepEqual(rows.slice(-4), ['1 Десятичное', '2 Дес. экспон.', '3 Шестнад.', '4 Двоичное']);
        assert.equal(await currentRow(), '2 Дес. экспон.');
        // The font dialog: its list's item, then the check box and its state.
        await type(page, ['back', 'back', 'back', 'soft2', '2']);
        await expectChoice('Нормальный', 'the font dialog');
        await type(page, ['down']);
        await expectChoice('Жирный, не отмечен', 'the check box');
        await page.keyboard.press('Space');
        await expectChoice('Жирный, отмечен', 'the check box ticked');
        await expectRow(page, 'отмечен', 'the check box row with its state');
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

// Taps as fast thumbs make them on a slow phone: 20 ms apart, each held a
// moment, the CPU slowed four times, sent without waiting for the page, so the
// clicks the browser makes of them arrive late, after the next taps' pointerups.
async function fastTaps(page, words) {
    const devtools = await page.context().newCDPSession(page);
    await devtools.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const centres = {};
    for (const word of new Set(words)) {
        const vk = virtualKey[word] ?? word.charCodeAt(0);
        const box = await page.locator(`#keypad [data-vk="${vk}"]`).boundingBox();
        centres[word] = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    }
    const sent = [];
    for (const word of words) {
        const point = { ...centres[word], id: 1 };
        sent.push(devtools.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] }));
        await new Promise(resolve => setTimeout(resolve, 2));
        sent.push(devtools.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }));
        await new Promise(resolve => setTimeout(resolve, 18));
    }
    await Promise.all(sent);
    await devtools.send('Emulation.setCPUThrottlingRate', { rate: 1 });
}

test('forty fast taps at a slowed CPU press forty keys', async () => {
    // 1, then + 1 (Right selects + on key 1) thirteen times, then OK: 14.
    const words = ['1', ...Array(13).fill(['right', '1', '1']).flat(), 'enter'];
    await onPage({}, async page => {
        await fastTaps(page, words);
        await expectScreen(page, capture(words), 'after 41 fast taps');
        await expectRow(page, '14', 'the sum');
    });
});

// The canvas as the screenshot shows it, read back at device resolution: every
// device pixel of it against the phone pixel it stands for (the canvas's own).
async function devicePixelsOff(page) {
    const seen = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const r = canvas.getBoundingClientRect();
        return { left: r.left * devicePixelRatio, top: r.top * devicePixelRatio,
                 factor: r.width * devicePixelRatio / canvas.width };
    });
    const phone = await screenOf(page);
    const file = path.join(work, `shot-${Math.random().toString(36).slice(2)}.png`);
    fs.writeFileSync(file, await page.screenshot({ scale: 'device' }));
    const shot = readPng(file);
    const factor = Math.round(seen.factor), left = Math.round(seen.left), top = Math.round(seen.top);
    let off = 0;
    for (let y = 0; y < phone.height * factor; ++y)
        for (let x = 0; x < phone.width * factor; ++x) {
            const s = ((top + y) * shot.width + left + x) * 3;
            const p = (Math.floor(y / factor) * phone.width + Math.floor(x / factor)) * 3;
            if (shot.rgb[s] !== phone.rgb[p] || shot.rgb[s + 1] !== phone.rgb[p + 1] ||
                shot.rgb[s + 2] !== phone.rgb[p + 2])
                ++off;
        }
    return off;
}

// Every key, each tapped where it is, and the screen they leave.
const everyKey = ['1', '2', '3', '4', '5', '6', '7', '8', '9', '*', '0', '#',
                  'soft1', 'down', 'up', 'back', 'soft2', 'back', 'left', 'right', 'talk', 'enter', 'back'];

// Whole device pixels per phone pixel, nothing to scroll, keys a thumb can hit
// and a screen at one CSS pixel per phone pixel or more where there is room.
// A browser zoomed to 200 % is a page half the size in CSS pixels at twice the
// ratio (412x915@2.625 zoomed: 206x458@5.25). Where the keypad is at its least
// width (beside it the screen and, in a wide window, the tape take the rest)
// its narrowest key is its least size to within a pixel: there a layout that
// counts the keypad's width short shows a key under that size.
const layouts = [
    // width height ratio  least key  least factor  exact  every key tapped  keypad at its least width
    [412, 915, 2.625, 48, 5, true, false, false],
    [390, 844, 3, 48, 5, true, false, false],
    [360, 640, 3, 44, 3, true, false, false],
    [320, 568, 2, 32, 2, true, false, false],
    [915, 412, 2.625, 44, 4, true, false, true],   // the tape beside
    [640, 360, 1, 44, 1, true, false, false],
    [634, 360, 1, 44, 1, true, false, true],       // the screen as wide as the room the keys leave
    [640, 360, 3, 44, 3, true, true, false],
    [568, 320, 2, 32, 2, true, false, false],
    [1024, 1366, 2, 48, 5, true, false, false],
    [1280, 800, 1, 44, 3, true, false, true],      // the tape beside
    [1280, 720, 1.5, 44, 4, true, false, true],    // 1920x1080 at 150 %, the tape beside
    [206, 458, 5.25, 32, 2, true, true, false],    // 412x915 at 200 %
    [180, 320, 6, 24, 1, false, true, false],      // 360x640 at 200 %: room for factor 1 only, scaled down
    [640, 400, 2, 44, 2, true, false, false],      // a 1280x800 window at 200 %
];
for (const [width, height, ratio, leastKey, leastFactor, exact, tapAll, tight] of layouts) {
    test(`the layout at ${width}x${height}@${ratio}`, async () => {
        await onPage({ viewport: { width, height }, deviceScaleFactor: ratio }, async page => {
            const seen = await page.evaluate(() => {
                const canvas = document.getElementById('screen');
                const r = canvas.getBoundingClientRect();
                const keys = [...document.querySelectorAll('#keypad [data-vk]')]
                    .map(k => k.getBoundingClientRect());
                const root = document.scrollingElement;
                return { factor: r.width * devicePixelRatio / canvas.width,
                         factorY: r.height * devicePixelRatio / canvas.height,
                         outside: keys.filter(b => b.left < 0 || b.top < 0 || b.right > innerWidth ||
                                                   b.bottom > innerHeight).length,
                         scrolls: root.scrollHeight > innerHeight || root.scrollWidth > innerWidth,
                         leastKey: Math.min(...keys.map(b => Math.min(b.width, b.height))) };
            });
            for (const factor of [seen.factor, seen.factorY])
                assert.ok(Math.abs(factor - Math.round(factor)) * 176 < 0.01 && Math.round(factor) >= leastFactor,
                          `device pixels per phone pixel: ${factor}`);
            assert.equal(Math.round(seen.factorY), Math.round(seen.factor));
            assert.equal(seen.scrolls, false, 'the page scrolls');
            assert.equal(seen.outside, 0, 'keys outside the view');
            assert.ok(seen.leastKey >= leastKey, `a key of ${seen.leastKey} CSS px`);
            if (tight)
                assert.ok(seen.leastKey < leastKey + 1, `the keypad wider than it needs: a key of ${seen.leastKey} CSS px`);
            if (exact)
                assert.equal(await devicePixelsOff(page), 0, 'device pixels that show another phone pixel');
            if (tapAll) {
                await tap(page, everyKey);
                await expectScreen(page, capture(everyKey), 'after tapping every key');
            }
        });
    });
}

// ---- the tape -----------------------------------------------------------------------

// 2 + 3 Enter, then × 4 Enter (Right selects × on the * key): two lines.
const twoSums = [...sum, 'right', '*', '4', 'enter'];
const twoLines = ['2 + 3 = 5', '5 * 4 = 20'];

const tapeLines = page => page.getByRole('listbox', { name: 'Лента' }).getByRole('option');

async function expectTape(page, lines, what) {
    let shown = [];
    for (const deadline = Date.now() + 5000; Date.now() < deadline;) {
        shown = await tapeLines(page).allTextContents();
        if (JSON.stringify(shown) === JSON.stringify(lines))
            return;
        await page.waitForTimeout(50);
    }
    assert.fail(`${what}: the tape reads ${JSON.stringify(shown)}, not ${JSON.stringify(lines)}`);
}

async function reloadPage(page) {
    await page.waitForTimeout(300);  // as a user would: not within the tenth of a second of the last key
    await page.reload();
    await page.waitForFunction(() => window.calculatorPage && window.calculatorPage.frames > 0);
}

test('the tape beside the keypad in landscape: the lines of two sums, a click takes a result back, Ctrl+C copies it, a reload keeps them, clear empties them', async () => {
    await onPage({ viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625 }, async page => {
        assert.equal(await page.getByRole('button', { name: 'Лента' }).isVisible(), false,
                     'the tape is beside: no control for it');
        await tap(page, twoSums);
        await expectTape(page, twoLines, 'after 2 + 3 = and × 4 =');
        await expectRow(page, '20', 'the display after × 4 =');

        await tapeLines(page).first().click();
        await expectRow(page, '5', 'the display after a click on the first line');
        await expectScreen(page, capture([...twoSums, 'text=5']), 'the first line\'s result taken');
        assert.equal(await tapeLines(page).first().getAttribute('aria-selected'), 'true');
        await page.keyboard.press('Control+C');  // the line the click selected, as on the desktop
        await waitInPage(page, async () => (await navigator.clipboard.readText()) === '2 + 3 = 5',
                         'the selected line copied');

        await reloadPage(page);
        await expectTape(page, twoLines, 'after a reload');
        await page.getByRole('button', { name: 'Очистить' }).click();
        await expectTape(page, [], 'after clear');
        await expectRow(page, '0', 'the display after a reload');
        await reloadPage(page);
        await expectTape(page, [], 'cleared, after a reload');
    });
});

test('a line\'s text selected with the mouse takes no result, and the browser\'s own copy copies it', async () => {
    await onPage({ viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625 }, async page => {
        await page.keyboard.type('2+3=');
        await page.keyboard.type('*4=');
        await expectTape(page, twoLines, 'after 2+3= *4=');
        const box = await tapeLines(page).first().boundingBox();
        await page.mouse.move(box.x + 4, box.y + box.height / 2);
        await page.mouse.down();
        await page.mouse.move(box.x + box.width - 4, box.y + box.height / 2, { steps: 5 });
        await page.mouse.up();
        assert.equal(await page.evaluate(() => String(getSelection()).trim()), '2 + 3 = 5');
        await page.keyboard.press('Control+C');
        await waitInPage(page, async () => (await navigator.clipboard.readText()).trim() === '2 + 3 = 5',
                         'the selected text copied');
        await expectRow(page, '20', 'the display after the selection');
        assert.equal(await tapeLines(page).first().getAttribute('aria-selected'), 'false');
        // The next key is the calculator's again: Ctrl+C copies its number.
        await page.keyboard.type('1');
        await page.keyboard.press('Control+C');
        await waitInPage(page, async () => (await navigator.clipboard.readText()) === '1', 'the number copied');
    });
});

test('in portrait the tape opens over the keypad from its control; no key moves; a tap on a line takes its result', async () => {
    await onPage({}, async page => {
        await tap(page, twoSums);
        const control = page.getByRole('button', { name: 'Лента' });
        assert.equal(await page.locator('#tape').isVisible(), false, 'the tape shown before it is asked for');
        const boxes = await keyBoxes(page);
        await control.tap();
        assert.equal(await control.getAttribute('aria-expanded'), 'true');
        await expectTape(page, twoLines, 'the opened tape');
        assert.deepEqual(await keyBoxes(page), boxes, 'keys moved as the tape opened');
        // It stands over the keypad, not the screen, and inside the page.
        const [tapeBox, screenBox] = [await page.locator('#tape').boundingBox(),
                                      await page.locator('.screen-frame').boundingBox()];
        assert.ok(tapeBox.y >= screenBox.y + screenBox.height && tapeBox.y + tapeBox.height <= 915,
                  `the tape at ${JSON.stringify(tapeBox)}`);

        await tapeLines(page).first().tap();
        await expectRow(page, '5', 'the display after a tap on the first line');
        await page.locator('#tape').waitFor({ state: 'hidden' });  // the keypad again, for the next key
        assert.deepEqual(await keyBoxes(page), boxes, 'keys moved as the tape closed');
        await tap(page, ['right', '1', '1', 'enter']);
        await expectRow(page, '6', 'the result taken back, plus 1');
        await control.tap();
        await expectTape(page, [...twoLines, '5 + 1 = 6'], 'the tape opened again');
        await page.getByRole('button', { name: 'Очистить' }).tap();
        await expectTape(page, [], 'after clear');
    });
});

test('from the keyboard the tape\'s control opens it, the arrows move in its lines and Enter takes a result', async () => {
    await onPage({}, async page => {
        await page.keyboard.type('2+3=');
        await page.keyboard.type('*4=');
        await page.keyboard.press('Tab');  // the first of the page's controls
        const control = page.getByRole('button', { name: 'Лента' });
        assert.equal(await control.evaluate(b => b === document.activeElement), true, 'Tab reached the control');
        await page.keyboard.press('Enter');
        await expectTape(page, twoLines, 'opened with Enter');
        const list = page.getByRole('listbox', { name: 'Лента' });
        assert.equal(await list.evaluate(l => l === document.activeElement), true, 'the lines have the focus');
        await page.keyboard.press('ArrowUp');  // from the newest line to the first
        assert.equal(await page.locator('#' + await list.getAttribute('aria-activedescendant')).textContent(),
                     '2 + 3 = 5');
        await page.keyboard.press('Enter');
        await expectRow(page, '5', 'the first line\'s result taken with Enter');
        await page.locator('#tape').waitFor({ state: 'hidden' });
        assert.equal(await control.evaluate(b => b === document.activeElement), true, 'the focus back on the control');
        await page.keyboard.type('+1=');  // the calculator's keys still go to it
        await expectRow(page, '6', 'the result taken back, plus 1');
    });
});

test('a full tape of 500 lines from the last visit loses its oldest line as a new one comes', async () => {
    const server = await serve();
    const browser = await openBrowser({ viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625 });
    try {
        const page = await browser.page();
        await load(page, server.url(''));
        await type(page, ['1']);
        await page.waitForTimeout(300);  // the settings and the tape saved: the configuration folder is there
        await page.goto(server.url('shipped.json'));  // the same site, without the calculator
        const old = Array.from({ length: 500 }, (_, i) => `${i} + 1 = ${i + 1}`);
        await editStoredFile(page, 'history', old.map((line, i) => `${line}\t${i + 1}\n`).join(''),
                             'config/calculator');
        await load(page, server.url(''));
        await expectTape(page, old, 'the stored lines');
        await tap(page, sum);
        await expectTape(page, [...old.slice(1), '2 + 3 = 5'], 'after one more line');
        await tapeLines(page).first().click();  // now "1 + 1 = 2"
        await expectRow(page, '2', 'the oldest line\'s result');
        assert.deepEqual(browser.problems, []);
    } finally {
        await browser.close();
        await server.stop();
    }
});

// The program saves its settings and its tape whenever the page asks (a moment
// after each key, the page hidden); the browser's storage is written only when
// a file really changed. Its writes are counted as IndexedDB takes them.
test('keys that change no file write nothing to the storage; a tape line is stored and there after a reload', async () => {
    const server = await serve();
    const browser = await openBrowser({ viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625 });
    try {
        await browser.context.addInitScript(() => {
            window.storageWrites = 0;
            for (const name of ['put', 'add', 'delete', 'clear']) {
                const original = IDBObjectStore.prototype[name];
                IDBObjectStore.prototype[name] = function () {
                    ++window.storageWrites;
                    return original.apply(this, arguments);
                };
            }
        });
        const page = await browser.page();
        const writes = () => page.evaluate(() => window.storageWrites);
        await load(page, server.url(''));
        await page.waitForFunction(() => window.calculatorPage.skinsLaidOut);
        await page.keyboard.type('1');
        await page.waitForTimeout(300);  // the first save of a first visit: the settings are new
        const before = await writes();
        assert.ok(before > 0, 'nothing stored on a first visit');
        for (const digit of '23') {
            await page.keyboard.type(digit);
            await page.waitForTimeout(300);  // each saved by the program, as it is after every key
        }
        await expectRow(page, '123', 'the digits typed');
        assert.equal(await writes(), before, 'storage writes after digits that change no file');

        await page.keyboard.type('+3=');
        await expectTape(page, ['123 + 3 = 126'], 'after 123+3=');
        await page.waitForFunction(count => window.storageWrites > count, before, { timeout: 5000 });  // the line stored
        await reloadPage(page);
        await expectTape(page, ['123 + 3 = 126'], 'after a reload');
        assert.deepEqual(browser.problems, []);
    } finally {
        await browser.close();
        await server.stop();
    }
});

// Where the tape stands: beside the keypad wherever the page has room for it
// past the screen and the keys at their sizes, inside the view, over nothing.
const tapePlaces = [
    // width height ratio  beside
    [915, 412, 2.625, true],
    [1280, 800, 1, true],
    [1920, 1080, 1, true],
    [1024, 1366, 2, true],
    [640, 360, 3, false],
    [412, 915, 2.625, false],
];
for (const [width, height, ratio, beside] of tapePlaces) {
    test(`the tape's place at ${width}x${height}@${ratio}`, async () => {
        await onPage({ viewport: { width, height }, deviceScaleFactor: ratio }, async page => {
            const seen = await page.evaluate(() => {
                const tape = document.getElementById('tape').getBoundingClientRect();
                const keys = [...document.querySelectorAll('#keypad [data-vk], .screen-frame')]
                    .map(k => k.getBoundingClientRect());
                return { shown: !document.getElementById('tape').hidden,
                         inside: tape.left >= 0 && tape.top >= 0 && tape.right <= innerWidth &&
                                 tape.bottom <= innerHeight,
                         over: keys.filter(k => k.left < tape.right && tape.left < k.right &&
                                                k.top < tape.bottom && tape.top < k.bottom).length,
                         leastKey: Math.min(...keys.slice(0, -1).map(b => Math.min(b.width, b.height))) };
            });
            assert.equal(seen.shown, beside, 'the tape beside the keypad');
            assert.equal(await page.getByRole('button', { name: 'Лента' }).isVisible(), !beside);
            if (beside) {
                assert.ok(seen.inside, 'the tape outside the view');
                assert.equal(seen.over, 0, 'keys or the screen under the tape');
                assert.ok(seen.leastKey >= 44, `a key of ${seen.leastKey} CSS px`);
            }
        });
    });
}

// ---- files in and out -------------------------------------------------------------

// A file chosen through the page's "Файлы" control.
async function bringThroughControl(page, file) {
    await page.getByRole('button', { name: 'Файлы' }).click();
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'),
                                         page.getByRole('menuitem', { name: 'Открыть файл…' }).click()]);
    await chooser.setFiles(file);
}

test('a skin brought through the file control is in the skin chooser; a file that is none is refused', async () => {
    const mine = path.join(fs.mkdtempSync(path.join(work, 'files-')), 'Mine.skin');
    fs.copyFileSync(path.join(site, 'shipped', 'Retro.skin'), mine);
    const junk = path.join(path.dirname(mine), 'Junk.skin');
    fs.writeFileSync(junk, 'not a skin');
    await onPage({}, async page => {
        await bringThroughControl(page, junk);
        await page.getByText('«Junk.skin» не принят').waitFor();
        await bringThroughControl(page, mine);
        await page.getByText('«Mine.skin» теперь в папке программы').waitFor();
        await type(page, ['soft2', '1']);  // Settings, Skin...
        await expectRow(page, 'Mine', 'the skin chooser');
        const rows = await screenRows(page);
        assert.ok(!rows.some(r => r.includes('Junk')), `the refused file is listed: ${JSON.stringify(rows)}`);
    });
});

test('the saved archive brings the settings and the program folder back in another browser', async () => {
    const folder = fs.mkdtempSync(path.join(work, 'files-'));
    const mine = path.join(folder, 'Mine.skin');
    fs.copyFileSync(path.join(site, 'shipped', 'Retro.skin'), mine);
    const archive = path.join(folder, 'calculator-files.zip');
    const config = fs.mkdtempSync(path.join(work, 'config-'));
    const digits = ['1', '2', '3', '4', '5', '6', '7'];
    capture(['soft2', '4'], { config });  // digit grouping on
    const grouped = capture(digits, { config });
    await onPage({}, async page => {
        await bringThroughControl(page, mine);
        await page.getByText('«Mine.skin» теперь в папке программы').waitFor();
        await type(page, ['soft2', '4']);
        await page.waitForTimeout(300);  // saved a moment after the last key
        await page.getByRole('button', { name: 'Файлы' }).click();
        const [download] = await Promise.all([page.waitForEvent('download'),
                                              page.getByRole('menuitem', { name: 'Сохранить файлы' }).click()]);
        assert.equal(download.suggestedFilename(), 'calculator-files.zip');
        await download.saveAs(archive);
    });
    await onPage({}, async page => {
        await bringThroughControl(page, archive);
        await page.waitForEvent('load');  // the page starts again on the archive's files
        await page.waitForFunction(() => window.calculatorPage && window.calculatorPage.frames > 0);
        await type(page, digits);
        await expectScreen(page, grouped, 'the archive\'s digit grouping');
        await type(page, ['back', 'back', 'back', 'back', 'back', 'back', 'back', 'soft2', '1']);
        await expectRow(page, 'Mine', 'the archive\'s skin in the chooser');
    });
});

// A proxy in front of the server that counts what goes through it, by path.
async function countingProxy(server) {
    const target = new URL(server.url(''));
    const seen = [];
    const proxy = http.createServer((request, response) => {
        const upstream = http.request({ host: target.hostname, port: target.port, path: request.url,
                                        method: request.method, headers: request.headers }, answer => {
            const entry = { path: request.url, status: answer.statusCode,
                            by: request.headers['sec-fetch-dest'],  // 'empty' for the page's fetch() and the worker's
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
        // The browser asks for the icon once at most (for the manifest): the tab's icon is inside the page.
        assert.ok(proxy.seen.filter(s => s.path === '/icon-192.png' && s.by === 'image').length <= 1,
                  'the icon asked for twice');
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

// ---- the PC keyboard's table ----------------------------------------------------------

// The rows of the table of typed keys that the desktop programs are typed from too.
function typedRows() {
    return fs.readFileSync(path.join(source, 'tests/tools/typed_keys.txt'), 'utf8').split('\n')
        .filter(line => line.trim() && !line.startsWith('#'))
        .map(line => {
            const [first, typed, shown] = line.trim().split(/\s+/);
            return { first: first === '-' ? [] : first.split(','), typed, shown,
                     pieces: typed.split(/(\{Enter\})/).filter(Boolean) };
        });
}

test('the table of typed keys, typed on the page, gives the headless screens row after row', async () => {
    await onPage({}, async page => {
        const played = [];
        for (const row of typedRows()) {
            await type(page, row.first);
            played.push(...row.first);
            for (const piece of row.pieces) {
                if (piece === '{Enter}') {
                    await page.keyboard.press('Enter');
                    played.push('enter');
                } else {
                    await page.keyboard.type(piece);
                    played.push('text=' + piece);
                }
            }
            await expectRow(page, row.shown, `after ${row.typed}`);
            await expectScreen(page, capture(played), `after ${row.typed}`);
        }
    });
});

test('under a Russian layout the keys go by their Latin places: hex letters, # and Ctrl+C', async () => {
    await onPage({}, async page => {
        const cdp = await page.context().newCDPSession(page);
        const shift = 8, control = 2;  // the protocol's modifier bits
        // A key at its place typing a layout's character, as the browser reports it.
        const press = async (code, vk, text, modifiers = 0) => {
            const key = { code, key: text, windowsVirtualKeyCode: vk, modifiers };
            await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text, ...key });
            await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
        };
        await type(page, ['soft1', '3', '3']);  // Hex
        for (const [letter, cyrillic] of [['A', 'ф'], ['B', 'и'], ['C', 'с'], ['D', 'в'], ['E', 'у'], ['F', 'а']])
            await press('Key' + letter, letter.charCodeAt(0), cyrillic);
        const hex = ['soft1', '3', '3', 'text=abcdef'];
        await expectScreen(page, capture(hex), 'after ф и с в у а in Hex');
        await type(page, ['soft1', '3', '1', '1']);  // Decimal, 1
        await press('Digit3', 0x33, '№', shift);     // Shift+3: the exponent marker
        await page.keyboard.type('3+0=');
        await expectScreen(page, capture([...hex, 'soft1', '3', '1', 'text=1#3+0=']), 'after 1 № 3 + 0 =');
        await page.keyboard.down('Control');
        await press('KeyC', 0x43, 'с', control);
        await page.keyboard.up('Control');
        await waitInPage(page, async () => (await navigator.clipboard.readText()) === '1000',
                         'copied by Ctrl+С');
    });
});
