// The PC keyboard's table of the desktop hosts (platform/host/desktop/pc_key_table.h)
// as the page's script pc_keys.js, which page.js reads: the page presses the
// same keys for the same PC keys and characters as the desktop programs.
//   node make_key_table.mjs TABLE OUT    (make_site.mjs does this for the site)
import fs from 'node:fs';
import { fileURLToPath } from 'node:url';

// A row's values: numbers, 'c' characters, "strings" and names, comma-separated.
function values(row, line) {
    const found = [];
    const value = /\s*('(?:\\.|[^'\\])'|"(?:\\.|[^"\\])*"|[A-Za-z_][A-Za-z0-9_]*|0[xX][0-9A-Fa-f]+|[0-9]+)\s*(,|$)/y;
    while (value.lastIndex < row.length) {
        const m = value.exec(row);
        if (!m)
            throw new Error(`pc_key_table.h:${line}: cannot read "${row}"`);
        found.push(m[1]);
    }
    return found;
}

// The key table in the page's terms: the key each place (KeyboardEvent.code)
// and each character presses, as the layer's key codes, and what the keys of
// the LATIN_KEY rows type on a US keyboard, without and with Shift.
export function readKeyTable(text) {
    const codes = new Map();
    const table = { places: {}, chars: {}, latin: {} };
    const code = (word, line) => {
        if (/^'/.test(word))
            return JSON.parse('"' + word.slice(1, -1).replace(/"/g, '\\"') + '"').codePointAt(0);
        if (/^[0-9]/.test(word))
            return Number(word);
        if (codes.has(word))
            return codes.get(word);
        throw new Error(`pc_key_table.h:${line}: no key code named ${word}`);
    };
    text.split('\n').forEach((source, i) => {
        const line = i + 1;
        const row = /^\s*(KEY_CODE|PLACE_KEY|CHAR_KEY|LATIN_KEY)\((.*)\)\s*(\/\/.*)?$/.exec(source);
        if (!row)
            return;
        const v = values(row[2], line);
        if (row[1] === 'KEY_CODE' && v.length === 2)
            codes.set(v[0], code(v[1], line));
        else if (row[1] === 'PLACE_KEY' && v.length === 4) {
            const place = JSON.parse(v[0]);
            if (place)  // no browser name: the page leaves that key to the browser
                table.places[place] = code(v[3], line);
        }
        else if (row[1] === 'CHAR_KEY' && v.length === 2)
            table.chars[String.fromCodePoint(code(v[0], line))] = code(v[1], line);
        else if (row[1] === 'LATIN_KEY' && v.length === 5)
            table.latin[JSON.parse(v[0])] = [v[3], v[4]].map(c => String.fromCodePoint(code(c, line)));
        else
            throw new Error(`pc_key_table.h:${line}: a ${row[1]} row with ${v.length} values`);
    });
    return table;
}

export function keyTableScript(text) {
    return '// Made by web/make_key_table.mjs from platform/host/desktop/pc_key_table.h.\n' +
           "'use strict';\n" +
           'self.pcKeys = ' + JSON.stringify(readKeyTable(text), null, 1) + ';\n';
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const [table, out] = process.argv.slice(2);
    fs.writeFileSync(out, keyTableScript(fs.readFileSync(table, 'utf8')));
}
