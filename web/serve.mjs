// A tiny static web server for the built site, on 127.0.0.1 only:
//   node serve.mjs <folder> <port>
// Any static server will do; this one needs nothing beyond node. The browser
// tests and the benchmark run it in their own process (serveFolder).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css',
    '.js': 'text/javascript',
    '.mjs': 'text/javascript',
    '.wasm': 'application/wasm',
};

// Serves folder on 127.0.0.1 at port (0: a free one); resolves to the server
// once it listens.
export function serveFolder(folder, port) {
    const server = createServer(async (request, response) => {
        try {
            // normalize keeps an absolute path within the folder: "/../x" is "/x".
            const path = normalize(decodeURIComponent(new URL(request.url, 'http://host').pathname));
            const file = join(folder, path.endsWith('/') ? join(path, 'index.html') : path);
            const body = await readFile(file);
            response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
            response.end(body);
        } catch {
            response.writeHead(404).end('not found\n');
        }
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', () => resolve(server));
    });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    const [folder, port] = process.argv.slice(2);
    const server = await serveFolder(folder, Number(port));
    console.log(`PEWSCRAMBLE is at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops it)`);
}
