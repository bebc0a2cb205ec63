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

// The page itself for any address in the site, its files by name; anything
// else from the network.
self.addEventListener('fetch', (event) => {
    const { request } = event;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
        return;
    }
    const wanted = request.mode === 'navigate' ? new URL('index.html', self.registration.scope).href : request;
    event.respondWith(caches.open(cacheName)
        .then((cache) => cache.match(wanted, { ignoreSearch: true, ignoreVary: true }))
        .then((cached) => cached ?? fetch(request)));
});
