// The pages the game's start is measured against, each a site folder of its
// own in the temporary folder, with a service worker of its own (the site's
// web/page/sw.js, stamped with its files) and compressed copies as the game's:
// - the static page: the opening notice's rows as HTML text in a visible
//   box, nothing else (the one the figures are held to);
// - the terminal page: the game's page whose script writes the notice's rows
//   into xterm.js at once (HTML, CSS and xterm.js, no game, and without the
//   first screen the game's page shows before the game has drawn it).
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const webDir = fileURLToPath(new URL('..', import.meta.url));
const golden = fileURLToPath(new URL('../../tests/golden/', import.meta.url));

// The text the notice's last row holds, by which a page is seen to show it.
export const noticeEnd = 'TO BEGIN';

// The rows of the opening notice, as the walkthrough's transcript shows them.
export function noticeRows() {
    const transcript = readFileSync(join(golden, 'walkthrough.transcript'), 'utf8').split('\n');
    return transcript.slice(0, transcript.findIndex((row) => row.includes(noticeEnd)) + 1)
        .filter((row) => row !== '[CLEAR]|').map((row) => row.replace(/\|$/, ''));
}

// Stamps the folder's service worker from web/page/sw.js to precache files, and
// writes the compressed copies of those named.
function finish(folder, files, compressed) {
    execFileSync(process.execPath, [join(webDir, 'tools', 'stamp-worker.mjs'), join(webDir, 'page', 'sw.js'),
                                    folder, join(folder, 'sw.js'), ...files]);
    execFileSync(process.execPath, [join(webDir, 'tools', 'compress.mjs'),
                                    ...compressed.map((name) => join(folder, name))]);
    return folder;
}

const escapeHtml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

export function staticSite(rows) {
    const folder = mkdtempSync(join(tmpdir(), 'pewscramble-static-'));
    writeFileSync(join(folder, 'index.html'), `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>PEWSCRAMBLE</title>
<style>
body { margin: 0; background: #1b1d1a; }
pre { width: 80ch; margin: 1em auto; padding: 0.5em; background: #07140c; color: #7cf29a;
      font: 16px/1.2 "DejaVu Sans Mono", "Liberation Mono", ui-monospace, monospace; }
</style>
</head>
<body>
<pre id="notice">${escapeHtml(rows.join('\n'))}</pre>
<script>navigator.serviceWorker.register('sw.js');</script>
</body>
</html>
`);
    return finish(folder, ['index.html'], ['index.html', 'sw.js']);
}

export function terminalSite(site, rows) {
    const folder = mkdtempSync(join(tmpdir(), 'pewscramble-terminal-'));
    // Without the copies of the page it rewrites.
    cpSync(site, folder, { recursive: true, filter: (path) => !/(index\.html|sw\.js)\.(gz|br)$/.test(path) });
    writeFileSync(join(folder, 'index.html'), readFileSync(join(site, 'index.html'), 'utf8')
        .replace('src="app.js"', 'src="terminal.js"')
        // The game's first screen, which the page shows until the game has
        // drawn it, is not shown here: the terminal draws the rows.
        .replace('id="snapshot"', 'id="snapshot" hidden'));
    writeFileSync(join(folder, 'terminal.js'), `import { Terminal } from './xterm.mjs';
const terminal = new Terminal({ cols: 80, rows: 25, convertEol: true, fontSize: 16,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", ui-monospace, monospace' });
terminal.open(document.getElementById('screen'));
window.pewscramble = { terminal, transcript: () => '', ended: false };
terminal.focus();
terminal.write(${JSON.stringify(rows.join('\n') + '\n')});
navigator.serviceWorker.register('sw.js');
`);
    // Its worker keeps the files the game's keeps, and its own script.
    const files = JSON.parse(readFileSync(join(site, 'sw.js'), 'utf8').match(/^const files = (\[.*\]);$/m)[1]);
    return finish(folder, [...files, 'terminal.js'], ['index.html', 'terminal.js', 'sw.js']);
}
