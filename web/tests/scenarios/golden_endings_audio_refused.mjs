import { playGolden } from '../helpers.mjs';

export default async function golden_endings_audio_refused(context, url) {
    await playGolden(context, url, 'endings_in_the_house', { refuseAudio: true });
}
