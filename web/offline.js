// Offline play and updates between games, through the service worker
// (sw.js, which keeps every file of one build). A new build it finds installs
// beside the one in use and waits: the page is told it is ready, and takes it
// (a reload into it) only where a game would start, never during one.
const updateCheckMs = 60 * 60 * 1000;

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
                const check = () => registration.update().catch(() => {}); // offline: no news
                setInterval(check, updateCheckMs);
                document.addEventListener('visibilitychange', () => document.visibilityState === 'visible' && check());
            }).catch(() => {}); // the page plays on as it is
        },
        // Whether a game about to start here starts a new build instead: the
        // page reloads into it, and resolves true.
        async startsNewBuild() {
            const registration = await workers.getRegistration();
            if (updateWaits(registration)) {
                taking = true;
                registration.waiting.postMessage('take-update');
                return true;
            }
            if (replaced) {
                window.location.reload();
                return true;
            }
            return false;
        },
    };
}
