import { waitForText } from '../browser.mjs';
import { check, gameTimeoutMs, nativeSounds, openPage, timingToleranceMs } from '../helpers.mjs';

export default async function audio_never_resumes(context, url) {
    // A browser holds the audio and never lets it run: the sound of an
    // ending is silent, yet it holds the game for its length.
    const page = await openPage(context, url, { holdAudio: true, neverResume: true });
    await page.keyboard.type(' NN\rSIT COUCH\r');
    await waitForText(page, /PLAY AGAIN \? \(Y\/N\)/, gameTimeoutMs);
    const { writes, written } = await page.evaluate(() => window.recorded);
    const lost = writes[written.findIndex((text) => text.includes('YOU LOSE'))];
    const sound = nativeSounds('endings_in_the_house')[0];
    check(writes.at(-1) - lost >= (sound.count / 48000) * 1000 - timingToleranceMs,
          `the game went on ${writes.at(-1) - lost} ms after the couch's ending, before its sound`);
}
