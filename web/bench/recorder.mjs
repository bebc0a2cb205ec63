// What the benchmark records in a page, an init script run before the
// page's own scripts.

// Records in the page how often it asks to be woken up, when each write to
// the terminal came (and the notice was written), and when each sound
// started and how many samples it had.
// With stretchTimers the page's own timers fire that many times late, as a
// hidden tab's do.
export function recorder({ stretchTimers = 1 } = {}) {
    window.recorded = { writes: [], sounds: [], noticeMs: null, wakeUps: 0 };
    // Timers and animation frames asked for: how often the page wakes up.
    for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
        const original = window[name];
        window[name] = (...args) => {
            window.recorded.wakeUps += 1;
            if (name === 'setTimeout') {
                args[1] = (args[1] ?? 0) * stretchTimers;
            }
            return original(...args);
        };
    }
    const decoder = new TextDecoder();
    Object.defineProperty(window, 'pewscramble', {
        configurable: true,
        set(hook) {
            Object.defineProperty(window, 'pewscramble', { value: hook, writable: true, configurable: true });
            const { terminal } = hook;
            const write = terminal.write.bind(terminal);
            terminal.write = (data, callback) => {
                const text = typeof data === 'string' ? data : decoder.decode(data);
                window.recorded.writes.push({ at: performance.now(), text });
                write(data, () => {
                    if (window.recorded.noticeMs === null && text.includes('TO BEGIN')) {
                        window.recorded.noticeMs = performance.now();
                    }
                    callback?.();
                });
            };
        },
    });
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
        window.recorded.sounds.push({ at: performance.now(), count: this.buffer.length });
        return start.apply(this, args);
    };
}
