// The site server (web/server/serve.mjs) in a process of its own on a free port,
// over a small site in a temporary folder, with the copies web/tools/compress.mjs
// makes:
//   node web/tests/serve.test.mjs
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, utimesSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { connect, createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

const serveScript = fileURLToPath(new URL('../server/serve.mjs', import.meta.url));
const compressScript = fileURLToPath(new URL('../tools/compress.mjs', import.meta.url));

const root = mkdtempSync(join(tmpdir(), 'pewscramble-serve-'));
const site = join(root, 'site');
const secret = 'the folder above the site';
const page = '<!doctype html><title>PEWSCRAMBLE</title>\n';
const script = Array.from({ length: 400 }, (_, i) => `console.log('row ${i}');\n`).join('');
const style = 'body { color: green; }\n';
const notFoundPage = '<!doctype html><title>Not found</title><a href="/">Play</a>\n';

function makeSite() {
    mkdirSync(join(site, 'sub', 'empty'), { recursive: true });
    writeFileSync(join(root, 'secret.txt'), secret);
    writeFileSync(join(site, 'index.html'), page);
    writeFileSync(join(site, 'game.js'), script);
    writeFileSync(join(site, 'sub', 'index.html'), page);
    writeFileSync(join(site, '404.html'), notFoundPage);
    spawnSync(process.execPath, [compressScript, join(site, 'game.js'), join(site, '404.html')], { stdio: 'inherit' });
    // A copy older than its file is stale: the file changed after the build.
    writeFileSync(join(site, 'style.css.gz'), 'stale');
    writeFileSync(join(site, 'style.css'), style);
    const later = new Date(Date.now() + 60_000);
    utimesSync(join(site, 'style.css'), later, later);
    // Links out of the site, to a folder and to files, one posing as a
    // compressed copy (newer than its file, so it would be chosen); a link
    // within it; a FIFO, which no writer ever opens.
    symlinkSync('..', join(site, 'up'));
    symlinkSync(join(root, 'secret.txt'), join(site, 'linked-secret.txt'));
    symlinkSync('/etc/passwd', join(site, 'passwd'));
    writeFileSync(join(site, 'notes.txt'), 'notes\n');
    symlinkSync('../secret.txt', join(site, 'notes.txt.gz'));
    utimesSync(join(root, 'secret.txt'), later, later);
    symlinkSync('sub/index.html', join(site, 'alias.html'));
    assert.equal(spawnSync('mkfifo', [join(site, 'pipe')]).status, 0);
}

// Starts the server over the site with env, run by command; resolves to
// { url, child } once it prints its address. The port is one free a moment
// before on the host it listens on (the command line takes none that is not
// from 1 to 65535); another taken by someone else meanwhile is tried again.
async function startServer(env = {}, command = [process.execPath, serveScript]) {
    const host = env.PEWSCRAMBLE_HOST ?? '127.0.0.1';
    for (let tries = 1; ; ++tries) {
        const probe = createServer();
        await new Promise((resolve) => probe.listen(0, host, resolve));
        const { port } = probe.address();
        await new Promise((resolve) => probe.close(resolve));
        try {
            return await launchServer([site, String(port)], env, command);
        } catch (error) {
            if (tries === 5 || !error.message.includes('is in use')) {
                throw error;
            }
        }
    }
}

function launchServer(args, env, command) {
    const child = spawn(command[0], [...command.slice(1), ...args], {
        env: { ...process.env, ...env },
        stdio: ['ignore', 'pipe', 'pipe'],
    });
    return new Promise((resolve, reject) => {
        let output = '';
        let errors = '';
        child.stdout.on('data', (data) => {
            output += data;
            const url = /is at (http:\S+)/.exec(output)?.[1];
            if (url) {
                resolve({ url: new URL(url), child });
            }
        });
        child.stderr.on('data', (data) => {
            errors += data;
            process.stderr.write(data);
        });
        child.once('exit', (status) => reject(new Error(`the server ended (${status}): ${output}${errors}`)));
    });
}

// One request; resolves to { status, headers, body } (body a Buffer).
function get(url, path = '/', { method = 'GET', headers = {} } = {}) {
    return new Promise((resolve, reject) => {
        const outgoing = request({ host: url.hostname, port: url.port, path, method, headers, agent: false },
                                 (response) => {
                                     const chunks = [];
                                     response.on('data', (chunk) => chunks.push(chunk));
                                     response.on('end', () => resolve({
                                         status: response.statusCode,
                                         headers: response.headers,
                                         body: Buffer.concat(chunks),
                                     }));
                                 });
        outgoing.once('error', reject);
        outgoing.end();
    });
}

// Sends raw bytes on a connection; resolves to all that came back.
function exchange(url, bytes) {
    return new Promise((resolve, reject) => {
        const socket = connect(Number(url.port), url.hostname, () => socket.write(bytes));
        const chunks = [];
        socket.on('data', (chunk) => chunks.push(chunk));
        socket.once('error', reject);
        socket.once('close', () => resolve(Buffer.concat(chunks).toString()));
    });
}

let server;
before(async () => {
    makeSite();
    server = await startServer();
});
after(() => {
    server?.child.kill();
    rmSync(root, { recursive: true, force: true });
});

test('a file comes with its length, type and validators, and a matching condition gets 304', async () => {
    const { url } = server;
    const full = await get(url, '/');
    assert.equal(full.status, 200);
    assert.equal(full.body.toString(), page);
    assert.equal(full.headers['content-type'], 'text/html; charset=utf-8');
    assert.equal(full.headers['content-length'], String(Buffer.byteLength(page)));
    assert.equal(full.headers['cache-control'], 'no-cache');
    const { etag, 'last-modified': lastModified } = full.headers;
    assert.match(etag, /^"[^"]+"$/);

    const other = await get(url, '//game.js');
    assert.equal(other.body.toString(), script);
    assert.equal(other.headers['cache-control'], 'no-cache');

    const head = await get(url, '/', { method: 'HEAD' });
    assert.equal(head.status, 200);
    assert.equal(head.body.length, 0);
    assert.equal(head.headers['content-length'], full.headers['content-length']);
    assert.equal(head.headers.etag, etag);

    const anHourBefore = new Date(Date.parse(lastModified) - 3_600_000).toUTCString();
    const conditions = [
        [{ 'If-None-Match': etag }, 304],
        [{ 'If-None-Match': `"other", W/${etag}` }, 304],
        [{ 'If-None-Match': '"other"' }, 200],
        [{ 'If-Modified-Since': lastModified }, 304],
        [{ 'If-Modified-Since': anHourBefore }, 200],
        [{ 'If-Modified-Since': 'not a date' }, 200],
        // The entity tag decides when both are sent.
        [{ 'If-None-Match': '"other"', 'If-Modified-Since': lastModified }, 200],
    ];
    for (const [headers, status] of conditions) {
        const answer = await get(url, '/index.html', { headers });
        assert.equal(answer.status, status, JSON.stringify(headers));
        assert.equal(answer.body.length, status === 304 ? 0 : Buffer.byteLength(page), JSON.stringify(headers));
    }
});

test('a precompressed copy goes to a client that accepts it, and decompresses to the file', async () => {
    const { url } = server;
    const decoders = { br: brotliDecompressSync, gzip: gunzipSync, identity: (bytes) => bytes };
    const cases = [
        ['gzip, deflate, br', 'br'],
        ['gzip', 'gzip'],
        ['br;q=0.5, gzip', 'gzip'],
        ['*', 'br'],
        ['gzip;q=0, br;q=0', 'identity'],
        [undefined, 'identity'],
    ];
    const etags = new Map();
    for (const [accept, encoding] of cases) {
        const answer = await get(url, '/game.js', { headers: accept ? { 'Accept-Encoding': accept } : {} });
        assert.equal(answer.status, 200, accept);
        assert.equal(answer.headers['content-encoding'] ?? 'identity', encoding, accept);
        assert.equal(answer.headers['content-type'], 'text/javascript; charset=utf-8', accept);
        assert.equal(answer.headers.vary, 'Accept-Encoding', accept);
        assert.equal(answer.headers['content-length'], String(answer.body.length), accept);
        assert.equal(decoders[encoding](answer.body).toString(), script, accept);
        if (encoding !== 'identity') {
            assert.ok(answer.body.length < script.length / 4, `${encoding} is ${answer.body.length} bytes`);
        }
        etags.set(encoding, answer.headers.etag);
    }
    // Each encoding is a file of its own, with an entity tag of its own.
    assert.equal(new Set(etags.values()).size, etags.size);

    const stale = await get(url, '/style.css', { headers: { 'Accept-Encoding': 'gzip' } });
    assert.equal(stale.headers['content-encoding'], undefined);
    assert.equal(stale.body.toString(), style);
});

test('a single byte range gets 206, one past the end 416, anything else the whole file', async () => {
    const { url } = server;
    const size = script.length;
    const cases = [
        ['bytes=0-9', 206, 0, 9],
        ['bytes=100-', 206, 100, size - 1],
        ['bytes=-5', 206, size - 5, size - 1],
        ['bytes=10-999999', 206, 10, size - 1],
        [`bytes=${size}-`, 416],
        ['bytes=0-1,5-6', 200],
        ['bytes=9-1', 200],
        ['lines=0-1', 200],
    ];
    for (const [range, status, start, end] of cases) {
        const answer = await get(url, '/game.js', { headers: { Range: range } });
        assert.equal(answer.status, status, range);
        if (status === 206) {
            assert.equal(answer.body.toString(), script.slice(start, end + 1), range);
            assert.equal(answer.headers['content-range'], `bytes ${start}-${end}/${size}`, range);
        } else if (status === 416) {
            assert.equal(answer.headers['content-range'], `bytes */${size}`, range);
            assert.equal(answer.headers['content-type'], 'text/plain; charset=utf-8', range);
        } else {
            assert.equal(answer.body.toString(), script, range);
        }
    }
    const { etag } = (await get(url, '/game.js', { method: 'HEAD' })).headers;
    const ranged = async (ifRange) => (await get(url, '/game.js', { headers: { Range: 'bytes=0-9', 'If-Range': ifRange } })).status;
    assert.equal(await ranged(etag), 206);
    assert.equal(await ranged('"an older file"'), 200);
});

test('errors are plain text, other methods are refused and nothing outside the site is served', async () => {
    const { url } = server;
    const cases = [
        ['GET', '/missing.html', 404],
        ['GET', '/../secret.txt', 404],
        ['GET', '/..%2Fsecret.txt', 404],
        ['GET', '/%2e%2e/%2e%2e/secret.txt', 404],
        ['GET', '/sub/../../secret.txt', 404],
        ['GET', '/%00index.html', 404],
        ['GET', '/%zz', 404],
        ['GET', '/sub', 301],
        ['GET', '/sub/empty/', 404],
        ['POST', '/', 405],
        ['PUT', '/index.html', 405],
        ['DELETE', '/index.html', 405],
        ['TRACE', '/', 405],
        ['OPTIONS', '/', 405],
    ];
    for (const [method, path, status] of cases) {
        const answer = await get(url, path, { method });
        const what = `${method} ${path}`;
        assert.equal(answer.status, status, what);
        assert.equal(answer.headers['content-type'], 'text/plain; charset=utf-8', what);
        assert.ok(!answer.body.toString().includes(secret) && !answer.body.toString().includes('<title>'), what);
        if (status === 405) {
            assert.equal(answer.headers.allow, 'GET, HEAD', what);
        }
    }
    assert.equal((await get(url, '/sub')).headers.location, '/sub/');
    assert.equal((await get(url, '/sub/')).body.toString(), page);

    const garbage = await exchange(url, 'NOT HTTP AT ALL\r\n\r\n');
    assert.match(garbage, /^HTTP\/1\.1 400 .*\r\nContent-Type: text\/plain/s);
    const tunnel = await exchange(url, 'CONNECT example.com:443 HTTP/1.1\r\nHost: example.com:443\r\n\r\n');
    assert.match(tunnel, /^HTTP\/1\.1 405 .*\r\nContent-Type: text\/plain.*\r\nAllow: GET, HEAD\r\n/s);
    assert.match(tunnel, /\r\n\r\nmethod not allowed\n$/);
});

test('a browser asking for a page the site lacks gets its 404 page, anything else plain text', async () => {
    const { url } = server;
    const asPage = 'text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8';
    const cases = [
        ['GET', '/a/deep/link?from=elsewhere', asPage, 'page'],
        ['GET', '/missing.html', 'text/html', 'page'],
        ['GET', '/%zz', asPage, 'page'],
        ['GET', '/sub/empty/', asPage, 'page'],
        ['HEAD', '/a/deep/link', asPage, 'page'],
        // A script, the wasm, a fetch: what the page loads stays a plain 404.
        ['GET', '/missing.js', '*/*', 'plain'],
        ['GET', '/missing.wasm', 'application/wasm', 'plain'],
        ['GET', '/a/deep/link', undefined, 'plain'],
    ];
    for (const [method, path, accept, kind] of cases) {
        const answer = await get(url, path, { method, headers: accept ? { Accept: accept } : {} });
        const what = `${method} ${path} (${accept})`;
        assert.equal(answer.status, 404, what);
        assert.equal(answer.headers['content-type'], kind === 'page' ? 'text/html; charset=utf-8' : 'text/plain; charset=utf-8', what);
        const body = kind === 'page' ? notFoundPage : 'not found\n';
        assert.equal(answer.headers['content-length'], String(Buffer.byteLength(body)), what);
        assert.equal(answer.body.toString(), method === 'HEAD' ? '' : body, what);
    }
    const compressed = await get(url, '/a/deep/link', { headers: { Accept: asPage, 'Accept-Encoding': 'gzip' } });
    assert.equal(compressed.status, 404);
    assert.equal(compressed.headers['content-encoding'], 'gzip');
    assert.equal(gunzipSync(compressed.body).toString(), notFoundPage);
});

// A FIFO that nobody writes would hold the request, and on one of the few
// threads that open files; the limit makes a hang a failure.
test('only regular files whose links stay within the site are served', { timeout: 60_000 }, async () => {
    const { url } = server;
    const cases = [
        ['/up/secret.txt', 404],
        ['/up', 404],
        // Out and back in: the real path is within.
        ['/up/site/index.html', 200],
        ['/linked-secret.txt', 404],
        ['/passwd', 404],
        ['/pipe', 404],
        ['/alias.html', 200],
    ];
    for (const [path, status] of cases) {
        const answer = await get(url, path);
        assert.equal(answer.status, status, path);
        assert.ok(!answer.body.toString().includes(secret) && !answer.body.toString().includes('root:'), path);
    }
    const notes = await get(url, '/notes.txt', { headers: { 'Accept-Encoding': 'gzip' } });
    assert.equal(notes.headers['content-encoding'], undefined);
    assert.equal(notes.body.toString(), 'notes\n');

    // More requests for the FIFO at once than node has threads for files, and
    // then a file.
    const fifoRequests = 16;
    const answers = await Promise.all(Array.from({ length: fifoRequests }, () => get(url, '/pipe')));
    assert.deepEqual(answers.map(({ status }) => status), Array(fifoRequests).fill(404));
    assert.equal((await get(url, '/index.html')).body.toString(), page);
});

test('a bad setting or a missing site is one line of error and status 1', async (t) => {
    const taken = createServer();
    await new Promise((resolve) => taken.listen(0, '127.0.0.1', resolve));
    t.after(() => taken.close());
    const takenPort = String(taken.address().port);
    const cases = [
        [[site, takenPort], {}, `port ${takenPort} is in use; set PEWSCRAMBLE_PORT`],
        [[site, 'eighty'], {}, 'set PEWSCRAMBLE_PORT'],
        [[site, '65536'], {}, 'set PEWSCRAMBLE_PORT'],
        [[site, '-1'], {}, 'set PEWSCRAMBLE_PORT'],
        [[site, '0'], {}, 'port "0" is not a number from 1 to 65535; set PEWSCRAMBLE_PORT'],
        [[site], { PEWSCRAMBLE_PORT: '00000' }, 'from 1 to 65535'],
        [[site], { PEWSCRAMBLE_PORT: '8o' }, 'set PEWSCRAMBLE_PORT'],
        [[site, '8000'], { PEWSCRAMBLE_HOST: '192.0.2.1' }, 'set PEWSCRAMBLE_HOST'],
        [[join(root, 'no-site'), '8000'], {}, 'no folder'],
        [[join(site, 'index.html'), '8000'], {}, 'not a folder'],
    ];
    for (const [args, env, message] of cases) {
        const run = spawnSync(process.execPath, [serveScript, ...args], {
            env: { ...process.env, ...env }, encoding: 'utf8', timeout: 60_000,
        });
        const what = `${args.join(' ')} ${JSON.stringify(env)}`;
        assert.equal(run.status, 1, what);
        assert.equal(run.stdout, '', what);
        assert.match(run.stderr, /^pewscramble: [^\n]+\n$/, what);
        assert.ok(run.stderr.includes(message), `${what}: ${run.stderr}`);
    }
});

test('it listens on 127.0.0.1 unless PEWSCRAMBLE_HOST names another address', async (t) => {
    assert.equal(server.url.hostname, '127.0.0.1');
    const other = await startServer({ PEWSCRAMBLE_HOST: '127.0.0.2' });
    t.after(() => other.child.kill());
    assert.equal(other.url.hostname, '127.0.0.2');
    assert.equal((await get(other.url, '/')).body.toString(), page);
    await assert.rejects(get(new URL(other.url.href.replace('127.0.0.2', '127.0.0.1'))), { code: 'ECONNREFUSED' });
});

test('slow clients holding many connections shut nobody out, and are closed', async (t) => {
    // Fewer descriptors than there are slow clients, as under a limit of 1,024
    // with more than that many connections.
    const descriptors = 256;
    const slowClients = 300;
    const limited = await startServer({}, ['sh', '-c', `ulimit -n ${descriptors} && exec "$0" "$@"`,
                                           process.execPath, serveScript]);
    t.after(() => limited.child.kill());
    const { url } = limited;
    const sockets = [];
    const closed = [];
    t.after(() => sockets.forEach((socket) => socket.destroy()));
    await Promise.all(Array.from({ length: slowClients }, () => new Promise((resolve, reject) => {
        const socket = connect(Number(url.port), url.hostname, () => {
            socket.write('G'); // the first byte of a request that never ends
            resolve();
        });
        let received = '';
        socket.on('data', (data) => { received += data; });
        socket.on('error', reject); // after the connection, a reset is no failure
        closed.push(new Promise((done) => socket.once('close', () => done(received))));
        sockets.push(socket);
    })));

    const answer = await get(url, '/game.js');
    assert.equal(answer.status, 200);
    assert.equal(answer.body.toString(), script);

    // The last to connect is still open; the header timeout ends it.
    assert.match(await closed.at(-1), /^HTTP\/1\.1 408 .*\r\nContent-Type: text\/plain/s);
});
