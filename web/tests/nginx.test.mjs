// The nginx configuration docs/hosting.md ships, run by web/tests/nginx.mjs
// over a small site with the copies web/tools/compress.mjs makes, at the top of
// the host and in a folder: what it answers to each kind of request.
//   node web/tests/nginx.test.mjs
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { serveNginx } from './nginx.mjs';

const compressScript = fileURLToPath(new URL('../tools/compress.mjs', import.meta.url));
const site = mkdtempSync(join(tmpdir(), 'pewscramble-nginx-site-'));
const files = {
    'index.html': '<!doctype html><title>PEWSCRAMBLE</title>\n',
    '404.html': '<!doctype html><title>Not found</title>\n',
    'app.js': Array.from({ length: 200 }, (_, i) => `console.log(${i});\n`).join(''),
    'page.css': 'body { color: green; }\n',
    'sw.js': 'self.addEventListener("fetch", () => {});\n',
    'manifest.webmanifest': '{ "name": "PEWSCRAMBLE" }\n',
    'pewscramble.wasm': '\0asm\x01\0\0\0',
    'icon-192.png': '\x89PNG\r\n\x1a\n',
};
for (const [name, text] of Object.entries(files)) {
    writeFileSync(join(site, name), text, 'latin1');
}
spawnSync(process.execPath, [compressScript, ...Object.keys(files).map((name) => join(site, name))], { stdio: 'inherit' });
after(() => rmSync(site, { recursive: true, force: true }));

// GET url with headers; resolves to { status, headers, body } (body decoded
// from the encoding sent).
function get(url, headers = {}) {
    return new Promise((resolve, reject) => {
        request(url, { headers }, (answer) => {
            const chunks = [];
            answer.on('data', (chunk) => chunks.push(chunk));
            answer.on('end', () => {
                const raw = Buffer.concat(chunks);
                const decode = { br: brotliDecompressSync, gzip: gunzipSync }[answer.headers['content-encoding']];
                resolve({ status: answer.statusCode, headers: answer.headers, body: (decode ? decode(raw) : raw).toString('latin1') });
            });
        }).on('error', reject).end();
    });
}

const utf8 = '; charset=utf-8';
// Each file's type, as the configuration gives it.
const types = {
    'index.html': `text/html${utf8}`, 'app.js': `text/javascript${utf8}`, 'page.css': `text/css${utf8}`,
    'sw.js': `text/javascript${utf8}`, 'manifest.webmanifest': 'application/manifest+json',
    'pewscramble.wasm': 'application/wasm', 'icon-192.png': 'image/png',
};
const both = 'br, gzip';

for (const at of ['/', '/games/pewscramble/']) {
    test(`the site at ${at}`, async (t) => {
        const server = await serveNginx(site, at);
        t.after(() => server.stop());
        const url = (path) => new URL(path, server.url).href;

        await t.test('each file with its type, its best copy and no-cache', async () => {
            for (const [name, type] of Object.entries(types)) {
                for (const [accepted, encoding] of [[both, 'br'], ['gzip', 'gzip'], ['identity', undefined]]) {
                    const got = await get(url(name), { 'accept-encoding': accepted });
                    const what = `${name} accepting ${accepted}`;
                    assert.equal(got.status, 200, what);
                    assert.equal(got.headers['content-type'], type, what);
                    assert.equal(got.headers['content-encoding'], encoding, what);
                    assert.equal(got.headers.vary, 'Accept-Encoding', what);
                    assert.equal(got.headers['cache-control'], 'no-cache', what);
                    assert.equal(got.headers['x-content-type-options'], 'nosniff', what);
                    assert.equal(got.body, files[name], what);
                }
            }
        });

        await t.test('the folder gives its page; unchanged files get 304', async () => {
            const page = await get(server.url, { 'accept-encoding': both });
            assert.equal(page.body, files['index.html']);
            const again = await get(server.url, { 'accept-encoding': both, 'if-none-match': page.headers.etag });
            assert.equal(again.status, 304);
            assert.equal(again.headers['cache-control'], 'no-cache');
        });

        await t.test('a missing page gets 404.html, a missing file plain text', async () => {
            for (const [path, accept, body, type] of [
                ['a/deep/link?from=elsewhere', 'text/html,application/xhtml+xml,*/*;q=0.8', files['404.html'], `text/html${utf8}`],
                ['missing.js', '*/*', 'not found\n', `text/plain${utf8}`],
                ['pewscramble-missing.wasm', 'application/wasm', 'not found\n', `text/plain${utf8}`],
            ]) {
                const got = await get(url(path), { accept, 'accept-encoding': both });
                assert.equal(got.status, 404, path);
                assert.equal(got.headers['content-type'], type, path);
                assert.equal(got.body, body, path);
                assert.equal(got.headers['cache-control'], 'no-cache', path);
            }
        });

        if (at !== '/') {
            await t.test('the folder named without its slash is sent to it', async () => {
                const got = await get(url(at.replace(/\/$/, '')));
                assert.equal(got.status, 301);
                assert.equal(got.headers.location, server.url);
            });
        }
    });
}
