// Offline play and updates between games, through the service worker
// (sw.js, which keeps every file of one build). A new build it finds installs
// beside the one in use and waits: the page is told it is ready, and takes it
// only between games, never during one: once a game has ended, or where a
// game would start (a reload into it).
//
// A waiting build is best taken while the page asks nothing of the old one.
// Asked to take over, Chromium first stops the old build's worker; a request
// of the page's that comes meanwhile starts it again, and the new build then
// waits for that worker to fall idle (half a minute, or never while a
// debugger is attached). A page still loading makes such requests: the
// browser asks for its icon once it has loaded. A page whose game has ended
// asks for nothing, so the build is taken there.
//
// The page looks for a new build every minute while it is shown, and as it
// is shown again: Firefox by itself does not look while a page stays open.
const updateCheckMs = 60 * 1000;

export function createOffline({ onUpdateReady }) {
    const workers = navigator.serviceWorker;
    if (!workers) {
        // No service workers here (a page not served from localhost or HTTPS).
        return { keep() {}, startsNewBuild: async () => false };
    }
    let taking = false;
    let replaced = false;
    workers.addEventListener('controllerchange', () => {
        if (taking) {
            window.location.reload();
        } else {
            // Another page took a new build: a game started here would mix
            // this page with that build's files.
            replaced = true;
        }
    });
    const updateWaits = (registration) => registration?.waiting && workers.controller;
    let kept = false;

    // Asks a new build waiting to take over; resolves whether there was one.
    async function take() {
        const registration = await workers.getRegistration();
        if (!updateWaits(registration)) {
            return false;
        }
        registration.waiting.postMessage('take-update');
        return true;
    }

    return {
        // Registers the service worker, which keeps this build for offline
        // play and finds new ones: once the game has loaded, so that on a
        // first visit its copies do not share the network with the game's.
        keep() {
            if (kept) {
                return;
            }
            kept = true;
            workers.register('sw.js').then((registration) => {
                const tell = () => updateWaits(registration) && onUpdateReady();
                const watch = (worker) => worker?.addEventListener('statechange', tell);
                registration.addEventListener('updatefound', () => watch(registration.installing));
                watch(registration.installing);
                tell();
                const shown = () => document.visibilityState === 'visible';
                const check = () => shown() && registration.update().catch(() => {}); // offline: no news
                setInterval(check, updateCheckMs);
                document.addEventListener('visibilitychange', check);
            }).catch(() => {}); // the page plays on as it is
        },
        // Once a game has ended: a new build waiting takes over, and the next
        // game starts with it.
        gameEnded() {
            take().catch(() => {});
        },
        // Whether a game about to start here starts a new build instead: the
        // page reloads into it, and resolves true.
        async startsNewBuild() {
            taking = true;
            if (await take()) {
                return true;
            }
            taking = false;
            if (replaced) {
                window.location.reload();
                return true;
            }
            return false;
        },
    };
}
