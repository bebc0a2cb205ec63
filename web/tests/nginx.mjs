// The site served by nginx with the configuration docs/hosting.md ships
// (docs/nginx/pewscramble.conf), as a player's or a teacher's own server
// serves it: only its port, its root folder and the site's address (/ or a
// folder such as /games/pewscramble/) are changed. nginx runs from a
// temporary prefix, as whoever runs the tests, with no service of the
// system; it is stopped when the tests' process ends, however it ends.
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve as absolutePath } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const configPath = join(here, '../../docs/nginx/pewscramble.conf');
// What the shipped configuration holds that a test run replaces.
const shipped = { listen: 'listen 80;', root: 'root /var/www/html;', at: '/games/pewscramble/' };
const brotliModule = '/usr/lib/nginx/modules/ngx_http_brotli_static_module.so';
const nginxPaths = ['/usr/sbin/nginx', '/usr/bin/nginx'];
const startTimeoutMs = 10_000;
const startTries = 5; // a free port taken by another program in between is tried again

// A port free now on 127.0.0.1.
function freePort() {
    return new Promise((resolve, reject) => {
        const probe = createServer().once('error', reject).listen(0, '127.0.0.1', () => {
            const { port } = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

// The shipped configuration for the site at address at, its files in root,
// on port.
function siteConfig(port, root, at) {
    const text = readFileSync(configPath, 'utf8');
    for (const [key, found] of Object.entries(shipped)) {
        if (!text.includes(found)) {
            throw new Error(`${configPath} no longer holds "${found}" (${key})`);
        }
    }
    return text.replace(shipped.listen, `listen 127.0.0.1:${port};`)
        .replace(shipped.root, `root ${root};`)
        .replaceAll(shipped.at, at);
}

// nginx's main configuration around the site's, in place of Debian's
// /etc/nginx/nginx.conf: the Brotli module that Debian's modules-enabled/
// loads, and nothing written outside prefix.
function mainConfig(prefix, site) {
    const asRoot = process.getuid?.() === 0;
    return [
        // As root nginx would hand its workers to "nobody", who cannot read
        // a private temporary folder.
        ...(asRoot ? ['user root;'] : []),
        'worker_processes 1;',
        `load_module ${brotliModule};`,
        'events { worker_connections 64; }',
        'http {',
        '    access_log off;',
        ...['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi'].map((kind) => `    ${kind}_temp_path ${join(prefix, kind)};`),
        `    include ${site};`,
        '}',
        '',
    ].join('\n');
}

// Starts nginx on port; resolves to { child, ended } once it answers, ended
// resolving to a line that says how nginx ended.
async function startOn(prefix, port, conf) {
    const nginx = nginxPaths.find((path) => existsSync(path)) ?? 'nginx';
    const globals = `daemon off; pid ${join(prefix, 'nginx.pid')}; error_log stderr;`;
    // setpriv: nginx gets SIGTERM if this process dies without stopping it.
    const child = spawn('setpriv', ['--pdeathsig', 'TERM', '--', nginx, '-p', prefix, '-c', conf, '-g', globals],
                        { stdio: ['ignore', 'ignore', 'pipe'] });
    let errors = '';
    child.stderr.on('data', (data) => {
        errors += data;
    });
    const ended = new Promise((resolve) => child.once('exit', (code, signal) => resolve(`nginx ended (${code ?? signal}): ${errors.trim()}`)));
    const deadline = Date.now() + startTimeoutMs;
    while (Date.now() < deadline) {
        const answered = fetch(`http://127.0.0.1:${port}/`).then(() => true, () => false);
        const outcome = await Promise.race([answered, ended]);
        if (outcome === true) {
            return { child, ended };
        }
        if (typeof outcome === 'string') {
            throw Object.assign(new Error(outcome), { portTaken: /Address already in use/.test(outcome) });
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    child.kill('SIGTERM');
    throw new Error(`nginx did not answer within ${startTimeoutMs} ms: ${errors.trim()}`);
}

// Serves folder with nginx at the address at ('/' or '/a/folder/');
// resolves as serve() does: { url, stop }, stop resolving once nginx has
// ended.
export async function serveNginx(folder, at = '/') {
    const prefix = mkdtempSync(join(tmpdir(), 'pewscramble-nginx-'));
    // The site's folder, where its address puts it within the root (nginx
    // would take a relative path within its prefix).
    const site = absolutePath(folder);
    let root = site;
    if (at !== '/') {
        root = join(prefix, 'root');
        const link = join(root, at.replace(/\/$/, ''));
        mkdirSync(dirname(link), { recursive: true });
        symlinkSync(site, link);
    }
    const siteConf = join(prefix, 'pewscramble.conf');
    const conf = join(prefix, 'nginx.conf');
    writeFileSync(conf, mainConfig(prefix, siteConf));
    let nginx;
    let port;
    for (let tries = 1; !nginx; ++tries) {
        port = await freePort();
        writeFileSync(siteConf, siteConfig(port, root, at));
        try {
            nginx = await startOn(prefix, port, conf);
        } catch (error) {
            if (!error.portTaken || tries === startTries) {
                rmSync(prefix, { recursive: true, force: true });
                throw error;
            }
        }
    }
    const killAtExit = () => {
        nginx.child.kill('SIGTERM');
        rmSync(prefix, { recursive: true, force: true });
    };
    process.once('exit', killAtExit);
    return {
        url: `http://127.0.0.1:${port}${at}`,
        stop: async () => {
            process.off('exit', killAtExit);
            nginx.child.kill('SIGTERM');
            await nginx.ended;
            rmSync(prefix, { recursive: true, force: true });
        },
    };
}
