// Lays out the web site beside the built programs: the page files, sp2002.html
// and its manifest made from index.html's, the faces, the shipped program folder
// with its list of hashes, the icons scaled from the program's icon, and the
// service worker with the list of files it keeps, and the PC keyboard's table
// as pc_keys.js.
//   node make_site.mjs --site DIR --page DIR --icon PNG --faces FILE... --shipped FILE...
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { keyTableScript } from './make_key_table.mjs';

function parseArguments(argv) {
    const args = { faces: [], shipped: [] };
    let list = null;
    for (let i = 0; i < argv.length; ++i) {
        const word = argv[i];
        if (word === '--faces' || word === '--shipped') {
            list = args[word.slice(2)];
        } else if (word.startsWith('--')) {
            args[word.slice(2)] = argv[++i];
            list = null;
        } else if (list) {
            list.push(word);
        } else {
            throw new Error('unexpected argument: ' + word);
        }
    }
    for (const need of ['site', 'page', 'icon'])
        if (!args[need])
            throw new Error('--' + need + ' is needed');
    return args;
}

// FNV-1a, as page.js computes it over a file in the browser's storage.
function fnv1a(bytes) {
    let h = 0x811c9dc5;
    for (const b of bytes) {
        h ^= b;
        h = Math.imul(h, 0x01000193) >>> 0;
    }
    return h.toString(16).padStart(8, '0');
}

// ---- PNG: 8-bit RGBA, not interlaced (the program's icon), scaled by whole factors ----

const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k)
        c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
});

function crc32(bytes) {
    let c = 0xffffffff;
    for (const b of bytes)
        c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
}

function readPng(file) {
    const data = fs.readFileSync(file);
    let at = 8, width = 0, height = 0;
    const idat = [];
    while (at < data.length) {
        const length = data.readUInt32BE(at);
        const type = data.toString('latin1', at + 4, at + 8);
        const body = data.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            if (body[8] !== 8 || body[9] !== 6 || body[12] !== 0)
                throw new Error(file + ': not an 8-bit RGBA picture without interlacing');
        } else if (type === 'IDAT') {
            idat.push(body);
        }
        at += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(idat));
    const stride = width * 4;
    const pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; ++x) {
            const a = x >= 4 ? pixels[y * stride + x - 4] : 0;
            const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
            const c = x >= 4 && y > 0 ? pixels[(y - 1) * stride + x - 4] : 0;
            const p = a + b - c;
            const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
            const predictor = [0, a, b, (a + b) >> 1,
                               pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
            pixels[y * stride + x] = (line[x] + predictor) & 0xff;
        }
    }
    return { width, height, pixels };
}

// The icon on the page's colour with room around it, so that a launcher's mask
// (a circle keeps the middle 80%) cuts only background.
function maskable(picture) {
    const { width, height } = picture;
    const pixels = Buffer.alloc(width * height * 4);
    const inset = Math.round(width * 0.15), inner = width - 2 * inset;
    for (let y = 0; y < height; ++y)
        for (let x = 0; x < width; ++x) {
            let [r, g, b] = [0x30, 0x34, 0x38];
            if (x >= inset && x < width - inset && y >= inset && y < height - inset) {
                const from = ((((y - inset) * height / inner) | 0) * width + (((x - inset) * width / inner) | 0)) * 4;
                const a = picture.pixels[from + 3] / 255;
                r = Math.round(picture.pixels[from] * a + r * (1 - a));
                g = Math.round(picture.pixels[from + 1] * a + g * (1 - a));
                b = Math.round(picture.pixels[from + 2] * a + b * (1 - a));
            }
            pixels.set([r, g, b, 255], (y * width + x) * 4);
        }
    return { width, height, pixels };
}

function chunk(type, body) {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, crc]);
}

function writeScaledPng(picture, factor, file) {
    const width = picture.width * factor, height = picture.height * factor;
    const raw = Buffer.alloc((width * 4 + 1) * height);
    for (let y = 0; y < height; ++y)
        for (let x = 0; x < width; ++x)
            picture.pixels.copy(raw, y * (width * 4 + 1) + 1 + x * 4,
                                ((y / factor | 0) * picture.width + (x / factor | 0)) * 4,
                                ((y / factor | 0) * picture.width + (x / factor | 0)) * 4 + 4);
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header[8] = 8;
    header[9] = 6;
    fs.writeFileSync(file, Buffer.concat([
        Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
        chunk('IHDR', header), chunk('IDAT', zlib.deflateSync(raw, { level: 9 })),
        chunk('IEND', Buffer.alloc(0))]));
}

// ---- the site -----------------------------------------------------------------------

// The tab's icon inside the page: the browser fetches the file for the
// manifest's icons too, so a file here made it come twice.
function withInlineIcon(html, site) {
    const icon = fs.readFileSync(path.join(site, 'icon-192.png')).toString('base64');
    return html.replace('<link rel="icon" type="image/png" href="icon-192.png">',
                        `<link rel="icon" type="image/png" href="data:image/png;base64,${icon}">`);
}

// The page's style and scripts inside it, the program's too: on a browser's six
// connections to a site, three fewer requests before the program's files, and
// the link, idle while those connections open, carries the program's script
// with the page.
function withInlineFiles(html, page) {
    const text = name => {
        const content = fs.readFileSync(path.join(page, name), 'utf8');
        if (/<\/(script|style)/i.test(content))
            throw new Error(name + ' cannot go inside the page as it is');
        return content;
    };
    return html.replace('<link rel="stylesheet" href="page.css">', () => `<style>\n${text('page.css')}</style>`)
        .replace(/<script src="([\w.-]+\.js)"><\/script>/g, (_, name) => `<script>\n${text(name)}</script>`);
}

// One face inside the page, at its end (base64): the link, idle while the
// browser opens its other connections, carries it with the page, and the
// rest of the start's files come that much sooner. The page reads it there.
const faceInside = 'DejaVuSans-Bold';

function withInlineFace(html, site) {
    const preload = `<link rel="preload" href="fonts/${faceInside}.ttf" as="fetch" crossorigin>\n`;
    if (!html.includes(preload) || !html.includes('</body>'))
        throw new Error('index.html has no preload of ' + faceInside + ' or no end of its body');
    const bytes = fs.readFileSync(path.join(site, 'fonts', faceInside + '.ttf')).toString('base64');
    return html.replace(preload, '')
        .replace('<html ', `<html data-face-inside="${faceInside}" `)
        .replace('</body>', () => `<script type="application/octet-stream" id="face-${faceInside}">${bytes}</script>\n</body>`);
}

// The list of shipped files inside the page (page.js reads it there, without a
// round trip for shipped.json), and the files the start needs (not the skins)
// asked for with the program's.
function withShippedList(html, shipped) {
    const escape = text => text.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');
    const needed = shipped.filter(file => !file.name.endsWith('.skin'))
        .map(file => `<link rel="preload" href="shipped/${escape(encodeURIComponent(file.name))}" as="fetch" crossorigin>\n`);
    const list = JSON.stringify(shipped).replace(/</g, '\\u003c');
    return html.replace('<!-- shipped files -->\n', () => needed.join('') +
                        `<script type="application/json" id="shipped-files">${list}</script>\n`);
}

function copyPage(args, shipped) {
    for (const name of fs.readdirSync(args.page))
        fs.copyFileSync(path.join(args.page, name), path.join(args.site, name));
    const source = fs.readFileSync(path.join(args.page, 'index.html'), 'utf8');
    // the site's copies: pc_keys.js and the programs' scripts are made there, not kept beside the page's sources
    const built = html => withInlineFace(withInlineIcon(withShippedList(withInlineFiles(html, args.site), shipped),
                                                        args.site), args.site);
    fs.writeFileSync(path.join(args.site, 'index.html'), built(source));
    const manifest = JSON.parse(fs.readFileSync(path.join(args.page, 'manifest.webmanifest'), 'utf8'));
    // The second build's page is the first's with the other program in it.
    fs.writeFileSync(path.join(args.site, 'sp2002.html'), built(source
        .replace('<script src="calculator.js">', '<script src="calculator-sp2002.js">'))
        .replace('data-program="calculator"', 'data-program="calculator-sp2002"')
        .replace('href="calculator.wasm"', 'href="calculator-sp2002.wasm"')
        .replace('href="manifest.webmanifest"', 'href="manifest-sp2002.webmanifest"')
        .replace(`<title>${manifest.name}</title>`, `<title>${manifest.name} (Smartphone 2002)</title>`));
    manifest.id = 'sp2002.html';
    manifest.name += ' (Smartphone 2002)';
    manifest.short_name += ' 2002';
    manifest.start_url = 'sp2002.html';
    fs.writeFileSync(path.join(args.site, 'manifest-sp2002.webmanifest'),
                     JSON.stringify(manifest, null, 2) + '\n');
    writeLanguageManifests(args);
}

// A manifest per language of page_texts.js (manifest.en.webmanifest ...), its
// name and description translated: the page names the one of its language.
function writeLanguageManifests(args) {
    const source = fs.readFileSync(path.join(args.page, 'page_texts.js'), 'utf8');
    // the table as the page reads it, run for a Russian browser (it then touches no page)
    const pageTexts = new Function('navigator', source + '\nreturn pageTexts;')({ languages: ['ru'] });
    for (const [language, table] of Object.entries(pageTexts))
        for (const name of ['manifest.webmanifest', 'manifest-sp2002.webmanifest']) {
            const manifest = JSON.parse(fs.readFileSync(path.join(args.site, name), 'utf8'));
            const text = russian => table[russian] || russian;
            manifest.lang = language;
            manifest.name = manifest.name.replace('Калькулятор', text('Калькулятор'));
            manifest.short_name = manifest.short_name.replace('Калькулятор', text('Калькулятор'));
            manifest.description = text(manifest.description);
            fs.writeFileSync(path.join(args.site, name.replace('.webmanifest', '.' + language + '.webmanifest')),
                             JSON.stringify(manifest, null, 2) + '\n');
        }
}

// The desktop hosts' key table, read from the source tree as the worker's template is.
function writeKeyTable(args) {
    const table = new URL('../platform/host/desktop/pc_key_table.h', import.meta.url);
    fs.writeFileSync(path.join(args.site, 'pc_keys.js'), keyTableScript(fs.readFileSync(table, 'utf8')));
}

function copyFaces(args) {
    fs.mkdirSync(path.join(args.site, 'fonts'), { recursive: true });
    for (const face of args.faces)
        fs.copyFileSync(face, path.join(args.site, 'fonts', path.basename(face)));
}

function copyShipped(args) {
    const folder = path.join(args.site, 'shipped');
    fs.rmSync(folder, { recursive: true, force: true });
    fs.mkdirSync(folder);
    const list = args.shipped.map(file => {
        const name = path.basename(file);
        fs.copyFileSync(file, path.join(folder, name));
        return { name, hash: fnv1a(fs.readFileSync(file)) };
    });
    fs.writeFileSync(path.join(args.site, 'shipped.json'), JSON.stringify(list, null, 1) + '\n');
    return list;
}

// The worker's version is a hash of every file of the site, so a new build replaces it.
function writeWorker(args, shipped) {
    const files = ['index.html', 'sp2002.html', 'page.js', 'page_texts.js', 'pc_keys.js', 'tape.js', 'archive.js',
                   'page.css',
                   'manifest.webmanifest', 'manifest-sp2002.webmanifest',
                   ...fs.readdirSync(args.site).filter(f => /^manifest.*\.[a-z_]+\.webmanifest$/.test(f)),
                   'icon-192.png',
                   'icon-512.png', 'icon-maskable-512.png', 'shipped.json',
                   'calculator.js', 'calculator.wasm', 'calculator-sp2002.js', 'calculator-sp2002.wasm',
                   ...args.faces.map(face => 'fonts/' + path.basename(face)),
                   ...shipped.map(file => 'shipped/' + file.name)];
    const version = createHash('sha256');
    for (const file of files)
        version.update(fs.readFileSync(path.join(args.site, file)));
    const template = fs.readFileSync(new URL('sw.template.js', import.meta.url), 'utf8');
    fs.writeFileSync(path.join(args.site, 'sw.js'), template
        .replace('@VERSION@', version.digest('hex').slice(0, 16)));
    return files;
}

// Each file that compresses, beside it as .br and .gz, for a server that sends
// them with Content-Encoding (web/serve.py; any static host can be set up so).
function precompress(site, files) {
    for (const file of [...files, 'sw.js']) {
        if (!/\.(html|js|css|json|webmanifest|wasm|ttf|skin|txt)$/.test(file))
            continue;
        const bytes = fs.readFileSync(path.join(site, file));
        fs.writeFileSync(path.join(site, file + '.br'), zlib.brotliCompressSync(bytes, {
            params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }));
        fs.writeFileSync(path.join(site, file + '.gz'), zlib.gzipSync(bytes, { level: 9 }));
    }
}

const args = parseArguments(process.argv.slice(2));
fs.mkdirSync(args.site, { recursive: true });
const icon = readPng(args.icon);
writeScaledPng(icon, 192 / icon.width, path.join(args.site, 'icon-192.png'));
writeScaledPng(icon, 512 / icon.width, path.join(args.site, 'icon-512.png'));
writeScaledPng(maskable(icon), 512 / icon.width, path.join(args.site, 'icon-maskable-512.png'));
const shipped = copyShipped(args);
writeKeyTable(args);  // before the page, which takes it inside
copyFaces(args);  // before the page too
copyPage(args, shipped);
precompress(args.site, writeWorker(args, shipped));
