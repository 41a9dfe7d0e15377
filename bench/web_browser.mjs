// What the web benchmarks share: a fresh profile of Debian's Chromium, driven
// headless as a phone, run once by what (its page), and the median of runs.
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
        return await what(context.pages()[0] || await context.newPage());
    } finally {
        await context.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

export const median = values => [...values].sort((a, b) => a - b)[values.length >> 1];
