// Timers that keep their time in a background tab. A hidden tab's own timers
// are throttled (a pause of the game stretched by a third), a worker's are
// not: each wait is timed in a small worker, which wakes the page when it
// is over. Where no worker can be made, the page's own timers serve.
const workerSource = `
const timers = new Map();
onmessage = ({ data: { id, ms } }) => {
    if (ms === undefined) {
        clearTimeout(timers.get(id));
        timers.delete(id);
    } else {
        timers.set(id, setTimeout(() => {
            timers.delete(id);
            postMessage(id);
        }, ms));
    }
};`;

export function createTimer() {
    let worker = null;
    try {
        worker = new Worker(URL.createObjectURL(new Blob([workerSource], { type: 'text/javascript' })));
    } catch {
        worker = null;
    }
    const waiting = new Map();
    let nextId = 1;
    if (worker) {
        worker.onmessage = ({ data: id }) => {
            const done = waiting.get(id);
            waiting.delete(id);
            done?.();
        };
    }

    // Calls done after ms; returns what cancels it.
    function after(ms, done) {
        if (!worker) {
            const timer = setTimeout(done, ms);
            return () => clearTimeout(timer);
        }
        const id = nextId++;
        waiting.set(id, done);
        worker.postMessage({ id, ms });
        return () => {
            if (waiting.delete(id)) {
                worker.postMessage({ id });
            }
        };
    }

    return { after };
}
