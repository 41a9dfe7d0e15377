// The tape of what was calculated, on the page: the lines the program's layer
// keeps (the web host sends what changed: Module.page.tape), the newest at the
// bottom. Beside the keypad where the page has room for it past the screen and
// the keypad at their sizes; elsewhere behind the "Лента" button, over the
// keypad, so that no key moves. A tap or click on a line puts its result on
// the display, "clear" empties the tape, as in the desktop's frame; a line's
// text can be selected and copied with the browser's own copy, and Ctrl+C on
// the line the click selected copies it, as on the desktop.
'use strict';

self.calculatorTape = (() => {
    // Host input kinds (platform/host_input.h).
    const HostTapePick = 12, HostTapeClear = 13;
    const leastWidth = 160, mostWidth = 360;  // CSS px beside the keypad

    const root = document.documentElement;
    const box = document.getElementById('tape');
    const list = document.getElementById('tape-lines');
    const clearButton = document.getElementById('tape-clear');
    const toggle = document.getElementById('tape-button');
    const keypad = document.getElementById('keypad');

    let push = () => {};
    let running = () => false;
    let beside = false, open = false;
    let atBottom = true;  // a view scrolled up stays where it is as lines come
    let active = -1;      // the keyboard's line in the list
    let nextId = 0;

    // ---- the lines, as the host sends them ----------------------------------------------

    function drop(count) {
        if (count >= list.children.length) {
            list.replaceChildren();
        } else {
            for (let i = 0; i < count; ++i)
                list.firstElementChild.remove();
        }
        active = Math.max(-1, active - count);  // the same line, or none when it went
    }

    function add(text) {
        const line = document.createElement('li');
        line.id = 'tape-line-' + nextId++;
        line.setAttribute('role', 'option');
        line.setAttribute('aria-selected', 'false');
        line.textContent = text;
        list.appendChild(line);
    }

    // The end of a change: the line the layer has selected (-1: none) and the
    // label of "clear", which the program gives in its language.
    function show(selected, clearLabel) {
        [...list.children].forEach((line, i) => {
            const is = String(i === selected);
            if (line.getAttribute('aria-selected') !== is)
                line.setAttribute('aria-selected', is);
        });
        if (clearButton.textContent !== clearLabel)
            clearButton.textContent = clearLabel;
        clearButton.hidden = !clearLabel;
        clearButton.disabled = !list.children.length;
        markActive();
        if (atBottom)
            list.scrollTop = list.scrollHeight;
    }

    // ---- picking, the keyboard, copying -----------------------------------------------------

    function pick(line) {
        const i = Array.prototype.indexOf.call(list.children, line);
        if (i < 0 || !running())
            return;
        push(HostTapePick, i);
        if (!beside) {
            const focused = box.contains(document.activeElement);
            setOpen(false);  // the keypad again, under the result just taken
            if (focused)
                toggle.focus();
        }
    }

    // The browser's selection of a line's text, which its own copy copies.
    function selectionInTape() {
        const selection = window.getSelection();
        return selection && !selection.isCollapsed && box.contains(selection.anchorNode);
    }

    function markActive() {
        const line = list.children[active];
        for (const other of list.querySelectorAll('.active'))
            if (other !== line)
                other.classList.remove('active');
        if (line) {
            line.classList.add('active');
            list.setAttribute('aria-activedescendant', line.id);
        } else {
            list.removeAttribute('aria-activedescendant');
        }
    }

    function moveActive(to) {
        const count = list.children.length;
        if (!count)
            return;
        active = Math.max(0, Math.min(count - 1, to));
        markActive();
        list.children[active].scrollIntoView({ block: 'nearest' });
    }

    const listKeys = {
        ArrowUp: () => moveActive(active < 0 ? list.children.length - 1 : active - 1),
        ArrowDown: () => moveActive(active + 1),
        Home: () => moveActive(0),
        End: () => moveActive(list.children.length - 1),
        PageUp: () => moveActive(active - 10),
        PageDown: () => moveActive(active + 10),
        Enter: () => list.children[active] && pick(list.children[active]),
        Space: () => list.children[active] && pick(list.children[active]),
    };

    // A key the tape takes before the program does (page.js asks): the
    // browser's copy of a selected text, the list's own keys while it has the
    // focus, a button's Enter or Space, Escape closing it. Any other key goes to
    // the program, and a text selected in the tape is let go, as the desktop's
    // selected line is.
    function ownsKey(e) {
        const inTape = e.target.closest && e.target.closest('#tape, #tape-button');
        if (selectionInTape()) {
            if ((e.ctrlKey || e.metaKey) && ['KeyC', 'Insert'].includes(e.code))
                return true;
            if (!['Control', 'Shift', 'Alt', 'Meta'].includes(e.key))
                window.getSelection().removeAllRanges();
        }
        if (!inTape)
            return false;
        if (e.key === 'Escape' && !beside && open) {
            setOpen(false);
            toggle.focus();
            return true;
        }
        if (e.target === list && listKeys[e.code] && !e.ctrlKey && !e.altKey) {
            listKeys[e.code]();
            e.preventDefault();
            return true;
        }
        return e.target.tagName === 'BUTTON' && ['Enter', 'NumpadEnter', 'Space'].includes(e.code);
    }

    // ---- where it stands ----------------------------------------------------------------------

    // Over the keypad, and a little past its edges, which would show through
    // where they fall between two device pixels: the keys stay where they are.
    const overhang = 4;  // CSS px, inside the page's margin
    function placeOver() {
        if (beside || !open)
            return;
        box.style.left = (keypad.offsetLeft - overhang) + 'px';
        box.style.top = (keypad.offsetTop - overhang) + 'px';
        box.style.width = (keypad.offsetWidth + 2 * overhang) + 'px';
        box.style.height = (keypad.offsetHeight + 2 * overhang) + 'px';
    }

    function setOpen(to) {
        open = to;
        toggle.setAttribute('aria-expanded', String(open));
        box.hidden = !beside && !open;
        placeOver();
        if (open && !beside)
            list.scrollTop = list.scrollHeight;
    }

    // room: the CSS px the page leaves beside the keypad (page.js, as it fits
    // the screen); the tape stands there when it has enough.
    function fit(room) {
        beside = room >= leastWidth;
        root.classList.toggle('tape-beside', beside);
        if (beside)
            root.style.setProperty('--tape-width', Math.floor(Math.min(room, mostWidth)) + 'px');
        box.classList.toggle('over', !beside);
        for (const side of ['left', 'top', 'width', 'height'])
            box.style[side] = '';
        setOpen(open);
    }

    // After page.js has laid the page out once the screen's size is set.
    function placed() {
        placeOver();
        if (atBottom)
            list.scrollTop = list.scrollHeight;
    }

    function setUp(pushInput, isRunning) {
        push = pushInput;
        running = isRunning;
        list.addEventListener('click', e => {
            const line = e.target.closest('li');
            if (line && !selectionInTape())
                pick(line);
            if (e.detail)
                list.blur();  // a tap or click leaves the keys to the program
        });
        list.addEventListener('scroll', () => {
            atBottom = list.scrollTop + list.clientHeight >= list.scrollHeight - 2;
        });
        // The newest line is the keyboard's first, marked without scrolling to
        // it: a click's press focuses the list, and a list scrolled under the
        // pointer would take the click away from the line it is on.
        list.addEventListener('focus', () => {
            if (active < 0) {
                active = list.children.length - 1;
                markActive();
            }
        });
        clearButton.addEventListener('click', e => {
            if (running())
                push(HostTapeClear, 0);
            if (e.detail)
                clearButton.blur();
        });
        toggle.addEventListener('click', e => {
            setOpen(!open);
            if (open && !e.detail)
                list.focus();  // opened from the keyboard: its lines take the arrows
            else if (e.detail)
                toggle.blur();
        });
    }

    return { setUp, fit, placed, ownsKey, drop, add, show };
})();
