// Screens as the tests compare them: the headless host's PNG captures, decoded
// here, against the pixels of the page's canvas.
import fs from 'node:fs';
import zlib from 'node:zlib';

// An 8-bit RGB or RGBA PNG without interlacing (what the headless capture writes)
// as { width, height, rgb: Uint8Array of width * height * 3 }.
export function readPng(file) {
    const data = fs.readFileSync(file);
    let at = 8, width = 0, height = 0, channels = 0;
    const idat = [];
    while (at < data.length) {
        const length = data.readUInt32BE(at);
        const type = data.toString('latin1', at + 4, at + 8);
        const body = data.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            channels = { 2: 3, 6: 4 }[body[9]];
            if (body[8] !== 8 || !channels || body[12] !== 0)
                throw new Error(file + ': not an 8-bit RGB(A) picture without interlacing');
        } else if (type === 'IDAT') {
            idat.push(body);
        }
        at += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(idat));
    const stride = width * channels;
    const pixels = new Uint8Array(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; ++x) {
            const a = x >= channels ? pixels[y * stride + x - channels] : 0;
            const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
            const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
            const p = a + b - c;
            const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
            const predictor = [0, a, b, (a + b) >> 1,
                               pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
            pixels[y * stride + x] = (line[x] + predictor) & 0xff;
        }
    }
    const rgb = new Uint8Array(width * height * 3);
    for (let i = 0; i < width * height; ++i)
        rgb.set(pixels.subarray(i * channels, i * channels + 3), i * 3);
    return { width, height, rgb };
}

// How two screens differ. The page's rasteriser anti-aliases the glyphs in its
// own way (no hinting), so pixels along their edges differ in shade; what counts
// is a stray pixel: one more than half a pixel's coverage away from every pixel
// within one pixel of it in the other screen, as a glyph or line out of place makes.
export function compareScreens(expected, got) {
    if (expected.width !== got.width || expected.height !== got.height)
        return { sameSize: false, strayInk: Infinity, strayPixels: [] };
    const { width, height } = expected;
    const at = (img, x, y) => img.rgb.subarray((y * width + x) * 3, (y * width + x) * 3 + 3);
    const distance = (p, q) => Math.max(Math.abs(p[0] - q[0]), Math.abs(p[1] - q[1]),
                                        Math.abs(p[2] - q[2]));
    // Ink in a: differs strongly from what b has there and from every neighbour in b.
    const strayIn = (a, b) => {
        const stray = [];
        for (let y = 0; y < height; ++y)
            for (let x = 0; x < width; ++x) {
                const p = at(a, x, y);
                let near = Infinity;
                for (let dy = -1; dy <= 1; ++dy)
                    for (let dx = -1; dx <= 1; ++dx) {
                        const nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < width && ny < height)
                            near = Math.min(near, distance(p, at(b, nx, ny)));
                    }
                if (near > 128)
                    stray.push([x, y]);
            }
        return stray;
    };
    const strayPixels = [...strayIn(expected, got), ...strayIn(got, expected)];
    let exact = 0;
    for (let i = 0; i < expected.rgb.length; i += 3)
        if (distance(expected.rgb.subarray(i, i + 3), got.rgb.subarray(i, i + 3)) === 0)
            ++exact;
    return { sameSize: true, strayInk: strayPixels.length, strayPixels: strayPixels.slice(0, 10),
             exactShare: exact / (width * height) };
}
