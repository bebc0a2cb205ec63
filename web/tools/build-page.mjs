// Writes the site's index.html from web/page/index.html, so that its first frame
// needs nothing but the page itself: each stylesheet it links inlined in its
// place (read from the .css file of that name given); a modulepreload link
// for each module named (the other files given), before the page's script;
// and the game's first screen (the rows pewscramble_first_screen prints) in
// place of @FIRST_SCREEN@, a row each:
//   node build-page.mjs <index.html> <first screen> <output> <file.css | module>...
import { readFileSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';

const [template, firstScreen, output, ...files] = process.argv.slice(2);
const styles = new Map(files.filter((file) => file.endsWith('.css')).map((file) => [basename(file), file]));
const modules = files.filter((file) => !file.endsWith('.css'));
const escaped = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const rows = readFileSync(firstScreen, 'utf8').replace(/\n$/, '').split('\n');
const page = readFileSync(template, 'utf8');
const pageScript = '<script type="module" src="app.js"></script>';
for (const marker of ['@FIRST_SCREEN@', pageScript]) {
    if (!page.includes(marker)) {
        throw new Error(`${template} holds no ${marker}`);
    }
}
writeFileSync(output, page
    .replace(/<link rel="stylesheet" href="([^"]+)">/g,
             (link, name) => {
                 if (!styles.has(name)) {
                     throw new Error(`${template} links ${name}, which is not given`);
                 }
                 return `<style>\n${readFileSync(styles.get(name), 'utf8').trim()}\n</style>`;
             })
    .replace(pageScript, () => [...modules.map((name) => `<link rel="modulepreload" href="${name}">`), pageScript].join('\n'))
    .replace('@FIRST_SCREEN@', () => rows.map((row) => `<div>${escaped(row)}</div>`).join('')));
