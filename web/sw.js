// The service worker: every file of the site precached under a cache named
// after the build (a hash of the site's files, stamped in by
// web/stamp-worker.mjs), so that the page, the JS glue and its wasm always
// come from one build, with the server there or not. A new build installs
// beside the one in use and waits until the page, between games, tells it to
// take over; old builds' caches go once it has.
const build = '@BUILD@';
const files = '@FILES@';
const cachePrefix = 'pewscramble-';
const cacheName = cachePrefix + build;

self.addEventListener('install', (event) => {
    // Past the browser's HTTP cache, so that every file is this build's.
    const requests = files.map((file) => new Request(file, { cache: 'reload' }));
    event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(requests)));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys().then((names) => Promise.all(names
        .filter((name) => name.startsWith(cachePrefix) && name !== cacheName)
        .map((name) => caches.delete(name)))));
});

self.addEventListener('message', (event) => {
    if (event.data === 'take-update') {
        self.skipWaiting();
    }
});

// The page for the site's address, with any query; the site's files by name;
// anything else from the network. Offline, an address the site lacks (a deep
// link) gets its 404.html, with that status; a file the page asks for that
// the site lacks stays an error.
const matching = { ignoreSearch: true, ignoreVary: true };
async function notFound(cache) {
    const page = await cache.match('404.html', matching);
    return new Response(page.body, { status: 404, statusText: 'Not Found', headers: page.headers });
}
self.addEventListener('fetch', (event) => {
    const { request } = event;
    const address = new URL(request.url);
    if (request.method !== 'GET' || address.origin !== self.location.origin) {
        return;
    }
    const { scope } = self.registration;
    const wanted = request.mode === 'navigate' && address.origin + address.pathname === scope ? 'index.html' : request;
    event.respondWith(caches.open(cacheName).then(async (cache) => {
        const cached = await cache.match(wanted, matching);
        if (cached) {
            return cached;
        }
        const fetched = fetch(request);
        return request.mode === 'navigate' ? fetched.catch(() => notFound(cache)) : fetched;
    }));
});
