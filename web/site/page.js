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

    // Phone keys and the desktop's own keys as virtual-key codes.
    const VK = {
        SOFT1: 0x70, SOFT2: 0x71, TALK: 0x72, STAR: 0x77, POUND: 0x78, BACK: 0x1B,
        ACTION: 0x0D, LEFT: 0x25, UP: 0x26, RIGHT: 0x27, DOWN: 0x28,
        SHIFT: 0x10, CONTROL: 0x11, HOME: 0x24, END: 0x23, DELETE: 0x2E,
        MULTIPLY: 0x6A, ADD: 0x6B, SUBTRACT: 0x6D, DIVIDE: 0x6F,
    };

    // The desktop program's keyboard table. The PC keys that mean the same key in
    // every layout, by KeyboardEvent.code:
    const fixedKeys = {
        Numpad0: 0x30, Numpad1: 0x31, Numpad2: 0x32, Numpad3: 0x33, Numpad4: 0x34,
        Numpad5: 0x35, Numpad6: 0x36, Numpad7: 0x37, Numpad8: 0x38, Numpad9: 0x39,
        F8: VK.STAR, F9: VK.POUND,
        // The desktop's own operator keys, the same codes from either part of the keyboard.
        NumpadMultiply: VK.MULTIPLY, NumpadDivide: VK.DIVIDE,
        NumpadAdd: VK.ADD, NumpadSubtract: VK.SUBTRACT, NumpadEqual: VK.ACTION,
        ArrowLeft: VK.LEFT, ArrowUp: VK.UP, ArrowRight: VK.RIGHT, ArrowDown: VK.DOWN,
        Enter: VK.ACTION, NumpadEnter: VK.ACTION,
        Backspace: VK.BACK, Escape: VK.BACK,
        F3: VK.TALK, F1: VK.SOFT1, F2: VK.SOFT2,
        ShiftLeft: VK.SHIFT, ShiftRight: VK.SHIFT,
        ControlLeft: VK.CONTROL, ControlRight: VK.CONTROL,
        // The edit control's caret keys; Delete is also the desktop's clear key.
        Home: VK.HOME, End: VK.END, Delete: VK.DELETE,
    };
    // ... and the characters that press a key wherever the layout puts them; any
    // other character (the point, ^, Cyrillic) goes as itself.
    const charKeys = {
        '#': VK.POUND, '=': VK.ACTION, '+': VK.ADD, '-': VK.SUBTRACT,
        '*': VK.MULTIPLY, '/': VK.DIVIDE,
    };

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
        if (text >= '0' && text <= '9' && text.length === 1)
            return text.charCodeAt(0);
        return charKeys[text] || 0;
    }

    // ---- PC keyboard ----------------------------------------------------------------

    const heldKeys = new Map();  // KeyboardEvent.code -> the phone key it sent

    function keyDown(code, vk) {
        push(HostKeyDown, vk);  // an auto-repeat sends another down
        if (!heldKeys.has(code)) {
            heldKeys.set(code, vk);
            showPressed(vk, true);
        }
    }

    function onKeyDown(e) {
        if (!running || e.metaKey)
            return;
        if (e.target.closest && e.target.closest('#keypad [data-vk]') &&
            ['Enter', 'NumpadEnter', 'Space'].includes(e.code))
            return;  // the focused key's own click presses it
        const vk = fixedKeys[e.code];
        if (vk) {
            keyDown(e.code, vk);
            e.preventDefault();
            return;
        }
        const text = [...e.key].length === 1 ? e.key : '';
        if (text && !e.ctrlKey && !e.altKey && phoneKeyOfChar(text)) {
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
            if (e.ctrlKey || text === own) {
                keyDown(e.code, letter.charCodeAt(0));
                e.preventDefault();
                return;
            }
        }
        if (text && !e.ctrlKey) {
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
    let clickDone = null;           // the button whose pointer press made its click

    function showPressed(vk, pressed) {
        const b = buttons.get(vk);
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
                    clickDone = { b, at: e.timeStamp };  // the click that follows is this press's own
                up(e);
            });
            b.addEventListener('pointercancel', up);
            b.addEventListener('contextmenu', e => e.preventDefault());
            // A click without a press of our own: Enter or Space on the focused
            // key, a switch device, a screen reader's activation.
            b.addEventListener('click', e => {
                const own = clickDone && clickDone.b === b && e.timeStamp - clickDone.at < 1000;
                clickDone = null;
                if (own)
                    return;
                if (!running)
                    return;
                push(HostKeyDown, vk);
                push(HostKeyUp, vk);
            });
        }
    }

    // ---- the screen -----------------------------------------------------------------

    // The largest whole factor of device pixels that fits, so every phone pixel
    // is a square of whole device pixels: beside the keypad when the page is
    // wider than tall, above it (with room for its keys) otherwise.
    const frameBorder = 4, statusRoom = 20, pageMargin = 16, gaps = 20;

    const leastKey = 32;  // keys may shrink to this on a very short page, for a readable screen

    function fitScreen() {
        const ratio = window.devicePixelRatio || 1;
        const viewWidth = document.documentElement.clientWidth, viewHeight = window.innerHeight;
        const rootStyle = document.documentElement.style;
        rootStyle.removeProperty('--key');
        const key = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--key')) || 44;
        const fits = (width, height) => Math.floor(Math.min(width * ratio / screen.width,
                                                            height * ratio / screen.height));
        let factor;
        if (viewWidth > viewHeight) {
            factor = fits(viewWidth * 0.55 - pageMargin - frameBorder,
                          viewHeight - pageMargin - frameBorder - statusRoom);
        } else {
            const width = Math.min(viewWidth, 520) - pageMargin - frameBorder;
            const room = viewHeight - pageMargin - frameBorder - statusRoom - gaps;
            const keypadRoom = keySize => 7 * keySize + 6 * 6 + 8;  // seven rows of keys, their gaps
            factor = fits(width, room - keypadRoom(key));
            // Below one CSS pixel per phone pixel the screen cannot be read:
            // smaller keys leave it that much.
            const readable = Math.ceil(ratio);
            const keyLeft = Math.floor((room - screen.height * readable / ratio - keypadRoom(0)) / 7);
            if (factor < readable && fits(width, Infinity) >= readable && keyLeft >= leastKey) {
                factor = readable;
                rootStyle.setProperty('--key', keyLeft + 'px');
            }
        }
        factor = Math.max(1, factor);
        screen.style.width = (screen.width * factor / ratio) + 'px';
        screen.style.height = (screen.height * factor / ratio) + 'px';
        document.querySelector('.phone').classList.add('fitted');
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
    const screenText = document.getElementById('screen-text');

    function setScreenText(text) {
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
        });
    }

    const stats = { frames: 0, firstFrameMs: null, flushes: 0, skinsLaidOut: false };
    window.calculatorPage = stats;  // read by the tests and the benchmark

    function present(rgba, width, height) {
        if (screen.width !== width || screen.height !== height) {
            screen.width = width;
            screen.height = height;
            fitScreen();
        }
        context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
        if (stats.frames++ === 0) {
            document.body.classList.add('started');
            setTimeout(layOutSkins, 0);
            stats.firstFrameMs = performance.now();
            performance.mark('first-frame');
        }
    }

    // ---- files ------------------------------------------------------------------------

    let FS = null;
    let dirty = false;
    let syncing = null, syncAgain = false;
    let storageWorks = true;

    // Any change below the mount marks the files for writing back; the host asks
    // for it whenever the program is about to wait.
    function watchWrites() {
        for (const name of ['write', 'rename', 'unlink', 'rmdir', 'mkdir', 'mknod', 'truncate',
                            'ftruncate', 'utime', 'chmod', 'symlink']) {
            const original = FS[name];
            FS[name] = function () {
                dirty = true;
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
        });
        return syncing;
    }

    function syncFiles() {
        if (dirty) {
            dirty = false;
            syncOut();
        }
    }

    async function flushFiles() {
        syncFiles();
        while (syncing)
            await syncing;
        stats.flushes++;
    }

    const storageNote = document.getElementById('storage-note');
    const noStorageText = pageText('Браузер не даёт хранить файлы: настройки и списки пропадут, когда страница закроется.');

    function showStorageProblem(error) {
        console.warn('calculator: the browser did not store the files', error);
        storageNote.textContent = noStorageText;
    }

    // A passing word under the screen (a refused paste), gone after a while
    // unless the storage note stands there.
    let noteTimer = null;

    function showNote(text) {
        clearTimeout(noteTimer);
        storageNote.textContent = text;
        noteTimer = setTimeout(() => {
            storageNote.textContent = storageWorks ? '' : noStorageText;
        }, 5000);
    }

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
    async function layOutShipped(shipped) {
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
            const response = await fetch('shipped/' + encodeURIComponent(file.name));
            if (!response.ok)
                throw new Error('shipped/' + file.name + ': ' + response.status);
            FS.writeFile(path, new Uint8Array(await response.arrayBuffer()));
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
            })
            .catch(error => console.warn('calculator: the shipped skins did not arrive', error));
    }

    async function fetchBytes(url) {
        const response = await fetch(url);
        if (!response.ok)
            throw new Error(url + ': ' + response.status);
        return new Uint8Array(await response.arrayBuffer());
    }

    // Before main: the storage read in, the faces and shipped files in place.
    async function prepareFiles(m) {
        FS = m.FS;
        const faces = Promise.all([fetchBytes('fonts/DejaVuSans.ttf'),
                                   fetchBytes('fonts/DejaVuSans-Bold.ttf')]);
        const shipped = fetch('shipped.json').then(r => r.json());
        FS.mkdir(root);
        // Without the browser's storage (a private window may refuse it, or the
        // user blocks site data) the calculator still runs, on files that last
        // as long as the page.
        try {
            FS.mount(FS.filesystems.IDBFS, {}, root);
            await new Promise((resolve, reject) => FS.syncfs(true, error => error ? reject(error) : resolve()));
        } catch (error) {
            storageWorks = false;
            showStorageProblem(error);
        }
        if (storageWorks && navigator.storage && navigator.storage.persist)
            navigator.storage.persist().catch(() => {});  // not to be evicted when space runs short
        for (const folder of [programFolder, root + '/config'])
            if (!FS.analyzePath(folder).exists)
                FS.mkdir(folder);
        const [regular, bold] = await faces;
        FS.mkdir('/fonts');
        FS.writeFile('/fonts/DejaVuSans.ttf', regular);
        FS.writeFile('/fonts/DejaVuSans-Bold.ttf', bold);
        // The skins wait until the calculator shows: it starts with the built-in
        // one or the user's own, and the list of skins is read only when asked for.
        const list = await shipped;
        await layOutShipped(list.filter(file => !file.name.endsWith('.skin')));
        laterShipped = list.filter(file => file.name.endsWith('.skin'));
        watchWrites();
        dirty = true;
        syncFiles();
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
        syncFiles, flushFiles, stopped, present, programEnded, clipboardSet, clipboardRead,
        clipboardText: '',
        setTitle: title => { document.title = title; },
        setScreenText,
        setStatus: text => { document.getElementById('status').textContent = text; },
        setKeyHelp: (vk, text) => {
            for (const key of document.querySelectorAll(`#keypad [data-vk="${vk}"]`)) key.title = text;
        },
    };

    // On the first visit the program's files are fetched once the worker has
    // taken the page, so that it keeps them as they pass; a worker that is slow
    // to come only delays the start a little.
    async function offlineCopy() {
        if (!('serviceWorker' in navigator))
            return;
        try {
            await navigator.serviceWorker.register('sw.js');
        } catch (e) {
            console.warn('calculator: no offline copy', e);
            return;
        }
        if (!navigator.serviceWorker.controller)
            await new Promise(resolve => {
                navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
                setTimeout(resolve, 3000);
            });
        // What this page loaded before the worker could see it.
        const worker = navigator.serviceWorker.controller;
        if (worker)
            worker.postMessage({ keep: [location.href.split('#')[0],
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
            module = await window[factory]({
                page,
                preRun: [m => {
                    m.addRunDependency('files');
                    prepareFiles(m).then(() => m.removeRunDependency('files'), failedToStart);
                }],
            });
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
        programLoaded = offlineCopy().then(() => loadScript(program + '.js'));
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
