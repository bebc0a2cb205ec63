// A clock of the tests' own for the page's timers: setTimeout and
// clearTimeout as globals, run by tick(ms) in the order they fall due (and
// those due at once in the order they were set). node:test's mock timers
// behave differently on Debian 12's node 18 and on node 20.
export function installClock() {
    const saved = { setTimeout: globalThis.setTimeout, clearTimeout: globalThis.clearTimeout };
    let now = 0;
    let lastId = 0;
    const pending = new Map(); // id: { at, callback, args }
    globalThis.setTimeout = (callback, ms = 0, ...args) => {
        pending.set(++lastId, { at: now + Math.max(0, ms), callback, args });
        return lastId;
    };
    globalThis.clearTimeout = (id) => pending.delete(id);
    const nextDue = (until) => {
        let next = null;
        for (const [id, timer] of pending) {
            if (timer.at <= until && (next === null || timer.at < pending.get(next).at)) {
                next = id;
            }
        }
        return next;
    };
    return {
        tick(ms) {
            const until = now + ms;
            for (let id = nextDue(until); id !== null; id = nextDue(until)) {
                const { at, callback, args } = pending.get(id);
                pending.delete(id);
                now = at;
                callback(...args);
            }
            now = until;
        },
        uninstall() {
            Object.assign(globalThis, saved);
        },
    };
}
