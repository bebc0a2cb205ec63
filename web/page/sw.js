// The service worker: every file of the site precached under a cache named
// after the build (a hash of the site's files, stamped in by
// web/tools/stamp-worker.mjs). A new build takes over as soon as it has
// installed, yet each open page is served from the build it was loaded from
// until it goes, so that the page, the JS glue and its wasm always come from
// one build, with the server there or not, and no page waits for another's
// build to let go. An old build's cache goes once no page uses it.
const build = '@BUILD@';
const files = '@FILES@';
const cachePrefix = 'pewscramble-';
const cacheName = cachePrefix + build;

// Which build each page (a client) was loaded from: a mark in that build's
// cache, kept there as long as the page is open (the worker may be stopped
// and started again meanwhile), and a copy in memory.
const markPrefix = new URL('client-build/', self.registration.scope).href;
const markOf = (clientId) => markPrefix + encodeURIComponent(clientId);
const buildOfClient = new Map();

self.addEventListener('install', (event) => {
    // Past the browser's HTTP cache, so that every file is this build's.
    const requests = files.map((file) => new Request(file, { cache: 'reload' }));
    event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

// Deletes the marks of pages gone, and the caches of old builds no page uses.
async function tidy() {
    const open = await self.clients.matchAll({ includeUncontrolled: true, type: 'all' });
    const alive = new Set(open.map((client) => markOf(client.id)));
    const names = (await caches.keys()).filter((name) => name.startsWith(cachePrefix));
    await Promise.all(names.map(async (name) => {
        const cache = await caches.open(name);
        const marks = (await cache.keys()).map((request) => request.url).filter((url) => url.startsWith(markPrefix));
        const gone = marks.filter((url) => !alive.has(url));
        if (name !== cacheName && gone.length === marks.length) {
            await caches.delete(name);
            return;
        }
        await Promise.all(gone.map((url) => cache.delete(url)));
    }));
    for (const clientId of buildOfClient.keys()) {
        if (!alive.has(markOf(clientId))) {
            buildOfClient.delete(clientId);
        }
    }
}

// A page that has loaded asks for a tidy, by which time the page it
// replaced has gone. None is run as a build takes over: a page still loading
// is not yet among the clients, and one may be loading from the build before.
self.addEventListener('message', (event) => {
    if (event.data === 'tidy') {
        event.waitUntil(tidy());
    }
});

// The cache of the build a page was loaded from: this build's for a page
// loading now, and for one whose build is not known.
async function cacheFor(clientId) {
    let name = buildOfClient.get(clientId);
    if (name === undefined && clientId) {
        const mark = await caches.match(markOf(clientId));
        name = mark ? await mark.text() : cacheName;
        buildOfClient.set(clientId, name);
    }
    return name && await caches.has(name) ? caches.open(name) : caches.open(cacheName);
}

// A page loading now is this build's.
async function markNewPage(clientId) {
    buildOfClient.set(clientId, cacheName);
    const cache = await caches.open(cacheName);
    await cache.put(markOf(clientId), new Response(cacheName));
}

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
    const navigating = request.mode === 'navigate';
    if (navigating && event.resultingClientId) {
        event.waitUntil(markNewPage(event.resultingClientId));
    }
    const wanted = navigating && address.origin + address.pathname === scope ? 'index.html' : request;
    event.respondWith((navigating ? caches.open(cacheName) : cacheFor(event.clientId)).then(async (cache) => {
        const cached = await cache.match(wanted, matching);
        if (cached) {
            return cached;
        }
        const fetched = fetch(request);
        return navigating ? fetched.catch(() => notFound(cache)) : fetched;
    }));
});
