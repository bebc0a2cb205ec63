// Offline play and updates between games, through the service worker
// (sw.js, which keeps every file of one build). A new build it finds takes
// over as soon as it has installed, while this page goes on with the build it
// was loaded from (the worker serves each page from its own build): the page
// is told an update is ready, and the next game starts with it, the page
// reloading into it at "Play again". A reload during a game starts with it
// too, at once: nothing waits for the old build to let go.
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
    // A new build has taken over since this page loaded (found here or by
    // another page of the site).
    let replaced = false;
    workers.addEventListener('controllerchange', () => {
        if (!replaced) {
            replaced = true;
            onUpdateReady();
        }
    });
    let kept = false;

    return {
        // Registers the service worker, which keeps this build for offline
        // play and finds new ones: once the game has loaded, so that on a
        // first visit its copies do not share the network with the game's.
        // The worker may now drop the builds of pages gone.
        keep() {
            if (kept) {
                return;
            }
            kept = true;
            workers.controller?.postMessage('tidy');
            workers.register('sw.js').then((registration) => {
                const shown = () => document.visibilityState === 'visible';
                const check = () => shown() && registration.update().catch(() => {}); // offline: no news
                setInterval(check, updateCheckMs);
                document.addEventListener('visibilitychange', check);
            }).catch(() => {}); // the page plays on as it is
        },
        // Whether a game about to start here starts a new build instead: the
        // page reloads into it, and resolves true.
        async startsNewBuild() {
            if (replaced) {
                window.location.reload();
                return true;
            }
            return false;
        },
    };
}
