// The imports of Browser.h, linked into pewscramble.js. Each hands over to
// the host object the page passes to the module (web/page/app.js); the two that
// wait go through Asyncify, which unwinds the game's stack until the host
// calls back.
mergeInto(LibraryManager.library, {
    pewscramble_write: function (bytes, length) {
        Module['host'].write(HEAPU8.slice(bytes, bytes + length));
    },
    pewscramble_clear: function () {
        Module['host'].clear();
    },
    pewscramble_read: function (buffer, capacity, timeoutMs, reading) {
        return Asyncify.handleSleep((wakeUp) => Module['host'].read(capacity, timeoutMs, reading, (bytes) => {
            HEAPU8.set(bytes, buffer);
            wakeUp(bytes.length);
        }));
    },
    pewscramble_capitals: function () {
        return Module['host'].capitals() ? 1 : 0;
    },
    pewscramble_clock_hundredths: function () {
        return Module['host'].clockHundredths();
    },
    pewscramble_play_samples: function (samples, count, sampleRateHz) {
        // Copied: the page reads them after this call has returned to the browser.
        const copy = HEAP16.slice(samples >> 1, (samples >> 1) + count);
        return Asyncify.handleSleep((wakeUp) => Module['host'].playSamples(copy, sampleRateHz, () => wakeUp()));
    },
    pewscramble_line_begins: function (prompt, length) {
        Module['host'].lineBegins(HEAPU8.slice(prompt, prompt + length));
    },
    pewscramble_line_read: function () {
        Module['host'].lineRead();
    },
    pewscramble_function_key: function (key, applied) {
        Module['host'].functionKey(key, applied);
    },
    pewscramble_caption_shown: function (caption, length) {
        Module['host'].captionShown(HEAPU8.slice(caption, caption + length));
    },
    pewscramble_caption_removed: function () {
        Module['host'].captionRemoved();
    },
    pewscramble_end: function () {
        Module['host'].end();
    },
});
