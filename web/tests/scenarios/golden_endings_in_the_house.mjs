import { check, playGolden, soundsPlay } from '../helpers.mjs';

export default async function golden_endings_in_the_house(context, url) {
    const page = await playGolden(context, url, 'endings_in_the_house');
    if (!soundsPlay) {
        return;
    }
    // One sound as the audio hardware would render it: a square wave, not silence.
    const crossings = await page.evaluate(async () => {
        const samples = Float32Array.from(window.recorded.firstSamples);
        const offline = new OfflineAudioContext(1, samples.length, 48000);
        const buffer = offline.createBuffer(1, samples.length, 48000);
        buffer.copyToChannel(samples, 0);
        const source = offline.createBufferSource();
        source.buffer = buffer;
        source.connect(offline.destination);
        source.start();
        const rendered = (await offline.startRendering()).getChannelData(0);
        let count = 0;
        for (let i = 1; i < rendered.length; ++i) {
            count += (rendered[i - 1] < 0) !== (rendered[i] < 0) && Math.abs(rendered[i]) > 0.01 ? 1 : 0;
        }
        return count;
    });
    check(crossings > 100, `the rendered tune crosses zero ${crossings} times: silent`);
}
