// A tiny static web server for the built site, on 127.0.0.1 only:
//   node serve.mjs <folder> <port>
// Any static server will do; this one needs nothing beyond node.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const [folder, port] = process.argv.slice(2);
const types = {
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css',
    '.js': 'text/javascript',
    '.mjs': 'text/javascript',
    '.wasm': 'application/wasm',
};

const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://host').pathname));
    const file = join(folder, path.endsWith('/') ? join(path, 'index.html') : path);
    try {
        const body = await readFile(file);
        response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
        response.end(body);
    } catch {
        response.writeHead(404).end('not found\n');
    }
});
server.listen(Number(port), '127.0.0.1', () => {
    console.log(`PEWSCRAMBLE is at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops it)`);
});
