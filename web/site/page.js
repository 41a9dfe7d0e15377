// The page around the program: it takes this browser profile's lock, lays out
// the files in the browser's storage, starts the program and is the web host's
// other half (Module.page): the input queue of the touch keypad and the PC
// keyboard, the canvas, the clipboard, the title, writing the files back.
'use strict';

(() => {
    const program = document.documentElement.dataset.program;
    const factory = { 'calculator': 'createCalculator',
                      'calculator-sp2002': 'createCalculatorSp2002' }[program];
    // Both pages share one program folder and one registry: one lock for both.
    const lockName = 'calculator-files';
    const takeOverFlag = 'calculator-take-over';
    const root = '/calculator';
    const programFolder = root + '/program';
    const shippedRecord = root + '/shipped.json';  // what the page put there, by name: hash

    // Host input kinds (platform/host.h) and the page's own (web_host.h).
    const HostKeyDown = 1, HostKeyUp = 2, HostChar = 3,
          HostPointerMove = 6, HostPointerDown = 7, HostPointerUp = 8,
          WebSave = 100, WebYield = 101;

    // The desktop programs' keyboard table (pc_keys.js, made from theirs by the
    // build): the PC keys that press the same key in every layout, by
    // KeyboardEvent.code, the characters that press a key wherever the layout
    // puts them (any other character, the point, ^, goes as itself), and what
    // some keys type on a US keyboard, for a layout that types no Latin there.
    const { places: fixedKeys, chars: charKeys, latin: latinKeys } = self.pcKeys;
    const tape = self.calculatorTape;  // the tape of what was calculated (tape.js)

    const programTitle = document.title;
    const screen = document.getElementById('screen');
    const context = screen.getContext('2d');
    const noticeBox = document.getElementById('notice');
    const noticeText = document.getElementById('notice-text');
    const noticeButton = document.getElementById('notice-button');

    let module = null;          // the running program
    let releaseLock = () => {};
    let running = false;

    // ---- input queue ----------------------------------------------------------------

    const queue = [];
    let wake = null;

    function push(kind, data) {
        queue.push(kind | (data << 8));
        if (wake) {
            const w = wake;
            wake = null;
            w();
        }
        if (kind !== WebSave && kind !== WebYield && kind !== HostPointerMove)
            saveSoon();  // a pointer only moving changes nothing
    }

    // The settings are written a moment after the user stops pressing keys, so
    // that a reload, a closed tab or a crash right after a change keeps it:
    // nothing that runs as the page goes away can wait for the storage.
    const saveDelayMs = 100;
    let saveTimer = null;

    function saveSoon() {
        clearTimeout(saveTimer);
        saveTimer = setTimeout(() => {
            saveTimer = null;
            if (running)
                push(WebSave, 0);
        }, saveDelayMs);
    }

    function pushText(text) {
        for (let i = 0; i < text.length; ++i)  // UTF-16 units, as WM_CHAR carries them
            push(HostChar, text.charCodeAt(i));
    }

    function phoneKeyOfChar(text) {
        return Object.hasOwn(charKeys, text) ? charKeys[text] : 0;
    }

    // ---- PC keyboard ----------------------------------------------------------------

    const heldKeys = new Map();  // KeyboardEvent.code -> the phone key it sent

    // typed: the layout's character when the key goes by its Latin place (Cyrillic).
    function keyDown(code, vk, typed = 0) {
        push(HostKeyDown, vk | typed << 8);  // an auto-repeat sends another down
        if (!heldKeys.has(code)) {
            heldKeys.set(code, vk);
            showPressed(vk, true);
        }
    }

    function onKeyDown(e) {
        if (!running || e.metaKey)
            return;
        if (tape.ownsKey(e))
            return;  // a copy of the tape's text, its list's keys
        if (e.target.closest && e.target.closest('#keypad [data-vk]') &&
            ['Enter', 'NumpadEnter', 'Space'].includes(e.code))
            return;  // the focused key's own click presses it
        if (e.target.closest && e.target.closest('#files-button, #files-menu'))
            return;  // the page's own controls take their keys
        const vk = fixedKeys[e.code];
        if (vk) {
            keyDown(e.code, vk);
            e.preventDefault();
            return;
        }
        const text = [...e.key].length === 1 ? e.key : '';
        // Control alone is a shortcut; with Alt it is AltGr (Windows), which types.
        const shortcut = e.ctrlKey && !e.altKey, plain = !e.ctrlKey && !e.altKey;
        if (text && (plain || e.ctrlKey && e.altKey) && phoneKeyOfChar(text)) {
            keyDown(e.code, phoneKeyOfChar(text));
            e.preventDefault();
            return;
        }
        // A letter key goes as its key code, named by its place on a US keyboard
        // (Ctrl+C under Cyrillic too), when it types its own letter or nothing.
        const place = /^Key([A-Z])$/.exec(e.code);
        if (place) {
            const letter = place[1];
            const own = e.shiftKey ? letter : letter.toLowerCase();
            if (shortcut || text === own) {
                keyDown(e.code, letter.charCodeAt(0));
                e.preventDefault();
                return;
            }
        }
        // A character outside ASCII (Cyrillic, "№" on Shift+3): the key counts as
        // what it types on a US keyboard, as shortcuts do, and types the character.
        if (text.length === 1 && text.charCodeAt(0) >= 0x80 && plain) {
            const latin = place ? (e.shiftKey ? place[1] : place[1].toLowerCase())
                                : (latinKeys[e.code] || [])[e.shiftKey ? 1 : 0];
            const vk = (latin && phoneKeyOfChar(latin)) || (place ? place[1].charCodeAt(0) : 0);
            if (vk) {
                keyDown(e.code, vk, text.charCodeAt(0));
                e.preventDefault();
                return;
            }
        }
        if (text && !shortcut) {
            pushText(text);
            e.preventDefault();
        }
    }

    function onKeyUp(e) {
        const vk = heldKeys.get(e.code);
        if (vk === undefined)
            return;
        heldKeys.delete(e.code);
        push(HostKeyUp, vk);
        showPressed(vk, false);
        e.preventDefault();
    }

    // Keys held when the page loses the focus would never see their release.
    function releaseAll() {
        for (const vk of heldKeys.values()) {
            push(HostKeyUp, vk);
            showPressed(vk, false);
        }
        heldKeys.clear();
        for (const [, vk] of pointerKeys)
            push(HostKeyUp, vk);
        pointerKeys.clear();
    }

    // ---- touch keypad ---------------------------------------------------------------

    const pointerKeys = new Map();  // pointerId -> the phone key under it
    const buttons = new Map();      // phone key -> its button
    // The presses a pointer made whose click has not come yet, oldest first. A
    // click arrives after its pointerup, and on a slow phone after the next taps'
    // pointerups too: each takes back only its own press.
    let awaitingClick = [];         // { b, pointerId, at }
    const clickWaitMs = 2000;       // a press whose click never came (the finger slid off)

    // True when this click is the one of a press the pointer handlers already made.
    function ownClick(b, e) {
        const now = performance.now();
        awaitingClick = awaitingClick.filter(p => now - p.at < clickWaitMs);
        // A click from the keyboard or an assistive tool has no pointer (-1).
        const id = typeof e.pointerId === 'number' ? e.pointerId : null;
        if (id !== null && id < 0)
            return false;
        const i = awaitingClick.findIndex(p => p.b === b && (id === null || p.pointerId === id));
        if (i < 0)
            return false;
        awaitingClick.splice(i, 1);
        return true;
    }

    function showPressed(vk, pressed) {
        const b = buttons.get(vk & 0xFF);  // Escape and Enter carry a scan code above the key
        if (b)
            b.classList.toggle('pressed', pressed);
    }

    function setUpKeypad() {
        for (const b of document.querySelectorAll('#keypad [data-vk]')) {
            const vk = Number(b.dataset.vk);
            buttons.set(vk, b);
            b.addEventListener('pointerdown', e => {
                e.preventDefault();
                if (!running || pointerKeys.has(e.pointerId))
                    return;
                b.setPointerCapture(e.pointerId);
                pointerKeys.set(e.pointerId, vk);
                push(HostKeyDown, vk);
                showPressed(vk, true);
            });
            const up = e => {
                const held = pointerKeys.get(e.pointerId);
                if (held === undefined)
                    return;
                pointerKeys.delete(e.pointerId);
                push(HostKeyUp, held);
                showPressed(held, false);
            };
            b.addEventListener('pointerup', e => {
                if (pointerKeys.has(e.pointerId))
                    awaitingClick.push({ b, pointerId: e.pointerId, at: performance.now() });
                up(e);
            });
            b.addEventListener('pointercancel', up);
            b.addEventListener('contextmenu', e => e.preventDefault());
            // A click without a press of our own: Enter or Space on the focused
            // key, a switch device, a screen reader's activation.
            b.addEventListener('click', e => {
                if (ownClick(b, e) || !running)
                    return;
                push(HostKeyDown, vk);
                push(HostKeyUp, vk);
            });
        }
    }

    // ---- the screen -----------------------------------------------------------------

    // The largest whole factor of device pixels that fits, so every phone pixel
    // is a square of whole device pixels: beside the keypad when the page is
    // wider than tall, above it (with room for its keys) otherwise. Zoom makes
    // the page smaller in CSS pixels and the ratio larger; the keys then shrink
    // before the screen does.
    const frameBorder = 4, statusRoom = 28, pageMargin = 16, phoneGap = 10;  // the status row holds the files button
    const leastKey = 32;  // keys shrink to this on a small page, for a readable screen
    const tightKey = 24;  // ... and to this where even one device pixel a phone pixel has no room

    const gapFor = key => (key >= 44 ? 6 : 4);  // between the pad's keys; the digits' is 2 px more
    // Seven rows of keys above each other (the pad's three, the digits' four).
    const keypadHeight = key => 7 * key + 2 * gapFor(key) + 4 * (gapFor(key) + 2);
    // Beside each other (page.css, landscape), the pad and the digits share the
    // keypad's width less the gap between them as 5.5 to 3; the pad's five
    // columns take 1.1, 1, 1.1, 1 and 1.1 of its width less four gaps, the
    // digits' three a third each of theirs less two. The group whose narrowest
    // key needs the more sets the width; it is rounded up to the next whole CSS
    // px past it, so layout's 1/64 px never takes a key under its size.
    const padShare = 5.5, digitsShare = 3, padColumns = 5.3;
    function keypadWidth(key) {
        const gap = gapFor(key), digitsGap = gap + 2;
        const pad = (padColumns * key + 4 * gap) / padShare;
        const digits = (3 * key + 2 * digitsGap) / digitsShare;
        return Math.ceil(digitsGap + (padShare + digitsShare) * Math.max(pad, digits) + 1 / 16);
    }

    // The layout for the view: the key size, the gap and the screen's factor.
    function layoutFor(viewWidth, viewHeight, ratio) {
        const landscape = viewWidth > viewHeight;
        const fits = key => {
            const width = landscape ? viewWidth - pageMargin - frameBorder - phoneGap - keypadWidth(key)
                                    : Math.min(viewWidth, 520) - pageMargin - frameBorder;
            const height = viewHeight - pageMargin - frameBorder - statusRoom -
                           (landscape ? 0 : phoneGap + keypadHeight(key));
            return Math.floor(Math.min(width * ratio / screen.width, height * ratio / screen.height));
        };
        // The largest key, up to size, that leaves the screen this factor.
        const keyFor = (factor, size, least) => {
            let key = size;
            while (key > least && fits(key) < factor)
                --key;
            return key;
        };
        let key = landscape ? Math.min(44, Math.floor((viewHeight - pageMargin - 3 * 8) / 4))
                            : viewHeight >= 740 ? 48 : 44;
        let factor = fits(key);
        // Below one CSS pixel per phone pixel the screen is hard to read: smaller
        // keys give it room, as much as they can.
        const readable = Math.ceil(ratio);
        if (factor < readable) {
            const best = Math.max(factor, Math.min(readable, fits(leastKey)));
            key = keyFor(best, key, leastKey);
            factor = best;
        }
        if (factor < 1) {
            key = keyFor(1, leastKey, tightKey);
            factor = 1;
        }
        // Where even that has no room, the page scrolls, so every key can still be reached.
        return { key, gap: gapFor(key), factor, crowded: fits(key) < 1 };
    }

    const frame = document.querySelector('.screen-frame');

    // The shift, in whole 1/64 CSS pixels and at most 4 CSS pixels, that puts
    // a layout position (CSS px) on a whole device pixel, or as near as it comes.
    function toWholeDevicePixel(position, ratio) {
        const units = Math.round(position * 64);
        let best = 0, bestError = Infinity;
        for (let shift = 0; shift <= 256; ++shift)
            for (const m of shift ? [-shift, shift] : [0]) {
                const device = (units + m) * ratio / 64;
                const error = Math.abs(device - Math.round(device));
                if (error < bestError - 1e-9) {
                    best = m;
                    bestError = error;
                }
            }
        return best / 64;
    }

    function fitScreen() {
        const ratio = window.devicePixelRatio || 1;
        const viewWidth = document.documentElement.clientWidth;
        const { key, gap, factor, crowded } = layoutFor(viewWidth, window.innerHeight, ratio);
        document.documentElement.classList.toggle('crowded', crowded);
        const rootStyle = document.documentElement.style;
        rootStyle.setProperty('--key', key + 'px');
        rootStyle.setProperty('--gap', gap + 'px');
        // Layout keeps 1/64 of a CSS pixel, so a size of 880 device pixels at a
        // ratio of 3 comes out a fraction short and may start between two device
        // pixels. The canvas keeps its phone-pixel size in the layout, its frame
        // is moved (a few CSS pixels at most) until the canvas starts on a whole
        // device pixel, and a transform scales it from there.
        const scale = factor / ratio;
        tape.fit(crowded ? 0 : tapeRoom(viewWidth, window.innerHeight, screen.width * scale + frameBorder, key));
        frame.style.width = (screen.width * scale + frameBorder) + 'px';
        frame.style.height = (screen.height * scale + frameBorder) + 'px';
        screen.style.width = screen.width + 'px';
        screen.style.height = screen.height + 'px';
        screen.style.transform = 'none';
        frame.style.left = frame.style.top = '0px';
        const box = screen.getBoundingClientRect();
        frame.style.left = toWholeDevicePixel(box.left, ratio) + 'px';
        frame.style.top = toWholeDevicePixel(box.top, ratio) + 'px';
        screen.style.transform = `scale(${scale})`;
        document.querySelector('.phone').classList.add('fitted');
        tape.placed();
    }

    // The CSS px the tape may take beside the keypad without moving the screen
    // or making a key smaller than the layout's: past the keypad at its least
    // width when the page is wider than tall, else past the phone's column.
    function tapeRoom(viewWidth, viewHeight, frameWidth, key) {
        if (viewWidth > viewHeight)
            return viewWidth - pageMargin - frameWidth - 2 * phoneGap - keypadWidth(key);
        return (viewWidth - Math.min(viewWidth, 520)) / 2 - pageMargin / 2 - phoneGap;
    }

    // ---- taps on the phone screen ----------------------------------------------------

    // A finger on the screen is the desktop's mouse: the layer takes it as a
    // pointer, in phone pixels (the soft-key labels, an open menu's items, the
    // keypad picture).
    let screenPointer = null;  // the pointerId pressed on the screen
    let lastPoint = -1;

    function phonePoint(e) {
        const r = screen.getBoundingClientRect();
        const x = Math.floor((e.clientX - r.left) * screen.width / r.width);
        const y = Math.floor((e.clientY - r.top) * screen.height / r.height);
        return { x: Math.min(Math.max(x, 0), screen.width - 1),
                 y: Math.min(Math.max(y, 0), screen.height - 1) };
    }

    function pushPointer(kind, e) {
        const p = phonePoint(e);
        lastPoint = p.x | (p.y << 11);
        push(kind, lastPoint);  // 11 bits each, as web_input.cpp unpacks them
    }

    function setUpScreenPointer() {
        screen.addEventListener('pointerdown', e => {
            e.preventDefault();
            if (!running || screenPointer !== null || e.button !== 0)
                return;
            screen.setPointerCapture(e.pointerId);
            screenPointer = e.pointerId;
            pushPointer(HostPointerDown, e);
        });
        screen.addEventListener('pointermove', e => {
            if (!running || (screenPointer !== null && e.pointerId !== screenPointer))
                return;
            if (screenPointer === null && e.pointerType !== 'mouse')
                return;
            const p = phonePoint(e);
            if ((p.x | (p.y << 11)) !== lastPoint)
                pushPointer(HostPointerMove, e);
        });
        const up = e => {
            if (e.pointerId !== screenPointer)
                return;
            screenPointer = null;
            pushPointer(HostPointerUp, e);
        };
        screen.addEventListener('pointerup', up);
        screen.addEventListener('pointercancel', up);
        screen.addEventListener('contextmenu', e => e.preventDefault());
    }

    // ---- the screen as text ---------------------------------------------------------

    // One element a row of what the screen shows, changed only where the row
    // changed, so a screen reader says the new number and not the whole screen.
    // The selected row (a menu's item, a list's, a check box) is marked as the
    // current one, and what is selected is said on its own as it changes.
    const screenText = document.getElementById('screen-text');
    const screenChoice = document.getElementById('screen-choice');

    function setScreenText(text, selectedRow = -1, said = '') {
        const rows = text ? text.split('\n') : [];
        while (screenText.children.length > rows.length)
            screenText.lastChild.remove();
        rows.forEach((row, i) => {
            let line = screenText.children[i];
            if (!line) {
                line = document.createElement('p');
                screenText.appendChild(line);
            }
            if (line.textContent !== row)
                line.textContent = row;
            if (i === selectedRow)
                line.setAttribute('aria-current', 'true');
            else
                line.removeAttribute('aria-current');
        });
        if (said)
            screenChoice.textContent = said;
        else if (selectedRow < 0)
            screenChoice.textContent = '';
    }

    const stats = { frames: 0, firstFrameMs: null, flushes: 0, skinsLaidOut: false, offlineKept: false };
    window.calculatorPage = stats;  // read by the tests and the benchmark

    // The first frame also as a picture behind the canvas (which covers it),
    // so that what a browser counts as the page's largest paint is the
    // calculator's screen and not the loading word: it counts no canvas. Once
    // counted the picture goes, and the tiles it was drawn into with it.
    function showAsPicture() {
        if (!screen.toBlob)
            return;
        screen.toBlob(blob => {
            if (!blob)
                return;
            const url = URL.createObjectURL(blob);
            frame.style.backgroundImage = `url(${url})`;
            whenCounted(url, () => {
                frame.style.backgroundImage = '';
                URL.revokeObjectURL(url);
            });
        });
    }

    // done, once the browser has counted the picture at url as a largest paint
    // (at once where no such paint is counted).
    function whenCounted(url, done) {
        if (!(self.PerformanceObserver && PerformanceObserver.supportedEntryTypes &&
              PerformanceObserver.supportedEntryTypes.includes('largest-contentful-paint'))) {
            done();
            return;
        }
        const observer = new PerformanceObserver(list => {
            if (list.getEntries().some(entry => entry.url === url)) {
                observer.disconnect();
                done();
            }
        });
        observer.observe({ type: 'largest-contentful-paint', buffered: true });
    }

    function present(rgba, width, height) {
        if (screen.width !== width || screen.height !== height) {
            screen.width = width;
            screen.height = height;
            fitScreen();
        }
        context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
        if (stats.frames++ === 0) {
            document.body.classList.add('started');
            showAsPicture();
            setTimeout(layOutSkins, 0);
            stats.firstFrameMs = performance.now();
            performance.mark('first-frame');
        }
    }

    // ---- files ------------------------------------------------------------------------

    let FS = null;
    let syncing = null, syncAgain = false;
    let storageWorks = true;

    // What the files below the mount were at the last store, for each path
    // changed since (null: none there): the program rewrites its settings and
    // its tape whenever the page asks it to save, mostly with the same bytes,
    // and a store is an IndexedDB write of every file whose time changed. Only
    // a path whose bytes, kind or mode differ now is worth one. A path not in
    // the map is as it was stored.
    const changed = new Map();
    let mustStore = false;  // a change that cannot be told apart: store anyway
    let ownStore = false;   // the store is syncOut's

    // The absolute path an FS call names by a path, a node, a stream or a
    // file descriptor; null where it is not plain (a "." or ".." in it, a
    // descriptor not open): such a change is stored.
    function pathOf(target) {
        if (typeof target === 'number')
            target = FS.getStream(target);
        if (target && typeof target === 'object')
            return FS.getPath(target.node || target);
        if (typeof target !== 'string')
            return null;
        const path = target.startsWith('/') ? target : FS.cwd() + '/' + target;
        return /\/\.{0,2}(\/|$)/.test(path) ? null : path;
    }

    // What a path holds now: null when nothing; undefined when it is neither
    // a file nor a folder (never compared: stored).
    function entryOf(path) {
        let node;
        try {
            node = FS.lookupPath(path).node;
        } catch (e) {
            return null;
        }
        if (FS.isDir(node.mode))
            return { mode: node.mode, bytes: null };
        return FS.isFile(node.mode) ? { mode: node.mode, bytes: FS.readFile(path) } : undefined;
    }

    function sameEntry(a, b) {
        if (a === null || b === null)
            return a === b;
        if (a === undefined || b === undefined || a.mode !== b.mode || !a.bytes !== !b.bytes)
            return false;
        return !a.bytes || (a.bytes.length === b.bytes.length && a.bytes.every((byte, i) => byte === b.bytes[i]));
    }

    // The FS calls that change a file, by which of their arguments name one.
    const changingCalls = { write: [0], rename: [0, 1], unlink: [0], rmdir: [0], mkdir: [0],
                            mknod: [0], truncate: [0], ftruncate: [0], utime: [0], chmod: [0],
                            symlink: [1] };

    // Each change below the mount keeps what its path held before, once a
    // store; the host asks for a store whenever the program is about to wait.
    function watchWrites() {
        const below = path => path === root || path.startsWith(root + '/');
        for (const [name, named] of Object.entries(changingCalls)) {
            const original = FS[name];
            FS[name] = function () {
                for (const i of named) {
                    const path = pathOf(arguments[i]);
                    // A store under way has read which paths it writes: this change goes in the next.
                    if (path === null || syncing) {
                        mustStore = true;
                    } else if (below(path) && !changed.has(path)) {
                        const was = entryOf(path);
                        if (name === 'rename' && was && FS.isDir(was.mode))
                            mustStore = true;  // what is inside moves with it
                        changed.set(path, was);
                    }
                }
                return original.apply(this, arguments);
            };
        }
    }

    function syncOut() {
        if (!storageWorks)
            return Promise.resolve();
        if (syncing) {
            syncAgain = true;
            return syncing;
        }
        syncing = new Promise(resolve => {
            ownStore = true;  // FS.syncfs asks the mount at once
            FS.syncfs(false, error => {
                if (error)
                    showStorageProblem(error);
                syncing = null;
                if (syncAgain) {
                    syncAgain = false;
                    syncOut().then(resolve);
                } else {
                    resolve();
                }
            });
            ownStore = false;
        });
        return syncing;
    }

    function syncFiles() {
        const store = mustStore || [...changed].some(([path, was]) => !sameEntry(entryOf(path), was));
        mustStore = false;
        changed.clear();
        if (store)
            syncOut();
    }

    async function flushFiles() {
        syncFiles();
        while (syncing)
            await syncing;
        stats.flushes++;
    }

    const storageNote = document.getElementById('storage-note');
    const noStorageText = pageText('Браузер не даёт хранить файлы: настройки и списки пропадут, когда страница закроется.');
    let storageNoteRead = false;  // tapped away: the screen is the user's again

    function showStorageProblem(error) {
        console.warn('calculator: the browser did not store the files', error);
        if (!storageNoteRead)
            storageNote.textContent = noStorageText;
    }

    // A passing word over the screen (a refused paste), gone after a while
    // unless the storage note stands there.
    let noteTimer = null;

    function showNote(text) {
        clearTimeout(noteTimer);
        storageNote.textContent = text;
        noteTimer = setTimeout(() => {
            storageNote.textContent = storageWorks || storageNoteRead ? '' : noStorageText;
        }, 5000);
    }

    storageNote.addEventListener('click', () => {
        clearTimeout(noteTimer);
        storageNoteRead = !storageWorks;
        storageNote.textContent = '';
    });

    // FNV-1a: the same hash make_site.mjs writes into shipped.json.
    function hash(bytes) {
        let h = 0x811c9dc5;
        for (let i = 0; i < bytes.length; ++i) {
            h ^= bytes[i];
            h = Math.imul(h, 0x01000193) >>> 0;
        }
        return h.toString(16).padStart(8, '0');
    }

    function readIfThere(path) {
        try {
            return FS.readFile(path);
        } catch (e) {
            return null;
        }
    }

    // The shipped skins and list files go into the program folder. A file the
    // user changed, or made under the same name, is never replaced; one still as
    // an earlier page shipped it takes the new version.
    async function layOutShipped(shipped, fetched = new Map()) {
        let record = {};
        const stored = readIfThere(shippedRecord);
        if (stored) {
            try {
                record = JSON.parse(new TextDecoder().decode(stored));
            } catch (e) {
                record = {};
            }
        }
        for (const file of shipped) {
            if (!/^[^/\\]+$/.test(file.name) || file.name === '.' || file.name === '..')
                continue;  // a plain file name only, never a path
            const path = programFolder + '/' + file.name;
            const present = readIfThere(path);
            if (present && (record[file.name] !== hash(present) || record[file.name] === file.hash))
                continue;
            const response = await (fetched.get(file.name) || fetch('shipped/' + encodeURIComponent(file.name)));
            if (!response.ok)
                throw new Error('shipped/' + file.name + ': ' + response.status);
            // the fetched bytes become the file's own, not copied (a skin is 400 KB)
            FS.writeFile(path, new Uint8Array(await response.arrayBuffer()), { canOwn: true });
            record[file.name] = file.hash;
        }
        FS.writeFile(shippedRecord, JSON.stringify(record));
    }

    let laterShipped = [];

    // Between two inputs of the program, which never holds a file open while it waits.
    function layOutSkins() {
        layOutShipped(laterShipped)
            .then(() => {
                syncFiles();
                stats.skinsLaidOut = true;
            }, error => console.warn('calculator: the shipped skins did not arrive', error))
            .then(offlineCopy);
    }

    // A face the built page holds at its end (make_site.mjs), or fetched.
    async function faceBytes(face) {
        if (document.documentElement.dataset.faceInside !== face)
            return fetchBytes('fonts/' + face + '.ttf');
        if (document.readyState === 'loading')
            await new Promise(resolve => document.addEventListener('DOMContentLoaded', resolve, { once: true }));
        const text = atob(document.getElementById('face-' + face).textContent);
        const bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; ++i)
            bytes[i] = text.charCodeAt(i);
        return bytes;
    }

    async function fetchBytes(url) {
        const response = await fetch(url);
        if (!response.ok)
            throw new Error(url + ': ' + response.status);
        return new Uint8Array(await response.arrayBuffer());
    }

    // Before main: the storage read in, the faces and shipped files in place.
    // Everything the program needs to start, asked for at once as the page
    // starts (no file waits for another it does not need, nor for the worker):
    // the program's wasm, the faces, the list of shipped files and those of
    // them the start needs (not the skins). A later visit gets them from the
    // worker's cache.
    function fetchAtOnce() {
        const listed = document.getElementById('shipped-files');  // the built page holds the list
        const shipped = listed ? Promise.resolve(JSON.parse(listed.textContent)) : fetch('shipped.json').then(r => {
            if (!r.ok)
                throw new Error('shipped.json: ' + r.status);
            return r.json();
        });
        const needed = list => list.filter(file => !file.name.endsWith('.skin') && /^[^/\\]+$/.test(file.name));
        return {
            wasm: fetch(program + '.wasm'),
            faces: Promise.all([faceBytes('DejaVuSans'), faceBytes('DejaVuSans-Bold')]),
            shipped,
            files: shipped.then(list => new Map(needed(list).map(file =>
                [file.name, fetch('shipped/' + encodeURIComponent(file.name))]))),
        };
    }

    let early = null;

    // The program's wasm from its early fetch, compiled as it arrives where the
    // server names its type.
    async function instantiate(imports) {
        const response = await early.wasm;
        if (!response.ok)
            throw new Error(program + '.wasm: ' + response.status);
        if (WebAssembly.instantiateStreaming &&
            (response.headers.get('Content-Type') || '').startsWith('application/wasm'))
            return WebAssembly.instantiateStreaming(response, imports);
        return WebAssembly.instantiate(await response.arrayBuffer(), imports);
    }

    function instantiateWasm(imports, receive) {
        instantiate(imports).then(result => receive(result.instance, result.module), failedToStart);
        return {};  // the exports come later, through receive
    }

    // The browser's storage read in while the wasm is still on its way (the
    // program's file system exists as soon as its factory has been called).
    // Without the storage (a private window may refuse it, or the user blocks
    // site data) the calculator still runs, on files that last as long as the page.
    async function readStorage(fs) {
        FS = fs;
        FS.mkdir(root);
        try {
            FS.mount(FS.filesystems.IDBFS, {}, root);
            deferProgramStores(FS.filesystems.IDBFS);
            await new Promise((resolve, reject) => FS.syncfs(true, error => error ? reject(error) : resolve()));
        } catch (error) {
            storageWorks = false;
            showStorageProblem(error);
        }
        if (storageWorks && navigator.storage && navigator.storage.persist)
            navigator.storage.persist().catch(() => {});  // not to be evicted when space runs short
    }

    // The program's fsync stores the whole mount there and then (Emscripten's
    // fd_sync): a file rewritten through a temporary and renamed is two stores,
    // the first of the temporary, though the bytes are the same as before.
    // What it wrote is stored when it next waits (syncFiles), whole, and only
    // where it changed; the reading in and the page's own stores go through.
    function deferProgramStores(idbfs) {
        const store = idbfs.syncfs;
        idbfs.syncfs = (mount, populate, done) => (populate || ownStore ? store(mount, populate, done) : done(null));
    }

    let storageRead = null;

    async function prepareFiles() {
        const { faces, shipped } = early;
        await storageRead;
        watchWrites();  // from here on what changes is stored: the folders and files laid out too
        for (const folder of [programFolder, root + '/config'])
            if (!FS.analyzePath(folder).exists)
                FS.mkdir(folder);
        const [regular, bold] = await faces;
        FS.mkdir('/fonts');
        FS.writeFile('/fonts/DejaVuSans.ttf', regular, { canOwn: true });
        FS.writeFile('/fonts/DejaVuSans-Bold.ttf', bold, { canOwn: true });
        // The skins wait until the calculator shows: it starts with the built-in
        // one or the user's own, and the list of skins is read only when asked for.
        const list = await shipped;
        await layOutShipped(list.filter(file => !file.name.endsWith('.skin')), await early.files);
        laterShipped = list.filter(file => file.name.endsWith('.skin'));
        syncFiles();
    }

    // ---- files in and out -------------------------------------------------------------

    // The page's "Файлы" controls and a drop on the page: a skin or a list file
    // goes into the program folder; "Сохранить файлы" downloads the program
    // folder and the settings as one archive, which the same control brings back.
    const archiveName = 'calculator-files.zip';
    const mostListBytes = 1 << 20;

    // Five length-prefixed BMP files after the key map and the two colours.
    function isSkin(bytes) {
        const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
        let at = 56;
        for (let i = 0; i < 5; ++i) {
            if (at + 4 > bytes.length)
                return false;
            const length = view.getUint32(at, true);
            if (length < 14 || at + 4 + length > bytes.length || bytes[at + 4] !== 0x42 || bytes[at + 5] !== 0x4d)
                return false;
            at += 4 + length;
        }
        return true;
    }

    const isListText = bytes => bytes.length <= mostListBytes && !bytes.includes(0);
    const plainName = name => /^[^/\\]+$/.test(name) && !name.startsWith('.');

    async function bringFile(file) {
        const bytes = new Uint8Array(await file.arrayBuffer());
        if (/\.zip$/i.test(file.name))
            return bringArchive(bytes);
        const skin = /\.skin$/i.test(file.name), list = /\.txt$/i.test(file.name);
        if (!FS || !running) {
            showNote(pageText('«%s» не принят: калькулятор не запущен.').replace('%s', file.name));
        } else if (!plainName(file.name) || !(skin ? isSkin(bytes) : list && isListText(bytes))) {
            showNote(pageText('«%s» не принят: это не скин (.skin), не файл списка (.txt) и не архив файлов (.zip).').replace('%s', file.name));
        } else {
            // The program looks for skins by their lower-case extension.
            const name = skin ? file.name.replace(/\.skin$/i, '.skin') : file.name;
            FS.writeFile(programFolder + '/' + name, bytes);
            syncFiles();
            showNote(pageText('«%s» теперь в папке программы.').replace('%s', name));
        }
    }

    async function bringFiles(list) {
        for (const file of list)
            await bringFile(file);
    }

    // Every file below folder, named from prefix.
    function filesBelow(folder, prefix, out) {
        if (!FS.analyzePath(folder).exists)
            return out;
        for (const entry of FS.readdir(folder)) {
            if (entry === '.' || entry === '..')
                continue;
            const path = folder + '/' + entry;
            if (FS.isDir(FS.stat(path).mode))
                filesBelow(path, prefix + entry + '/', out);
            else
                out.push({ name: prefix + entry, bytes: FS.readFile(path) });
        }
        return out;
    }

    async function saveFiles() {
        if (!FS) {
            showNote(pageText('Файлов ещё нет: калькулятор не запущен.'));
            return;
        }
        const format = await archive();
        const files = filesBelow(root + '/config', 'config/', filesBelow(programFolder, 'program/', []));
        const url = URL.createObjectURL(new Blob([format.make(files)], { type: 'application/zip' }));
        const link = document.createElement('a');
        link.href = url;
        link.download = archiveName;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(url), 60000);
    }

    // The archive's format (archive.js), asked for only when an archive is made
    // or brought: the start does without it.
    let archiveFormat = null;

    function archive() {
        if (!archiveFormat)
            archiveFormat = loadScript('archive.js').then(() => window.calculatorArchive, error => {
                archiveFormat = null;  // asked again next time
                throw error;
            });
        return archiveFormat;
    }

    // An archive's file goes back only where the page keeps files: a plain name
    // in program/, a path without . or .. under config/.
    function archivePath(name) {
        const parts = name.split('/');
        const sound = parts.length >= 2 && parts.slice(1).every(p => p && p !== '.' && p !== '..' && !p.includes('\\'));
        return sound && ((parts[0] === 'program' && parts.length === 2) || parts[0] === 'config');
    }

    let restoring = null;  // the archive's files, written once the program has closed

    async function bringArchive(bytes) {
        let files;
        try {
            files = (await archive()).read(bytes);
        } catch (e) {
            showNote(pageText('Архив не принят: ') + e.message + '.');
            return;
        }
        if (!files.length || !files.every(file => archivePath(file.name))) {
            showNote(pageText('Архив не принят: в нём не только файлы калькулятора.'));
        } else if (!storageWorks) {
            showNote(pageText('Архив не принят: браузер не даёт хранить файлы.'));
        } else if (!running) {
            showNote(pageText('Архив не принят: калькулятор не запущен.'));
        } else {
            // The program closes first, as for another tab, so that the settings
            // it saves on closing do not go over the archive's.
            restoring = files;
            notice(pageText('Файлы возвращаются из архива…'), '', null);
            push(WebYield, 0);
        }
    }

    async function restoreAndReload() {
        for (const file of restoring) {
            const path = root + '/' + file.name;
            const folders = path.split('/').slice(1, -1);
            for (let i = 1; i <= folders.length; ++i) {
                const folder = '/' + folders.slice(0, i).join('/');
                if (!FS.analyzePath(folder).exists)
                    FS.mkdir(folder);
            }
            FS.writeFile(path, file.bytes);
        }
        await flushFiles();
        releaseLock();
        location.reload();
        return new Promise(() => {});
    }

    function setUpFileControls() {
        const button = document.getElementById('files-button');
        const menu = document.getElementById('files-menu');
        const input = document.getElementById('file-input');
        const show = open => {
            menu.hidden = !open;
            button.setAttribute('aria-expanded', String(open));
            if (open)
                menu.querySelector('button').focus();
        };
        button.addEventListener('click', () => show(menu.hidden));
        menu.addEventListener('keydown', e => {
            if (e.key === 'Escape') {
                show(false);
                button.focus();
            }
        });
        document.getElementById('open-file').addEventListener('click', () => {
            show(false);
            input.click();
        });
        document.getElementById('save-files').addEventListener('click', () => {
            show(false);
            saveFiles().catch(e => showNote(pageText('Файлы не сохранены: ') + e.message));
        });
        input.addEventListener('change', () => {
            const chosen = [...input.files];
            input.value = '';  // the same file again is a new choice
            bringFiles(chosen);
        });
        document.addEventListener('pointerdown', e => {
            if (!menu.hidden && !e.target.closest('#files-menu, #files-button'))
                show(false);
        });
        document.addEventListener('dragover', e => {
            if (e.dataTransfer && [...e.dataTransfer.types].includes('Files'))
                e.preventDefault();
        });
        document.addEventListener('drop', e => {
            e.preventDefault();
            bringFiles([...e.dataTransfer.files]);
        });
    }

    // ---- clipboard ------------------------------------------------------------------

    function copyByCommand(text) {
        const area = document.createElement('textarea');
        area.value = text;
        area.setAttribute('readonly', '');
        area.style.position = 'fixed';
        area.style.opacity = '0';
        document.body.appendChild(area);
        area.select();
        let done = false;
        try {
            done = document.execCommand('copy');
        } catch (e) {
            done = false;
        }
        area.remove();
        return done;
    }

    async function clipboardSet(text) {
        try {
            await navigator.clipboard.writeText(text);
            return true;
        } catch (e) {
            return copyByCommand(text);
        }
    }

    // The text's UTF-8 size, kept for the host to copy out; -1 for no text (a read
    // the user refused or the browser does not allow pastes nothing).
    async function clipboardRead() {
        try {
            page.clipboardText = await navigator.clipboard.readText();
        } catch (e) {
            showNote(pageText('Браузер не дал прочитать буфер обмена: вставлять нечего.'));
            return -1;
        }
        return new TextEncoder().encode(page.clipboardText).length;
    }

    // ---- the program's life ---------------------------------------------------------

    function notice(text, buttonText, action) {
        noticeText.textContent = text;
        noticeButton.textContent = buttonText;
        noticeButton.onclick = action;
        noticeButton.hidden = !action;
        noticeBox.hidden = false;
        if (action)
            noticeButton.focus();  // what is left to do, for the keyboard and screen readers
    }

    // The tab's own small store, which a browser blocking site data refuses.
    function sessionFlag(set) {
        try {
            if (set)
                sessionStorage.setItem(takeOverFlag, '1');
            const was = sessionStorage.getItem(takeOverFlag) === '1';
            if (!set)
                sessionStorage.removeItem(takeOverFlag);
            return was;
        } catch (e) {
            return false;
        }
    }

    function offerTakeOver() {
        notice(pageText('Калькулятор открыт в другой вкладке.'), pageText('Открыть здесь'), () => {
            sessionFlag(true);
            location.reload();
        });
    }

    // Never resolves: this tab's copy has written its settings and stays still.
    function stopped() {
        running = false;
        if (restoring)
            return restoreAndReload();
        releaseLock();
        offerTakeOver();
        return new Promise(() => {});
    }

    async function programEnded(code) {
        running = false;
        await flushFiles();
        releaseLock();
        notice(pageText('Калькулятор закрыт.'), pageText('Запустить снова'), () => location.reload());
    }

    const page = {
        takeInput: () => (queue.length ? queue.shift() : 0),
        waitInput: timeout => new Promise(resolve => {
            let timer = null;
            wake = () => {
                clearTimeout(timer);
                resolve();
            };
            if (timeout >= 0)
                timer = setTimeout(() => {
                    wake = null;
                    resolve();
                }, Math.min(timeout, 0x7fffffff));
        }),
        syncFiles, flushFiles, stopped, present, programEnded, clipboardSet, clipboardRead, tape,
        clipboardText: '',
        // The program's name stays first in the tab, what the program calls its
        // window (the skin's name) after it.
        setTitle: title => {
            document.title = title && title !== programTitle ? `${programTitle} — ${title}` : programTitle;
        },
        setScreenText,
        setStatus: text => { document.getElementById('status').textContent = text; },
        setKeyHelp: (vk, text) => {
            for (const key of document.querySelectorAll(`#keypad [data-vk="${vk}"]`)) key.title = text;
        },
    };

    // The offline copy: the worker keeps every file the page fetches through it.
    // It is asked for once the skins are in place, so that on a first visit it
    // neither shares the link with the program's files nor sits between the
    // page and the skins; the page then names what it fetched and the worker
    // keeps it, from the browser's HTTP cache where that still holds it.
    async function offlineCopy() {
        if (!('serviceWorker' in navigator))
            return;
        navigator.serviceWorker.addEventListener('message', e => {
            if (e.data && e.data.kept)
                stats.offlineKept = true;
        });
        try {
            await navigator.serviceWorker.register('sw.js');
        } catch (e) {
            console.warn('calculator: no offline copy', e);
            return;
        }
        const registration = await navigator.serviceWorker.ready;
        // archive.js too, which the page asks for only when it is needed, offline as well.
        registration.active.postMessage({ keep: [location.href.split('#')[0], new URL('archive.js', location.href).href,
                                                 ...performance.getEntriesByType('resource')
                                                     .map(entry => entry.name)
                                                     .filter(url => !/\/sw\.js$/.test(url))] });
    }

    function loadScript(src) {
        return new Promise((resolve, reject) => {
            const script = document.createElement('script');
            script.src = src;
            script.onload = resolve;
            script.onerror = () => reject(new Error(src + ' did not load'));
            document.body.appendChild(script);
        });
    }

    let programLoaded = null;

    async function run() {
        running = true;
        let channel = null;
        try {
            channel = new BroadcastChannel(lockName);
        } catch (e) {
            channel = null;  // no other tab to hear from
        }
        if (channel)
            channel.onmessage = e => {
                if (e.data === 'take-over' && running)
                    push(WebYield, 0);
                else if (e.data === 'take-over')
                    releaseLock();
            };
        try {
            await programLoaded;
            const args = {
                page,
                instantiateWasm,
                preRun: [m => {
                    m.addRunDependency('files');
                    prepareFiles().then(() => m.removeRunDependency('files'), failedToStart);
                }],
            };
            const made = window[factory](args);  // args is the module: its FS is there now
            storageRead = readStorage(args.FS);
            module = await made;
        } catch (error) {
            failedToStart(error);
        }
    }

    function failedToStart(error) {
        running = false;
        console.error('calculator: it did not start', error);
        notice(pageText('Калькулятор не запустился: ') + error, pageText('Попробовать снова'), () => location.reload());
    }

    // Resolves true once this tab holds the lock (false when ifAvailable and it is taken).
    function takeLock(ifAvailable) {
        return new Promise((granted, refused) => {
            navigator.locks.request(lockName, { ifAvailable }, lock => {
                if (!lock) {
                    granted(false);
                    return undefined;
                }
                granted(true);
                return new Promise(release => { releaseLock = release; });
            }).catch(refused);
        });
    }

    // A reload's previous document lets go of the lock as it unloads, which may
    // come a moment after this one asks: only a lock still held then is another tab's.
    async function takeLockSoon() {
        for (let attempt = 0; attempt < 5; ++attempt) {
            if (await takeLock(true))
                return true;
            await new Promise(resolve => setTimeout(resolve, 100));
        }
        return false;
    }

    async function start() {
        setUpKeypad();
        setUpScreenPointer();
        setUpFileControls();
        tape.setUp(push, () => running);
        fitScreen();
        window.addEventListener('resize', fitScreen);
        document.addEventListener('keydown', onKeyDown);
        document.addEventListener('keyup', onKeyUp);
        window.addEventListener('blur', releaseAll);
        // A phone's browser may end a hidden page without a word: hiding is the
        // normal exit's save, and the page stays.
        document.addEventListener('visibilitychange', () => {
            if (document.visibilityState === 'hidden' && running)
                push(WebSave, 0);
        });
        window.addEventListener('pagehide', () => {
            if (running)
                push(WebSave, 0);
        });
        // The built page holds the program's script; the page's sources ask for it.
        programLoaded = window[factory] ? Promise.resolve() : loadScript(program + '.js');
        early = fetchAtOnce();
        if (!navigator.locks) {
            run();  // no way to tell other tabs apart
            return;
        }
        const takeOver = sessionFlag(false);
        let locked;
        try {
            locked = await takeLockSoon();
        } catch (e) {
            run();  // no locks without site data; no files shared with other tabs either
            return;
        }
        if (locked) {
            run();
        } else if (takeOver) {
            // The other tab may be asleep in the background until the browser wakes it.
            notice(pageText('Калькулятор закрывается в другой вкладке…'), '', null);
            new BroadcastChannel(lockName).postMessage('take-over');
            await takeLock(false);
            noticeBox.hidden = true;
            run();
        } else {
            offerTakeOver();
        }
    }

    start();
})();
