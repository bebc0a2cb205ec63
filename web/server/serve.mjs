// A small static web server for the built site, needing nothing beyond node:
//   node serve.mjs <folder> [port]
// The port (1 to 65535) is the argument, else PEWSCRAMBLE_PORT, else 8000;
// the host is PEWSCRAMBLE_HOST, else 127.0.0.1, this machine only.
// It answers GET and HEAD with validators (ETag, Last-Modified, 304), single
// byte ranges and the precompressed copies (name.br, name.gz) that the site
// build writes beside each file; a browser asking for a page the site lacks
// gets the site's 404.html, with status 404. It serves regular files only,
// and only those whose real path (past every symbolic link) lies within the
// folder; it closes connections slow to send their request and holds a
// bounded number open. The browser tests and the benchmark import serveFolder.
import { createServer } from 'node:http';
import { constants } from 'node:fs';
import { open, realpath, stat } from 'node:fs/promises';
import { basename, extname, isAbsolute, join, normalize, relative, sep } from 'node:path';
import { pipeline } from 'node:stream/promises';
import { pathToFileURL } from 'node:url';

const defaultHost = '127.0.0.1';
const defaultPort = 8000;

// How long a client may take to send a request's headers, and how often the
// server looks for those past it.
const headersTimeoutMs = 10_000;
const timeoutCheckMs = 1_000;
// A connection with nothing sent or received for this long is closed.
const idleTimeoutMs = 30_000;
// Open connections at most: well under the usual limit of 1,024 descriptors,
// and far more than the few a browser opens.
const maxConnections = 128;

const types = {
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
    '.txt': 'text/plain; charset=utf-8',
    '.gz': 'application/gzip',
};
const plainText = 'text/plain; charset=utf-8';
// The site's page for an address it lacks.
const notFoundPage = '404.html';
const allowedMethods = 'GET, HEAD';

// Cache-Control by file name, the first match wins. Every file must be asked
// for again: the page, the service worker and the manifest as they name the
// rest, and the others as each keeps its name when its content changes
// (no-cache: the browser keeps the file but asks each time, and gets a 304
// while it is unchanged). A row ahead of this one for names that carry their
// content's hash could keep those a year ('max-age=31536000, immutable').
const cachePolicies = [
    { names: /^/, cacheControl: 'no-cache' },
];

// The precompressed copies the server looks for, in its order of preference.
const encodings = [
    { name: 'br', suffix: '.br' },
    { name: 'gzip', suffix: '.gz' },
];

// An error the command line reports as one line.
export class ServeError extends Error {}

const httpDate = (ms) => new Date(ms).toUTCString();

// The quality a request's Accept-Encoding gives to encoding (0: refused).
function acceptedQuality(acceptEncoding, encoding) {
    let wildcard = 0;
    for (const item of (acceptEncoding ?? '').split(',')) {
        const [token, ...parameters] = item.trim().toLowerCase().split(';');
        const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
        const quality = q === undefined ? 1 : Number(q.slice(2)) || 0;
        if (token.trim() === encoding) {
            return quality;
        }
        if (token.trim() === '*') {
            wildcard = quality;
        }
    }
    return wildcard;
}

// The entity tags of an If-None-Match or If-Range header, weak ones compared
// as strong.
const entityTags = (header) => header.split(',').map((tag) => tag.trim().replace(/^W\//, ''));

// The byte range [start, end] that a Range header asks of size bytes; null
// for a range past the end; undefined for a header to ignore (not bytes,
// malformed or several ranges), which is answered with the whole file.
function byteRange(header, size) {
    const match = /^bytes=(\d*)-(\d*)$/.exec(header.trim());
    if (!match || (match[1] === '' && match[2] === '')) {
        return undefined;
    }
    const [first, last] = match.slice(1).map((digits) => (digits === '' ? undefined : Number(digits)));
    if (first === undefined) { // the last bytes
        return last === 0 || size === 0 ? null : { start: Math.max(0, size - last), end: size - 1 };
    }
    if (last !== undefined && last < first) {
        return undefined;
    }
    return first < size ? { start: first, end: Math.min(last ?? size - 1, size - 1) } : null;
}

// The real path of path (every symbolic link resolved), or undefined when
// there is none or it lies outside site, itself a real path.
async function realPathWithin(site, path) {
    const real = await realpath(path).catch(() => undefined);
    const inner = real && relative(site, real);
    const outside = inner === undefined || inner === '..' || inner.startsWith('..' + sep) || isAbsolute(inner);
    return outside ? undefined : real;
}

// Whether path is a folder within site.
async function isFolderWithin(site, path) {
    const real = await realPathWithin(site, path);
    return real !== undefined && (await stat(real).catch(() => undefined))?.isDirectory();
}

// Opened without blocking, so that a FIFO or a device answers at once (and is
// refused) instead of holding one of the few threads that open files.
const openFlags = constants.O_RDONLY | constants.O_NONBLOCK;

// An open regular file within site: { handle, size, mtimeMs }, or undefined
// when path is no such file.
async function openFile(site, path) {
    let handle;
    try {
        const real = await realPathWithin(site, path);
        if (real !== undefined) {
            handle = await open(real, openFlags);
            const info = await handle.stat();
            if (info.isFile()) {
                return { handle, size: info.size, mtimeMs: info.mtimeMs };
            }
        }
    } catch {
        // missing, unreadable or not a path at all
    }
    await handle?.close();
    return undefined;
}

// The file to send for path: the original, or its precompressed copy in the
// encoding the client accepts best, if that copy is there and no older than
// the original. { file, encoding, varies }; undefined when path is no file.
async function representation(site, path, acceptEncoding) {
    const original = await openFile(site, path);
    if (!original) {
        return undefined;
    }
    const copies = [];
    for (const { name, suffix } of encodings) {
        const info = await stat(path + suffix).catch(() => undefined);
        if (info?.isFile() && info.mtimeMs >= original.mtimeMs) {
            copies.push({ name, suffix, quality: acceptedQuality(acceptEncoding, name) });
        }
    }
    // The highest quality; between equals, the first in the server's order.
    const best = copies.filter(({ quality }) => quality > 0)
        .reduce((a, b) => (a && a.quality >= b.quality ? a : b), undefined);
    const copy = best && (await openFile(site, path + best.suffix));
    if (!copy) {
        return { file: original, encoding: undefined, varies: copies.length > 0 };
    }
    await original.handle.close();
    return { file: copy, encoding: best.name, varies: true };
}

function answerText(response, status, text, headers = {}) {
    const body = Buffer.from(text + '\n');
    response.writeHead(status, { 'Content-Type': plainText, 'Content-Length': body.length, ...headers });
    response.end(body);
}

// A request's target as a URL ("//x" is the path //x, not the host x), or
// undefined when it is malformed.
function targetUrl(target) {
    try {
        return new URL(target.startsWith('/') ? `http://host${target}` : target);
    } catch {
        return undefined;
    }
}

// The path within the site that a request's target names, or undefined when
// the target is malformed. normalize keeps an absolute path within the
// folder: "/../x" is "/x".
function sitePath(target) {
    let path;
    try {
        path = decodeURIComponent(targetUrl(target)?.pathname ?? '');
    } catch {
        return undefined;
    }
    return path.startsWith('/') && !path.includes('\0') ? normalize(path) : undefined;
}

async function answer(site, request, response) {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
        answerText(response, 405, 'method not allowed', { Allow: allowedMethods });
        return;
    }
    const path = sitePath(request.url);
    if (path === undefined) {
        await answerNotFound(site, request, response);
        return;
    }
    const name = path.endsWith('/') ? path + 'index.html' : path;
    const found = await representation(site, join(site, name), request.headers['accept-encoding']);
    if (found) {
        try {
            await answerFile(request, response, basename(name), found);
        } finally {
            await found.file.handle.close();
        }
    } else if (!path.endsWith('/') && (await isFolderWithin(site, join(site, path)))) {
        // A folder named without its closing slash: the browser asks again
        // with it, so that the page's relative links resolve within it.
        const location = path.split('/').map(encodeURIComponent).join('/') + '/' + targetUrl(request.url).search;
        answerText(response, 301, 'moved', { Location: location });
    } else {
        await answerNotFound(site, request, response);
    }
}

// A 404: to a browser asking for a page (a deep link), the site's page for
// it, which links to the game; to anything else (a script, the wasm, a
// client that takes no HTML), plain text.
async function answerNotFound(site, request, response) {
    const wantsPage = /\btext\/html\b/.test(request.headers.accept ?? '');
    const found = wantsPage && (await representation(site, join(site, notFoundPage), request.headers['accept-encoding']));
    if (!found) {
        answerText(response, 404, 'not found');
        return;
    }
    const { file, encoding, varies } = found;
    try {
        response.writeHead(404, {
            'Content-Type': types['.html'],
            'Content-Length': file.size,
            'Cache-Control': 'no-cache',
            'X-Content-Type-Options': 'nosniff',
            ...(encoding && { 'Content-Encoding': encoding }),
            ...(varies && { Vary: 'Accept-Encoding' }),
        });
        if (request.method === 'HEAD' || file.size === 0) {
            response.end();
        } else {
            await pipeline(file.handle.createReadStream({ autoClose: false }), response);
        }
    } finally {
        await file.handle.close();
    }
}

// Whether the client's copy is current, by If-None-Match or, without it,
// If-Modified-Since (HTTP dates count whole seconds).
function unchanged(request, etag, mtimeMs) {
    const ifNoneMatch = request.headers['if-none-match'];
    if (ifNoneMatch !== undefined) {
        return entityTags(ifNoneMatch).some((tag) => tag === '*' || tag === etag);
    }
    const since = Date.parse(request.headers['if-modified-since'] ?? '');
    return Math.floor(mtimeMs / 1000) <= Math.floor(since / 1000);
}

// The byte range asked (see byteRange), if any. An If-Range asks it only of
// the very file the client holds part of.
function requestedRange(request, size, etag, lastModified) {
    const { range, 'if-range': ifRange } = request.headers;
    if (range === undefined || (ifRange !== undefined && ifRange !== etag && ifRange !== lastModified)) {
        return undefined;
    }
    return byteRange(range, size);
}

async function answerFile(request, response, name, { file, encoding, varies }) {
    const etag = `"${file.size.toString(36)}-${Math.floor(file.mtimeMs).toString(36)}${encoding ? '-' + encoding : ''}"`;
    const lastModified = httpDate(file.mtimeMs);
    const vary = varies ? { Vary: 'Accept-Encoding' } : {};
    const headers = {
        'Content-Type': types[extname(name)] ?? 'application/octet-stream',
        'Cache-Control': cachePolicies.find(({ names }) => names.test(name)).cacheControl,
        ETag: etag,
        'Last-Modified': lastModified,
        'Accept-Ranges': 'bytes',
        'X-Content-Type-Options': 'nosniff',
        ...(encoding && { 'Content-Encoding': encoding }),
        ...vary,
    };
    if (unchanged(request, etag, file.mtimeMs)) {
        response.writeHead(304, headers).end();
        return;
    }
    const range = requestedRange(request, file.size, etag, lastModified);
    if (range === null) {
        answerText(response, 416, 'range not satisfiable', { 'Content-Range': `bytes */${file.size}`, ...vary });
        return;
    }
    const { start, end } = range ?? { start: 0, end: file.size - 1 };
    response.writeHead(range ? 206 : 200, {
        ...headers,
        'Content-Length': end - start + 1,
        ...(range && { 'Content-Range': `bytes ${start}-${end}/${file.size}` }),
    });
    if (request.method === 'HEAD' || file.size === 0) {
        response.end();
        return;
    }
    await pipeline(file.handle.createReadStream({ start, end, autoClose: false }), response);
}

// Writes a plain answer straight to socket and closes the connection, for a
// request the server's handler never sees.
function answerOnSocket(socket, status, text, headers = {}) {
    const body = `${text.toLowerCase()}\n`;
    const lines = Object.entries({ 'Content-Type': plainText, 'Content-Length': body.length, ...headers,
                                   Connection: 'close' }).map(([name, value]) => `${name}: ${value}\r\n`);
    socket.end(`HTTP/1.1 ${status} ${text}\r\n${lines.join('')}\r\n${body}`);
}

// Answers a request that never reached the handler.
function answerClientError(error, socket) {
    if (!socket.writable || error.code === 'ECONNRESET') {
        socket.destroy();
        return;
    }
    const [status, text] = error.code === 'ERR_HTTP_REQUEST_TIMEOUT' ? [408, 'Request Timeout']
        : error.code === 'HPE_HEADER_OVERFLOW' ? [431, 'Request Header Fields Too Large']
        : [400, 'Bad Request'];
    answerOnSocket(socket, status, text);
}

// Holds at most limit connections open: a new one beyond it closes the
// oldest that is not being answered (one still sending its request, or idle
// between requests), so that slow clients cannot shut others out.
function capConnections(server, limit) {
    const connections = new Set(); // in the order they opened
    const answering = new Set();
    server.on('connection', (socket) => {
        if (connections.size >= limit) {
            const oldestIdle = [...connections].find((s) => !answering.has(s));
            if (!oldestIdle) {
                socket.destroy();
                return;
            }
            connections.delete(oldestIdle);
            oldestIdle.destroy();
        }
        connections.add(socket);
        socket.once('close', () => {
            connections.delete(socket);
            answering.delete(socket);
        });
    });
    server.on('request', (request, response) => {
        answering.add(request.socket);
        response.once('close', () => answering.delete(request.socket));
    });
}

// Serves folder on host at port (0: a free one); resolves to the server once
// it listens. Rejects with a ServeError when folder is no folder or the
// server cannot listen there.
export async function serveFolder(folder, port, host = defaultHost) {
    const info = await stat(folder).catch(() => undefined);
    if (!info?.isDirectory()) {
        throw new ServeError(info ? `${folder} is not a folder`
                                  : `there is no folder ${folder} to serve (./build.sh web builds the site)`);
    }
    const site = await realpath(folder);
    const server = createServer({
        headersTimeout: headersTimeoutMs,
        requestTimeout: headersTimeoutMs,
        connectionsCheckingInterval: timeoutCheckMs,
    }, (request, response) => {
        answer(site, request, response).catch(() => {
            if (!response.headersSent) {
                answerText(response, 500, 'internal error');
            } else {
                response.destroy();
            }
        });
    });
    server.setTimeout(idleTimeoutMs);
    server.on('clientError', answerClientError);
    // Node hands a CONNECT request to this event alone, with the bare socket,
    // and closes the connection without a word when nothing listens for it.
    server.on('connect', (request, socket) => {
        answerOnSocket(socket, 405, 'Method Not Allowed', { Allow: allowedMethods });
    });
    capConnections(server, maxConnections);
    await new Promise((resolve, reject) => {
        const failed = (error) => reject(listenError(error, port, host));
        server.once('error', failed);
        server.listen(port, host, () => {
            server.off('error', failed);
            resolve();
        });
    });
    return server;
}

function listenError(error, port, host) {
    switch (error.code) {
    case 'EADDRINUSE':
        return new ServeError(`port ${port} is in use; set PEWSCRAMBLE_PORT`);
    case 'EACCES':
        return new ServeError(`port ${port} needs privileges; set PEWSCRAMBLE_PORT to 1024 or more`);
    case 'EADDRNOTAVAIL':
    case 'ENOTFOUND':
    case 'EAI_AGAIN':
        return new ServeError(`cannot listen on host ${host}; set PEWSCRAMBLE_HOST`);
    default:
        return new ServeError(`cannot listen on ${host} port ${port}: ${error.message}`);
    }
}

// The port a setting names, or a ServeError.
function parsePort(text) {
    const port = /^\d{1,5}$/.test(text) ? Number(text) : NaN;
    if (!(port >= 1 && port <= 65535)) {
        throw new ServeError(`port ${JSON.stringify(text)} is not a number from 1 to 65535; set PEWSCRAMBLE_PORT`);
    }
    return port;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    const [folder, portText = process.env.PEWSCRAMBLE_PORT || String(defaultPort)] = process.argv.slice(2);
    if (folder === undefined) {
        console.error('usage: node serve.mjs <folder> [port]');
        process.exit(2);
    }
    try {
        const host = process.env.PEWSCRAMBLE_HOST || defaultHost;
        const server = await serveFolder(folder, parsePort(portText), host);
        // Past listening, an error (a connection refused for want of
        // descriptors, say) is reported and the server goes on.
        server.on('error', (error) => console.error(`pewscramble: ${error.message}`));
        const everywhere = host === '0.0.0.0' || host === '::';
        const shown = everywhere ? defaultHost : host.includes(':') ? `[${host}]` : host;
        console.log(`PEWSCRAMBLE is at http://${shown}:${server.address().port}/` +
                    `${everywhere ? ' and at every address of this machine' : ''} (Ctrl-C stops it)`);
    } catch (error) {
        if (!(error instanceof ServeError)) {
            throw error;
        }
        console.error(`pewscramble: ${error.message}`);
        process.exit(1);
    }
}
