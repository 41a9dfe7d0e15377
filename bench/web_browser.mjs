// What the web benchmarks share: a fresh profile of Debian's Chromium, driven
// headless as a phone, run once by what (its page and the profile's folder),
// the memory of the tab's renderer, and the median of runs.
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

export async function inFreshBrowser(modules, phone, what) {
    const { chromium } = createRequire(path.join(modules, '/'))('playwright-core');
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'calc-web-bench-'));
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
    if (process.getuid() === 0)
        args.push('--no-sandbox');
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: '/usr/bin/chromium', headless: true, args, ...phone });
    try {
        return await what(context.pages()[0] || await context.newPage(), profile);
    } finally {
        await context.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

// The renderer process of a profile's one tab, from /proc: its peak resident
// memory (VmHWM) and its memory footprint (RssAnon + VmSwap: the anonymous
// memory it holds, what Chromium's task manager shows as the tab's "Memory
// footprint"; other browsers on the machine do not move it), KiB. The tab's is
// the largest renderer of the profile but the browser's own UI
// (--top-chrome-webui); the page's service worker runs in it.
export function rendererMemory(profile) {
    const renderers = [];
    for (const pid of fs.readdirSync('/proc').filter(name => /^\d+$/.test(name))) {
        try {
            // Chromium's processes rewrite their command line as one line, words split by spaces.
            const command = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').split(/[\0 ]/);
            if (!command.includes('--type=renderer') || command.includes('--top-chrome-webui') ||
                !command.includes(`--user-data-dir=${profile}`))
                continue;
            const field = (text, name) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm').exec(text)[1]);
            const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
            renderers.push({ peak: field(status, 'VmHWM'),
                             footprint: field(status, 'RssAnon') + field(status, 'VmSwap') });
        } catch (e) {
            if (e.code !== 'ENOENT' && e.code !== 'ESRCH')
                throw new Error(`/proc/${pid}: ${e.message}`);  // a process gone meanwhile is no renderer
        }
    }
    if (!renderers.length)
        throw new Error(`no renderer process of the profile ${profile} in /proc`);
    return renderers.reduce((a, b) => (b.peak > a.peak ? b : a));
}

export const median = values => [...values].sort((a, b) => a - b)[values.length >> 1];
