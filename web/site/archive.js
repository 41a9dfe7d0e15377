// The program folder as one file to keep and bring back: a ZIP archive of
// stored (uncompressed) files with UTF-8 names, which any unpacker opens.
// make(files) takes [{ name, bytes }] and gives the archive's bytes;
// read(bytes) gives the files back, or throws with a word for the user when the
// bytes are not such an archive (another program's compressed ZIP included).
'use strict';

window.calculatorArchive = (() => {
    const crcTable = Array.from({ length: 256 }, (_, n) => {
        let c = n;
        for (let k = 0; k < 8; ++k)
            c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        return c >>> 0;
    });

    function crc32(bytes) {
        let c = 0xffffffff;
        for (let i = 0; i < bytes.length; ++i)
            c = crcTable[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
        return (c ^ 0xffffffff) >>> 0;
    }

    const localSignature = 0x04034b50, centralSignature = 0x02014b50, endSignature = 0x06054b50;
    const utf8Names = 0x0800;
    const mostFiles = 4096, mostBytes = 256 << 20;

    function make(files) {
        const encoder = new TextEncoder();
        const parts = [], central = [];
        let offset = 0;
        for (const file of files) {
            const name = encoder.encode(file.name), crc = crc32(file.bytes);
            const head = new DataView(new ArrayBuffer(30));
            head.setUint32(0, localSignature, true);
            head.setUint16(4, 20, true);
            head.setUint16(6, utf8Names, true);
            head.setUint32(14, crc, true);
            head.setUint32(18, file.bytes.length, true);
            head.setUint32(22, file.bytes.length, true);
            head.setUint16(26, name.length, true);
            const entry = new DataView(new ArrayBuffer(46));
            entry.setUint32(0, centralSignature, true);
            entry.setUint16(4, 20, true);
            entry.setUint16(6, 20, true);
            entry.setUint16(8, utf8Names, true);
            entry.setUint32(16, crc, true);
            entry.setUint32(20, file.bytes.length, true);
            entry.setUint32(24, file.bytes.length, true);
            entry.setUint16(28, name.length, true);
            entry.setUint32(42, offset, true);
            parts.push(new Uint8Array(head.buffer), name, file.bytes);
            central.push(new Uint8Array(entry.buffer), name);
            offset += 30 + name.length + file.bytes.length;
        }
        const centralSize = central.reduce((sum, part) => sum + part.length, 0);
        const end = new DataView(new ArrayBuffer(22));
        end.setUint32(0, endSignature, true);
        end.setUint16(8, files.length, true);
        end.setUint16(10, files.length, true);
        end.setUint32(12, centralSize, true);
        end.setUint32(16, offset, true);
        const all = new Uint8Array(offset + centralSize + 22);
        let at = 0;
        for (const part of [...parts, ...central, new Uint8Array(end.buffer)]) {
            all.set(part, at);
            at += part.length;
        }
        return all;
    }

    const notOurs = 'это не архив файлов калькулятора';

    function read(bytes) {
        const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
        let end = -1;
        for (let at = bytes.length - 22; at >= Math.max(0, bytes.length - 22 - 0xffff); --at)
            if (view.getUint32(at, true) === endSignature) {
                end = at;
                break;
            }
        if (end < 0)
            throw new Error(notOurs);
        const count = view.getUint16(end + 10, true);
        let at = view.getUint32(end + 16, true);
        if (count > mostFiles)
            throw new Error(notOurs);
        const decoder = new TextDecoder('utf-8', { fatal: true });
        const files = [];
        let total = 0;
        for (let i = 0; i < count; ++i) {
            if (at + 46 > end || view.getUint32(at, true) !== centralSignature)
                throw new Error(notOurs);
            const method = view.getUint16(at + 10, true), crc = view.getUint32(at + 16, true);
            const size = view.getUint32(at + 20, true), nameLength = view.getUint16(at + 28, true);
            const skip = nameLength + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
            const local = view.getUint32(at + 42, true);
            if (method !== 0 || size !== view.getUint32(at + 24, true))
                throw new Error(notOurs + ' (сжатые файлы)');
            const name = decoder.decode(bytes.subarray(at + 46, at + 46 + nameLength));
            if (local + 30 > end || view.getUint32(local, true) !== localSignature)
                throw new Error(notOurs);
            const data = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
            if (data + size > end || (total += size) > mostBytes)
                throw new Error(notOurs);
            const content = bytes.slice(data, data + size);
            if (crc32(content) !== crc)
                throw new Error(notOurs + ' (повреждён)');
            if (!name.endsWith('/'))
                files.push({ name, bytes: content });
            at += 46 + skip;
        }
        return files;
    }

    return { make, read };
})();
